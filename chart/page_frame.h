#pragma once
// The chart's frame and scales: the grid, the plot's rectangle, the hours along the time
// edges and the days and months along the date edges.

#include <array>
#include <vector>

#include "chart/chart_page.h"
#include "chart/page_layout.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The grid: a line every hour, a darker one at midnight, one at each month's start.
Shapes GridShapes(const PageLayout& layout, const Palette& palette,
                  const std::vector<DayRow>& days);

// The plot's rectangle and its scales: the hours' ticks from both time edges, numbered
// every two hours (four on the narrow page); a tick every day from both date edges,
// longer on the 1st, 11th and 21st, which are numbered, and the months' names beside them.
Shapes ScaleShapes(const PageLayout& layout, const Palette& palette,
                   const std::vector<DayRow>& days, const std::array<const char*, 12>& months);

// The boxes of the date scale's ticks along both date edges, so that no label runs into
// them and reads as one word with a day's number ("11aS").
std::vector<PageTextBox> DateTickBoxes(const PageLayout& layout);

// The boxes of the texts among `shapes`.
std::vector<PageTextBox> TextBoxes(const Shapes& shapes);

}  // namespace planetvis::chart_parts
