#include "web/chart_svg.h"

#include "phenomena/phenomena.h"

namespace planetvis {

ChartOptions WebChartOptions(bool english, const std::string& page) {
  ChartOptions options;
  if (page == "letter") options.page = PageSize::kLetter;
  if (page == "narrow") options.page = PageSize::kNarrowScreen;
  options.language = english ? Language::kEnglish : Language::kRomanian;
  return options;
}

std::string WebChartSvg(const YearTable& table, bool english, const std::string& page) {
  ChartOptions options = WebChartOptions(english, page);
  options.programNameAndVersion = "planetvis " PLANETVIS_VERSION;
  return RenderChart(table, options, ChartFormat::kSvg, TablePhenomena(table));
}

}  // namespace planetvis
