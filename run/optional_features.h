#pragma once
// Where the chart for print, the precise method and the window join the run. Their
// libraries (chart/, precise/, window/) are not part of every build: until they are
// linked in, these say that the feature is not available and the run stops before any
// work is done (or, without the window, the screen stays in memory).

#include <memory>
#include <optional>
#include <string>

#include "chart/chart.h"
#include "platform/graphics.h"
#include "table/year_table.h"

namespace planetvis {

bool ChartAvailable();
bool PreciseAvailable();

struct ChartBytes {
  std::string bytes;
  std::string error;  // when not empty, one line saying why there is no chart
};

// The chart of `table` for the file `path` (its format from the extension).
ChartBytes RenderChartFile(const YearTable& table, const ChartOptions& options,
                           const std::string& path);

// The year by the precise method; empty when this build has none.
std::optional<YearTable> PreciseYearTable(const YearRequest& request);

// A desktop window titled `title` to show the screen in; null when this build has no
// window or no display is available.
std::unique_ptr<Display> OpenScreenWindow(const std::string& title);

}  // namespace planetvis
