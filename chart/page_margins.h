#pragma once
// The chart's margins beside the date scale: the days a named zone's clocks change, the
// Moon's phases, the marks of the year's phenomena and the planet's magnitudes.

#include <string>
#include <vector>

#include "chart/chart_page.h"
#include "chart/page_layout.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The days a named zone's clocks change: a longer tick into the plot from the date edge
// across from the day numbers and the new offset beside it, with the ticks' boxes for
// the curve labels to keep clear of.
struct ClockChangeMarks {
  Shapes shapes;
  std::vector<PageTextBox> tickBoxes;
};
ClockChangeMarks ClockChanges(const PageLayout& layout, const Palette& palette,
                              const std::vector<DayRow>& days);

// Discs of the phase `kind` at `centres`, their rims named `name` in `group`: each rim
// filled with the background, the dark part in the Moon's ink as seen from the northern
// hemisphere (the first quarter lit on the right, the last on the left).
Shapes PhaseDiscs(MoonPhaseKind kind, const std::vector<PagePoint>& centres, std::string name,
                  const std::string& group, const Palette& palette, double k);

// The phases' ids: "new-moon", "first-quarter", "full-moon", "last-quarter".
const char* PhaseId(MoonPhaseKind kind);

// The table's Moon's phases (with the Moon asked), each at its instant, in their lane.
Shapes MoonPhaseMarks(const YearTable& table, const PageLayout& layout, const Palette& palette);

// The marks of `sheet`'s phenomena at their instants in `table`'s year, in their lane
// beside the date scale; on the overview each planet in a lane of its own and its colour.
Shapes PhenomenonMarks(const SheetInput& sheet, const YearTable& table, const PageLayout& layout,
                       const Palette& palette);

// The planet's magnitude on the 1st of each month: in its lane right of the portrait plot,
// under the month names of the landscape one; its head names it. The portrait's numbers keep clear
// of `taken`.
Shapes Magnitudes(const YearTable& table, const PageLayout& layout, const Palette& palette,
                  Language language, const std::vector<PageTextBox>& taken);

// What the margin beside `table`'s date scale holds with `sheet`, its magnitudes when
// `magnitudes`, for the lanes of the page's layout.
MarginContent MarginContentOf(const YearTable& table, const SheetInput& sheet, bool magnitudes,
                              Language language);

}  // namespace planetvis::chart_parts
