// Kept apart from the screen's bridge: the chart's and the screen's headers each have
// their own text box.

#include "web/chart_svg.h"

#ifdef PLANETVIS_WEB_CHART
#include "chart/chart.h"
#endif

namespace planetvis {

bool WebHasChart() {
#ifdef PLANETVIS_WEB_CHART
  return true;
#else
  return false;
#endif
}

std::string WebChartSvg([[maybe_unused]] const YearTable& table, [[maybe_unused]] bool english) {
#ifdef PLANETVIS_WEB_CHART
  ChartOptions options;
  options.language = english ? Language::kEnglish : Language::kRomanian;
  options.programNameAndVersion = "planetvis " PLANETVIS_VERSION;
  return RenderChartSvg(table, options);
#else
  return {};
#endif
}

}  // namespace planetvis
