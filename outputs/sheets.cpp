// The pages of all the planets together: the overview sheet and the yearbook, made from
// the year of each planet with the year's phenomena. Nothing here writes a file, so that
// the web page draws its overview with the same code.

#include <exception>

#include "chart/chart.h"
#include "outputs/outputs.h"
#include "phenomena/phenomena.h"
#include "table/planets.h"

namespace planetvis {

namespace {

// The year's phenomena of the planets of `tables`, or why there are none.
Expected<std::vector<Phenomenon>> PhenomenaOf(const std::vector<YearTable>& tables) {
  std::vector<Planet> planets;
  for (const YearTable& table : tables) {
    if (table.request.planet) planets.push_back(*table.request.planet);
  }
  try {
    if (tables.empty()) return Failure{"no planet's year was computed"};
    return YearPhenomena(tables.front().request, planets);
  } catch (const std::exception& error) {
    return Failure{error.what()};
  }
}

}  // namespace

ChartOptions WithProgramName(ChartOptions options) {
  options.programNameAndVersion = "planetvis " PLANETVIS_VERSION;
  return options;
}

Expected<std::string> MakeOverview(const std::vector<YearTable>& tables,
                                   const ChartOptions& options, const std::string& path) {
  const std::optional<ChartFormat> format = ChartFormatOfPath(path);
  if (!format)
    return Failure{"cannot write " + path + ": the name ends in none of .svg, .pdf, .png"};
  const Expected<std::vector<Phenomenon>> phenomena = PhenomenaOf(tables);
  try {
    return RenderOverview(tables, WithProgramName(options),
                          phenomena ? *phenomena : std::vector<Phenomenon>{}, *format);
  } catch (const std::exception& error) {
    return Failure{"cannot write " + path + ": " + error.what()};
  }
}

Expected<std::string> MakeYearbook(const std::vector<YearTable>& tables,
                                   const ChartOptions& options, const std::string& path) {
  const Expected<std::vector<Phenomenon>> phenomena = PhenomenaOf(tables);
  if (!phenomena) return Failure{"cannot write " + path + ": " + phenomena.error()};
  try {
    return RenderYearbookPdf(tables, WithProgramName(options), *phenomena);
  } catch (const std::exception& error) {
    return Failure{"cannot write " + path + ": " + error.what()};
  }
}

}  // namespace planetvis
