#pragma once
// The print chart as the page shows it. Kept apart from the screen's bridge: the chart's
// and the screen's headers each declare a text box of their own.

#include <string>

#include "chart/chart.h"
#include "table/year_table.h"

namespace planetvis {

// The chart's options as the page asks them: its texts in English or Romanian, on the
// page named by `page`: "letter", "narrow" (a phone's screen) or, for anything else, A4.
ChartOptions WebChartOptions(bool english, const std::string& page);

// The print chart of `table` as an SVG document, on WebChartOptions' page, with the
// phenomena of its planet marked (by the precise method).
std::string WebChartSvg(const YearTable& table, bool english, const std::string& page);

}  // namespace planetvis
