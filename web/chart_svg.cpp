#include "web/chart_svg.h"

#include "chart/chart.h"

namespace planetvis {

std::string WebChartSvg(const YearTable& table, bool english) {
  ChartOptions options;
  options.language = english ? Language::kEnglish : Language::kRomanian;
  options.programNameAndVersion = "planetvis " PLANETVIS_VERSION;
  return RenderChartSvg(table, options);
}

}  // namespace planetvis
