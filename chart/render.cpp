// The chart's file formats: the format a file name asks for and the bytes of each.

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "chart/chart_page.h"
#if PLANETVIS_CHART_CAIRO
#include "chart/cairo/cairo_module.h"
#endif

namespace planetvis {

// Picks an output format from a file name's extension, checks the options that format depends on,
// and turns a year's table into the chart's bytes. Both render functions lay out the page with
// BuildChartPage first. SVG is then written in every build, while PDF and PNG go through the Cairo
// module, which is compiled in only when PLANETVIS_CHART_CAIRO is set.
std::optional<ChartFormat> ChartFormatOfPath(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory: "out.d/chart" has no extension and gives
  // no format.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  // Lower-casing lets "Venus.PDF" match; the unsigned char parameter matters because std::tolower
  // is undefined for negative values other than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "svg") return ChartFormat::kSvg;
  if (extension == "pdf") return ChartFormat::kPdf;
  if (extension == "png") return ChartFormat::kPng;
  return {};
}

void CheckChartOptions(const ChartOptions& options, ChartFormat format) {
  if (format == ChartFormat::kPng &&
      (options.dotsPerInch < kMinDotsPerInch || options.dotsPerInch > kMaxDotsPerInch)) {
    throw std::invalid_argument("the PNG resolution must be " + std::to_string(kMinDotsPerInch) +
                                " to " + std::to_string(kMaxDotsPerInch) + " dpi");
  }
  // An unset creation time passes, and a set one is checked for PDF only.
  const std::optional<std::int64_t>& created = options.pdfCreationTime;
  if (format == ChartFormat::kPdf && created &&
      (*created < 0 || *created > kLatestPdfCreationTime)) {
    throw std::invalid_argument("the PDF's creation time must be 0 to " +
                                std::to_string(kLatestPdfCreationTime) + " Unix seconds");
  }
}

std::string RenderChartSvg(const YearTable& table, const ChartOptions& options) {
  return RenderPageSvg(BuildChartPage(table, options));
}

std::string RenderChart(const YearTable& table, const ChartOptions& options, ChartFormat format,
                        const std::vector<Phenomenon>& phenomena) {
  if (format == ChartFormat::kSvg) return RenderPageSvg(BuildChartPage(table, options, phenomena));
  // Checked before the build switch, so bad options throw invalid_argument even where Cairo is
  // absent.
  CheckChartOptions(options, format);
#if PLANETVIS_CHART_CAIRO
  return CairoModule().renderPage(BuildChartPage(table, options, phenomena), format, options);
#else
  throw std::runtime_error("this build writes the chart as SVG only");
#endif
}

void PrepareChartFonts() {
#if PLANETVIS_CHART_CAIRO
  CairoModule().prepareFonts();
#endif
}

}  // namespace planetvis
