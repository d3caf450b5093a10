// The chart for print, the precise method and the window are built in when their
// libraries are part of the build (run/CMakeLists.txt defines PLANETVIS_HAVE_CHART,
// PLANETVIS_HAVE_PRECISE and PLANETVIS_HAVE_WINDOW then); without them, the run reports
// that the feature is not available.

#include "run/optional_features.h"

#if PLANETVIS_HAVE_PRECISE
#include "precise/precise.h"
#endif
#if PLANETVIS_HAVE_WINDOW
#include "window/sdl_window.h"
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

std::unique_ptr<Display> OpenScreenWindow([[maybe_unused]] const std::string& title) {
#if PLANETVIS_HAVE_WINDOW
  return OpenWindow(title);
#else
  return nullptr;
#endif
}

}  // namespace planetvis
