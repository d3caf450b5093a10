// The chart for print and the precise method are built in when their libraries are part
// of the build (run/CMakeLists.txt defines PLANETVIS_HAVE_CHART and PLANETVIS_HAVE_PRECISE
// then); without them, the run reports that the feature is not available.

#include "run/optional_features.h"

#if PLANETVIS_HAVE_PRECISE
#include "precise/precise.h"
#endif

namespace planetvis {

bool ChartAvailable() {
  return PLANETVIS_HAVE_CHART != 0;
}

bool PreciseAvailable() {
  return PLANETVIS_HAVE_PRECISE != 0;
}

ChartBytes RenderChartFile([[maybe_unused]] const YearTable& table,
                           [[maybe_unused]] const ChartOptions& options, const std::string& path) {
#if PLANETVIS_HAVE_CHART
  const std::optional<ChartFormat> format = ChartFormatOfPath(path);
  if (!format) return {{}, "cannot write " + path + ": the name ends in none of .svg, .pdf, .png"};
  return {RenderChart(table, options, *format), {}};
#else
  return {{}, "cannot write " + path + ": --chart is not available in this build"};
#endif
}

std::optional<YearTable> PreciseYearTable([[maybe_unused]] const YearRequest& request) {
#if PLANETVIS_HAVE_PRECISE
  return ComputePreciseYear(request);
#else
  return std::nullopt;
#endif
}

}  // namespace planetvis
