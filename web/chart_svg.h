#pragma once
// The print chart as the page shows it.

#include <string>

#include "table/year_table.h"

namespace planetvis {

// Whether this build has the print chart.
bool WebHasChart();

// The print chart of `table` as an SVG document, its texts in English or Romanian;
// empty in a build without the chart.
std::string WebChartSvg(const YearTable& table, bool english);

}  // namespace planetvis
