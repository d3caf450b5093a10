// The yearbook's planet section as pages: the overview sheet, each planet's chart with
// its phenomena, the year's phenomena as a table, every page numbered.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "chart/chart_page.h"
#include "chart/page_parts.h"
#if PLANETVIS_CHART_CAIRO
#include "chart/cairo/cairo_page.h"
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

// A line across the table at `y`.
void AddRule(ChartPage& page, double y, StrokeStyle stroke) {
  page.shapes.push_back(PathShape{{},
                                  "phenomena-table",
                                  {{{page.plot.left, y}, {page.plot.left + page.plot.width, y}}},
                                  false,
                                  std::move(stroke),
                                  std::nullopt});
}

// A blank page of the charts' size with the table's title and its column heads; the
// baseline of its first row.
double StartTablePage(ChartPage& page, const YearTable& first, Language language, double k) {
  const bool ro = language == Language::kRomanian;
  const std::string year = std::to_string(first.request.year);
  page.title = (ro ? "FENOMENELE PLANETELOR " : "PHENOMENA OF THE PLANETS ") + year;
  AddText(page, page.title, {page.widthPt / 2, 56 * k}, {18 * k, true, TextAnchor::kMiddle},
          "title");
  const double left = page.plot.left;
  const double top = 100 * k;
  const std::string zone = first.request.timeZoneName.empty()
                               ? chart_parts::ZoneOffsetText(first.request.zoneHours)
                               : first.request.timeZoneName;
  const Look head{8.5 * k, true};
  AddText(page, (ro ? "Ore: " : "Times: ") + zone, {page.widthPt / 2, 76 * k},
          {8.5 * k, false, TextAnchor::kMiddle}, "table-zone");
  AddText(page, ro ? "data" : "date", {left, top}, head);
  AddText(page, ro ? "ora" : "time", {left + 70 * k, top}, head);
  AddText(page, ro ? "fenomenul" : "phenomenon", {left + 140 * k, top}, head);
  AddText(page, ro ? "magnitudinea" : "magnitude", {page.plot.left + page.plot.width, top},
          {8.5 * k, true, TextAnchor::kEnd});
  AddRule(page, top + 4 * k, StrokeStyle{kInk, 0.6 * k, {}});
  return top + 18 * k;
}

// One phenomenon's row at baseline `y`.
void AddTableRow(ChartPage& page, const YearTable& first, const Phenomenon& p, Language language,
                 double y, double k) {
  const double left = page.plot.left;
  if (const std::optional<chart_parts::LocalMinute> at =
          chart_parts::LocalMinuteOf(first, p.utJD)) {
    const DayRow& row = first.days[at->dayIndex];
    const int month = std::clamp<int>(row.month, 1, 12);
    AddText(page, std::to_string(row.day) + " " + chart_parts::MonthNames(language)[month - 1],
            {left, y}, {8.5 * k});
    AddText(page, chart_parts::ClockText(at->minute), {left + 70 * k, y}, {8.5 * k});
  }
  AddText(page, PhenomenonSummary(p, language), {left + 140 * k, y}, {8.5 * k});
  AddText(page, Decimal(p.magnitude, language), {page.plot.left + page.plot.width, y},
          {8.5 * k, false, TextAnchor::kEnd});
  AddRule(page, y + 4 * k, StrokeStyle{kFaintInk, 0.35 * k, {}});
}

// The phenomena as a table over as many pages as it needs, each of `blank`'s size; one
// page saying there are none when there are none.
std::vector<ChartPage> PhenomenaPages(const YearTable& first, const std::vector<Phenomenon>& events,
                                      const ChartPage& blank, Language language) {
  const double k = blank.widthPt / (210 * 72.0 / 25.4);
  const double rowHeight = 14.5 * k;
  std::vector<ChartPage> pages;
  double y = 0;
  const double bottom = blank.heightPt - 60 * k;
  for (std::size_t i = 0; i <= events.size(); ++i) {
    if (pages.empty() || (i < events.size() && y > bottom)) {
      pages.push_back(blank);
      y = StartTablePage(pages.back(), first, language, k);
    }
    if (i == events.size()) break;
    AddTableRow(pages.back(), first, events[i], language, y, k);
    y += rowHeight;
  }
  if (events.empty()) {
    AddText(
        pages.back(),
        language == Language::kRomanian ? "niciun fenomen în acest an" : "no phenomena this year",
        {blank.plot.left, y}, {8.5 * k});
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
  for (const YearTable& table : tables) pages.push_back(BuildChartPage(table, options, phenomena));
  ChartPage blank;
  blank.widthPt = pages.front().widthPt;
  blank.heightPt = pages.front().heightPt;
  blank.background = {255, 255, 255, 1};
  blank.plot = pages.front().plot;
  if (blank.widthPt > blank.heightPt) {
    // The table stands upright whatever the charts' orientation.
    std::swap(blank.widthPt, blank.heightPt);
    blank.plot.left = 80 * blank.widthPt / (210 * 72.0 / 25.4);
    blank.plot.width = blank.widthPt - blank.plot.left - 36 * blank.widthPt / (210 * 72.0 / 25.4);
  }
  for (ChartPage& page : PhenomenaPages(tables.front(), phenomena, blank, options.language)) {
    pages.push_back(std::move(page));
  }
  NumberPages(pages);
  return pages;
}

std::string RenderYearbookPdf(const std::vector<YearTable>& tables, const ChartOptions& options,
                              const std::vector<Phenomenon>& phenomena) {
  const std::vector<ChartPage> pages = BuildYearbookPages(tables, options, phenomena);
#if PLANETVIS_CHART_CAIRO
  const bool ro = options.language == Language::kRomanian;
  const YearTable& first = tables.front();
  std::string planets;
  for (const YearTable& table : tables) {
    planets +=
        (planets.empty() ? "" : ", ") + PlanetName(PlanetNumberOf(table.request), options.language);
  }
  const std::string place =
      options.placeName.empty() ? chart_parts::PlaceText(first.request) : options.placeName;
  const std::string subject = std::string(ro ? "Secțiunea planetelor: " : "Planet section: ") +
                              planets + "; " + place + "; " + std::to_string(first.request.year);
  return RenderPagesPdf(pages, YearbookTitle(first, options.language, options.placeName), subject);
#else
  throw std::runtime_error("this build writes the chart as SVG only");
#endif
}

std::string RenderOverview(const std::vector<YearTable>& tables, const ChartOptions& options,
                           const std::vector<Phenomenon>& phenomena, ChartFormat format) {
  const ChartPage page = BuildOverviewPage(tables, options, phenomena);
  if (format == ChartFormat::kSvg) return RenderPageSvg(page);
  CheckChartResolution(options, format);
#if PLANETVIS_CHART_CAIRO
  return RenderPageCairo(page, format, options.dotsPerInch);
#else
  throw std::runtime_error("this build writes the chart as SVG only");
#endif
}

}  // namespace planetvis
