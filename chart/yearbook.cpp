// The yearbook's planet section as pages: the overview sheet, each planet's chart with
// its phenomena, the year's phenomena as a table, every page numbered.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "chart/chart_page.h"
#include "chart/marks.h"
#include "chart/page_layout.h"
#include "chart/page_sheet.h"
#include "chart/page_words.h"
#if PLANETVIS_CHART_CAIRO
#include "chart/cairo/cairo_module.h"
#endif

namespace planetvis {
namespace {

constexpr Rgba kInk{26, 26, 26, 1};
constexpr Rgba kFaintInk{0, 0, 0, 0.13};

// How a text of the table looks: its size, weight and anchor.
struct Look {
  double size = 8.5;
  bool bold = false;
  TextAnchor anchor = TextAnchor::kStart;
};

// A text of the table in ink; `name` is its id ("title") or empty.
void AddText(ChartPage& page, std::string text, PagePoint at, Look look, std::string name = {}) {
  page.shapes.push_back(TextShape{std::move(name), "phenomena-table", std::move(text), at,
                                  look.size, look.bold, look.anchor, kInk});
}

// The table's measures on the page: two columns between the margins, each with its
// date, time, phenomenon and magnitude, rows of 7 pt text (scaled with the page).
struct TableGrid {
  double k = 1;            // the page's size against A4
  double left = 0;         // the first column's left edge
  double columnWidth = 0;  // of each column
  double gutter = 0;       // between the columns
  double firstRow = 0;     // the baseline of a column's first row
  double rowHeight = 0;    // from baseline to baseline
  std::size_t rows = 0;    // a column's rows, month headings included
  double size = 7;         // of the rows' text
  double ColumnLeft(int column) const { return left + column * (columnWidth + gutter); }
};

// The grid of a table of `lines` lines on pages of `blank`'s size: rows spaced wider,
// up to 11.5 pt, where the year's lines leave room on one page.
TableGrid GridOf(const ChartPage& blank, std::size_t lines) {
  TableGrid grid;
  grid.k = blank.widthPt / (210 * 72.0 / 25.4);
  const double k = grid.k;
  grid.left = 28 * k;
  grid.gutter = 16 * k;
  grid.columnWidth = (blank.widthPt - 2 * grid.left - grid.gutter) / 2;
  grid.firstRow = 110 * k;
  grid.size = 7 * k;
  const double lastRow = blank.heightPt - 40 * k;            // clear of the page's number
  const auto wanted = static_cast<double>((lines + 3) / 2);  // a column's, a heading repeated
  grid.rowHeight = std::clamp((lastRow - grid.firstRow) / wanted, 9.5 * k, 11.5 * k);
  grid.rows = std::max<std::size_t>(
      4, static_cast<std::size_t>((lastRow - grid.firstRow) / grid.rowHeight) + 1);
  return grid;
}

// A line under a column's row at baseline `y`.
void AddRule(ChartPage& page, const TableGrid& grid, int column, double y, StrokeStyle stroke) {
  const double x = grid.ColumnLeft(column);
  page.shapes.push_back(PathShape{{},
                                  "phenomena-table",
                                  {{{x, y + 3 * grid.k}, {x + grid.columnWidth, y + 3 * grid.k}}},
                                  false,
                                  std::move(stroke),
                                  std::nullopt});
}

// The table's title, its zone and each column's heads on a blank page.
void StartTablePage(ChartPage& page, const TableGrid& grid, const YearTable& first,
                    Language language) {
  const bool ro = language == Language::kRomanian;
  const double k = grid.k;
  const std::string year = std::to_string(first.request.year);
  page.title = (ro ? "FENOMENELE PLANETELOR " : "PHENOMENA OF THE PLANETS ") + year;
  AddText(page, page.title, {page.widthPt / 2, 56 * k}, {18 * k, true, TextAnchor::kMiddle},
          "title");
  // A named zone by its offsets, as the charts' captions give them.
  const std::string zone =
      first.request.timeZoneName.empty()
          ? chart_parts::ZoneOffsetText(first.request.zoneHours)
          : chart_parts::ZoneOffsetsText(first, chart_parts::PageWordsOf(language));
  AddText(page, (ro ? "Ore: " : "Times: ") + zone, {page.widthPt / 2, 76 * k},
          {8.5 * k, false, TextAnchor::kMiddle}, "table-zone");
  const double top = grid.firstRow - 14 * k;
  for (int column = 0; column < 2; ++column) {
    const double x = grid.ColumnLeft(column);
    const Look head{grid.size, true};
    AddText(page, ro ? "data" : "date", {x, top}, head);
    AddText(page, ro ? "fenomenul" : "phenomenon", {x + 37 * k, top}, head);
    AddText(page, "mag.", {x + grid.columnWidth, top}, {grid.size, true, TextAnchor::kEnd});
    AddRule(page, grid, column, top, StrokeStyle{kInk, 0.6 * k, {}});
  }
}

// One line of the table: a month's heading (no phenomenon) or a phenomenon of that month.
struct TableLine {
  const Phenomenon* phenomenon = nullptr;
  int month = 1;
  int day = 1;     // of the month
  int minute = 0;  // after the day's 00:00
};

// The year's phenomena in order under their months' headings; those outside the year's
// days left out.
std::vector<TableLine> TableLines(const YearTable& first, const std::vector<Phenomenon>& events) {
  std::vector<TableLine> lines;
  int month = 0;
  for (const Phenomenon& p : events) {
    const std::optional<chart_parts::LocalMinute> at = chart_parts::LocalMinuteOf(first, p.utJD);
    if (!at) continue;
    const DayRow& row = first.days[at->dayIndex];
    const int its = std::clamp<int>(row.month, 1, 12);
    if (its != month) lines.push_back({nullptr, its, row.day, at->minute});
    month = its;
    lines.push_back({&p, its, row.day, at->minute});
  }
  return lines;
}

// A line at baseline `y` of `column`: a heading in bold, or the phenomenon's day, time,
// words and magnitude.
void AddTableLine(ChartPage& page, const TableGrid& grid, const TableLine& line, int column,
                  double y, Language language) {
  const double x = grid.ColumnLeft(column);
  const double k = grid.k;
  if (line.phenomenon == nullptr) {
    // As the charts write them: "mai" in Romanian, "May" in English.
    AddText(page, chart_parts::MonthNames(language)[line.month - 1], {x, y},
            {grid.size * 1.1, true});
    AddRule(page, grid, column, y, StrokeStyle{kInk, 0.35 * k, {}});
    return;
  }
  const Phenomenon& p = *line.phenomenon;
  AddText(page, std::to_string(line.day), {x + 10 * k, y}, {grid.size, false, TextAnchor::kEnd});
  AddText(page, chart_parts::ClockText(line.minute), {x + 14 * k, y}, {grid.size});
  AddText(page, PhenomenonSummary(p, language), {x + 37 * k, y}, {grid.size});
  AddText(page, chart_parts::MagnitudeText(p.magnitude, language), {x + grid.columnWidth, y},
          {grid.size, false, TextAnchor::kEnd});
  AddRule(page, grid, column, y, StrokeStyle{kFaintInk, 0.3 * k, {}});
}

// Fills `column` of `page` from line `next` on; returns the first line left for later.
// The last page's lines are shared evenly between its columns; a column that starts
// inside a month repeats the month's heading, and none ends on a heading.
std::size_t FillColumn(ChartPage& page, const TableGrid& grid, const std::vector<TableLine>& lines,
                       std::size_t next, int column, Language language) {
  std::size_t rows = grid.rows;
  const std::size_t left = lines.size() - next;
  if (column == 0 && left + 1 <= 2 * grid.rows) rows = (left + 2) / 2;
  double y = grid.firstRow;
  std::size_t used = 0;
  if (next < lines.size() && lines[next].phenomenon != nullptr) {
    AddTableLine(page, grid, {nullptr, lines[next].month}, column, y, language);
    y += grid.rowHeight;
    ++used;
  }
  for (; next < lines.size() && used < rows; ++used, ++next) {
    if (lines[next].phenomenon == nullptr && used + 1 == rows) break;
    AddTableLine(page, grid, lines[next], column, y, language);
    y += grid.rowHeight;
  }
  return next;
}

// The phenomena as a table in two columns a page, over as many pages as it needs (a
// year's phenomena of the seven planets fit one), each of `blank`'s size; one page saying
// there are none when there are none.
std::vector<ChartPage> PhenomenaPages(const YearTable& first, const std::vector<Phenomenon>& events,
                                      const ChartPage& blank, Language language) {
  const std::vector<TableLine> lines = TableLines(first, events);
  const TableGrid grid = GridOf(blank, lines.size());
  std::vector<ChartPage> pages;
  std::size_t next = 0;
  while (pages.empty() || next < lines.size()) {
    pages.push_back(blank);
    StartTablePage(pages.back(), grid, first, language);
    for (int column = 0; column < 2; ++column) {
      next = FillColumn(pages.back(), grid, lines, next, column, language);
    }
  }
  if (lines.empty()) {
    AddText(
        pages.back(),
        language == Language::kRomanian ? "niciun fenomen în acest an" : "no phenomena this year",
        {grid.left, grid.firstRow}, {grid.size});
  }
  return pages;
}

// The yearbook's one frame for its planets' charts: as narrow as the narrowest and as
// short as the shortest without their listings, shorter still (to 85% of that) where a
// planet's listing would not fit under it otherwise.
chart_parts::ChartFrame YearbookFrame(const std::vector<YearTable>& tables,
                                      const ChartOptions& options,
                                      const std::vector<Phenomenon>& phenomena) {
  double width = 1e9;
  double bare = 1e9;
  double listing = 1e9;
  for (const YearTable& table : tables) {
    const PlotArea plot =
        chart_parts::BuildFramedChartPage(table, options, phenomena, std::nullopt).page.plot;
    width = std::min(width, plot.width);
    bare = std::min(bare, plot.height);
    listing = std::min(listing, BuildChartPage(table, options, phenomena).plot.height);
  }
  return {width, std::min(bare, std::max(listing, 0.85 * bare))};
}

// A listing line of a continued page at baseline `y` of the column at `x`: the mark, then
// the line's text.
void AddContinuedLine(ChartPage& page, const YearTable& table, const Phenomenon& p, PagePoint at,
                      Language language, double k) {
  const Rgba planet = chart_parts::PaletteOf(Theme::kPrint).planet;
  page.shapes.push_back(PathShape{
      {},
      "listing",
      {chart_parts::MarkOutline(p.kind, {at.x + 4 * k, at.y - 2.6 * k}, 2.1 * k, {-1, 0})},
      true,
      StrokeStyle{planet, 0.6 * k, {}},
      chart_parts::MarkFilled(p.kind) ? planet : Rgba{255, 255, 255, 1}});
  page.shapes.push_back(
      TextShape{{},
                "listing",
                chart_parts::MarkListing(table, p, language, chart_parts::MonthNames(language)),
                {at.x + 12 * k, at.y},
                8 * k,
                false,
                TextAnchor::kStart,
                kInk});
}

// The phenomena a planet's chart `chart` had no room to list, on pages of its size after
// it: its planet and year continued as the title, the lines in two columns.
std::vector<ChartPage> ContinuedListing(const ChartPage& chart, const YearTable& table,
                                        const std::vector<Phenomenon>& unlisted,
                                        Language language) {
  const double k = std::min(chart.widthPt, chart.heightPt) / (210 * 72.0 / 25.4);
  const double rowHeight = 12 * k;
  const double first = 100 * k;
  const auto rows = static_cast<std::size_t>((chart.heightPt - 40 * k - first) / rowHeight) + 1;
  const double columnWidth = (chart.widthPt - 2 * 40 * k) / 2;
  std::vector<ChartPage> pages;
  for (std::size_t i = 0; i < unlisted.size(); ++i) {
    if (i % (2 * rows) == 0) {
      ChartPage page{
          chart.widthPt, chart.heightPt, chart.background, {}, chart.orientation, {}, {}};
      page.title = chart_parts::TitleOf(table.request, language) +
                   (language == Language::kRomanian ? " (continuare)" : " (continued)");
      AddText(page, page.title, {page.widthPt / 2, 56 * k}, {18 * k, true, TextAnchor::kMiddle},
              "title");
      pages.push_back(std::move(page));
    }
    const std::size_t slot = i % (2 * rows);
    const PagePoint at{40 * k + static_cast<double>(slot / rows) * columnWidth,
                       first + static_cast<double>(slot % rows) * rowHeight};
    AddContinuedLine(pages.back(), table, unlisted[i], at, language, k);
  }
  return pages;
}

// Each page's number at the foot of its page.
void NumberPages(std::vector<ChartPage>& pages) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    ChartPage& page = pages[i];
    const double k = std::min(page.widthPt, page.heightPt) / (210 * 72.0 / 25.4);
    page.shapes.push_back(TextShape{"page-number",
                                    "page-number",
                                    std::to_string(i + 1),
                                    {page.widthPt / 2, page.heightPt - 14 * k},
                                    8 * k,
                                    false,
                                    TextAnchor::kMiddle,
                                    kInk});
  }
}

#if PLANETVIS_CHART_CAIRO
// The document's title: "The planets in 2024, Cluj-Napoca".
std::string YearbookTitle(const YearTable& first, Language language, const std::string& place) {
  const bool ro = language == Language::kRomanian;
  return std::string(ro ? "Planetele în " : "The planets in ") +
         std::to_string(first.request.year) + ", " +
         (place.empty() ? chart_parts::PlaceText(first.request) : place);
}
#endif

}  // namespace

std::vector<ChartPage> BuildYearbookPages(const std::vector<YearTable>& tables,
                                          const ChartOptions& options,
                                          const std::vector<Phenomenon>& phenomena) {
  std::vector<ChartPage> pages;
  pages.push_back(BuildOverviewPage(tables, options, phenomena));
  // Every planet's chart at one size, its listing continued on pages after it when long.
  const chart_parts::ChartFrame frame = YearbookFrame(tables, options, phenomena);
  for (const YearTable& table : tables) {
    chart_parts::FramedChart chart =
        chart_parts::BuildFramedChartPage(table, options, phenomena, frame);
    std::vector<ChartPage> more =
        ContinuedListing(chart.page, table, chart.unlisted, options.language);
    pages.push_back(std::move(chart.page));
    for (ChartPage& page : more) pages.push_back(std::move(page));
  }
  ChartPage blank;
  blank.widthPt = pages.front().widthPt;
  blank.heightPt = pages.front().heightPt;
  blank.background = {255, 255, 255, 1};
  // The table stands upright whatever the charts' orientation.
  if (blank.widthPt > blank.heightPt) std::swap(blank.widthPt, blank.heightPt);
  for (ChartPage& page : PhenomenaPages(tables.front(), phenomena, blank, options.language)) {
    pages.push_back(std::move(page));
  }
  NumberPages(pages);
  if (options.theme == Theme::kMono) {
    for (ChartPage& page : pages) chart_parts::InGrays(page);
  }
  return pages;
}

std::string RenderYearbookPdf(const std::vector<YearTable>& tables, const ChartOptions& options,
                              const std::vector<Phenomenon>& phenomena) {
  CheckChartOptions(options, ChartFormat::kPdf);
  const std::vector<ChartPage> pages = BuildYearbookPages(tables, options, phenomena);
#if PLANETVIS_CHART_CAIRO
  const bool ro = options.language == Language::kRomanian;
  const YearTable& first = tables.front();
  std::string planets;
  for (const YearTable& table : tables) {
    planets += (planets.empty() ? "" : ", ") + PlanetNameOf(table.request, options.language);
  }
  const std::string place =
      options.placeName.empty() ? chart_parts::PlaceText(first.request) : options.placeName;
  const std::string subject = std::string(ro ? "Secțiunea planetelor: " : "Planet section: ") +
                              planets + "; " + place + "; " + std::to_string(first.request.year);
  return CairoModule().renderPagesPdf(
      pages, {YearbookTitle(first, options.language, options.placeName), subject,
              options.pdfCreationTime});
#else
  throw std::runtime_error("this build writes the chart as SVG only");
#endif
}

std::string RenderOverview(const std::vector<YearTable>& tables, const ChartOptions& options,
                           const std::vector<Phenomenon>& phenomena, ChartFormat format) {
  const ChartPage page = BuildOverviewPage(tables, options, phenomena);
  if (format == ChartFormat::kSvg) return RenderPageSvg(page);
  CheckChartOptions(options, format);
#if PLANETVIS_CHART_CAIRO
  return CairoModule().renderPage(page, format, options);
#else
  throw std::runtime_error("this build writes the chart as SVG only");
#endif
}

}  // namespace planetvis
