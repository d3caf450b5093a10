#pragma once
// The chart for print: a year's table drawn as an upright page with vectors, in SVG,
// PDF or high-resolution PNG.

#include <optional>
#include <string>

#include "table/year_table.h"

namespace planetvis {

enum class PageSize : std::int8_t { kA4, kA5, kLetter };
enum class Orientation : std::int8_t { kPortrait, kLandscape };
enum class Language : std::int8_t { kRomanian, kEnglish };
enum class Theme : std::int8_t {
  kPrint,
  kScreen
};  // dark ink on white; the screen's colours on black
enum class ChartFormat : std::int8_t { kSvg, kPdf, kPng };

struct ChartOptions {
  PageSize page = PageSize::kA4;
  Orientation orientation = Orientation::kPortrait;
  int dotsPerInch = 300;  // PNG only
  Language language = Language::kRomanian;
  Theme theme = Theme::kPrint;
  std::string programNameAndVersion = "planetvis";  // for the caption
};

// The format a file name asks for by its extension (.svg, .pdf, .png, any case).
std::optional<ChartFormat> ChartFormatOfPath(const std::string& path);

// The chart as an SVG document (needs no graphics library).
std::string RenderChartSvg(const YearTable& table, const ChartOptions& options);

// The chart in `format`, as the file's bytes (PDF and PNG through cairo).
std::string RenderChart(const YearTable& table, const ChartOptions& options, ChartFormat format);

}  // namespace planetvis
