#pragma once
// The chart's legend below the plot: the curves with their samples, the Moon's phases,
// the overview's marks, the planet's phenomena listed, and the fills the plot shows.

#include <string>
#include <vector>

#include "chart/chart_page.h"
#include "chart/page_curves.h"
#include "chart/page_layout.h"
#include "chart/stretches.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// Sizes and columns of the legend's entries.
struct LegendGrid {
  double k = 1;           // the page's scale
  double size = 0;        // of the texts
  double sample = 0;      // length of a curve's sample and width of a swatch
  double rowHeight = 0;   // between entries
  double lineHeight = 0;  // between the lines of a wrapped entry
  double left = 0;        // of the first column
  double width = 0;       // of all columns
  bool narrow = false;    // one column, each entry below the wrapped lines above
  bool portrait = true;
  Rgba ink;                      // of the texts
  std::optional<TextWrap> wrap;  // the narrow page's
};
LegendGrid LegendGridOf(const PageLayout& layout, Rgba ink);

// The legend as it is laid out: its grid, its shapes so far and the baseline of its last
// line.
struct LegendBlock {
  LegendGrid grid;
  Shapes shapes;
  double bottom = 0;

  // An entry's text named `name` beside its sample at `at`; returns the next entry's
  // baseline on the narrow page, from this one's `narrowY`.
  double AddEntryText(std::string name, std::string text, PagePoint at, double narrowY);
  // The top of what follows `rows` rows from `top`, or on the narrow page from `narrowY`.
  double After(double top, double rows, double narrowY) const;
};

// What the legend shows: the page's curves, its table (the observer's request, the Moon's
// phases, the phenomena's times), the sheet's planets and phenomena, the fills the plot
// shows.
struct LegendContent {
  const std::vector<CurveLine>& lines;
  const YearTable& table;
  const SheetInput& sheet;
  const ShownAreas& shown;
  Language language;
  bool magnitudes = false;  // the landscape page's column of magnitudes above it
  std::size_t listed = static_cast<std::size_t>(-1);  // of a planet's phenomena, the first listed
};

// The legend of a page laid out as `layout`, below its plot.
LegendBlock PageLegend(const LegendContent& content, const PageLayout& layout,
                       const Palette& palette);

}  // namespace planetvis::chart_parts
