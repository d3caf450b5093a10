#pragma once
// The chart for print: a year's table drawn as an upright page with vectors, in SVG,
// PDF or high-resolution PNG.
//
// The page is first built as plain data (chart/chart_page.h), then handed to a back end:
// the SVG writer, which needs no graphics library, or cairo for PDF and PNG
// (chart/cairo/cairo_page.h), a module loaded when it is first needed
// (chart/cairo/cairo_module.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table/phenomenon_texts.h"
#include "table/year_table.h"

namespace planetvis {

// kNarrowScreen: the page of a phone's screen, portrait only: 90 mm wide with the texts as
// large as on A4, as tall as what it holds.
enum class PageSize : std::int8_t { kA4, kA5, kLetter, kA3, kLegal, kNarrowScreen };
enum class Orientation : std::int8_t { kPortrait, kLandscape };
enum class Theme : std::int8_t {
  kPrint,
  kScreen,
  kMono
};  // dark ink on white; the screen's colours on black; the print's in grays, for
    // a black-and-white printer
enum class ChartFormat : std::int8_t { kSvg, kPdf, kPng };

struct ChartOptions {
  PageSize page = PageSize::kA4;
  Orientation orientation = Orientation::kPortrait;
  int dotsPerInch = 300;  // PNG only, kMinDotsPerInch to kMaxDotsPerInch
  Language language = Language::kRomanian;
  Theme theme = Theme::kPrint;
  std::string programNameAndVersion = "planetvis";  // for the caption
  std::string placeName;  // the place's name for the title and the caption; empty: none
  // When a PDF says it was made (its creation date), Unix seconds, 0 to
  // kLatestPdfCreationTime; none: the moment it is drawn.
  std::optional<std::int64_t> pdfCreationTime;
};

// The PNG resolutions accepted: below, the letters are unreadable; above, finer than
// print shows, for files of tens of megabytes.
inline constexpr int kMinDotsPerInch = 36;
inline constexpr int kMaxDotsPerInch = 1200;
// 9999-12-31 23:59:59 UT: a PDF's dates have four digits of year.
inline constexpr std::int64_t kLatestPdfCreationTime = 253402300799;

// The format a file name asks for by its extension (.svg, .pdf, .png, any case).
std::optional<ChartFormat> ChartFormatOfPath(const std::string& path);

// The chart as an SVG document (needs no graphics library). Throws std::invalid_argument
// for a table without days.
std::string RenderChartSvg(const YearTable& table, const ChartOptions& options);

// The chart in `format`, as the file's bytes (PDF and PNG through cairo; SVG without).
// Throws std::invalid_argument for a table without days or options CheckChartOptions
// refuses, std::runtime_error when cairo fails or, in a build without cairo, for PDF and
// PNG.
// `phenomena`: those of the table's planet are marked beside the date scale and listed in
// the legend (the others are left out).
std::string RenderChart(const YearTable& table, const ChartOptions& options, ChartFormat format,
                        const std::vector<Phenomenon>& phenomena = {});

// Throws std::invalid_argument for a PNG resolution outside kMinDotsPerInch to
// kMaxDotsPerInch, or a PDF's creation time outside 0 to kLatestPdfCreationTime.
void CheckChartOptions(const ChartOptions& options, ChartFormat format);

// The overview sheet of the planets of `tables` (one year, one place, one table a planet)
// with `phenomena` marked, in `format`. Throws as RenderChart does, and
// std::invalid_argument for no tables or tables of different years.
std::string RenderOverview(const std::vector<YearTable>& tables, const ChartOptions& options,
                           const std::vector<Phenomenon>& phenomena, ChartFormat format);

// The yearbook's planet section as one PDF: the overview sheet, each table's planet chart
// with its phenomena marked and listed, then `phenomena` as a table (over as many pages
// as it needs), every page numbered; the document's title and subject name the section,
// the planets, the place and the year. Throws as RenderOverview does.
std::string RenderYearbookPdf(const std::vector<YearTable>& tables, const ChartOptions& options,
                              const std::vector<Phenomenon>& phenomena);

// Looks up the fonts of the PDF and PNG charts now, once for the process, so that charts
// drawn later on several threads share them. Throws std::runtime_error when they cannot
// be found; does nothing in a build without cairo.
void PrepareChartFonts();

}  // namespace planetvis
