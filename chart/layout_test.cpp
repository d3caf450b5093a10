// Every page the chart makes, laid out in every variant: no text or mark on another and
// nothing outside the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_page.h"
#include "phenomena/phenomena.h"
#include "precise/precise.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

// A text's or a mark's box with what it is, for the messages.
struct Item {
  PageTextBox box;
  std::string what;
};

PageTextBox BoxOfPieces(const std::vector<std::vector<PagePoint>>& pieces) {
  PageTextBox box{1e9, 1e9, -1e9, -1e9};
  for (const auto& piece : pieces) {
    for (const PagePoint& p : piece) {
      box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
             std::max(box.bottom, p.y)};
    }
  }
  return box;
}

// The marks: the phenomena's and the Moon phases' shapes beside the date scale, the clock
// changes' ticks, the legend's samples, marks, discs and swatches; each piece alone. The
// dark part of a phase's disc lies within its rim and is left out, as is a swatch's layer
// over another.
void AddMarks(const ChartPage& page, std::vector<Item>& items) {
  for (const Shape& shape : page.shapes) {
    if (const auto* path = std::get_if<PathShape>(&shape)) {
      const bool mark = path->group == "phenomena" || path->group == "moon-phases" ||
                        path->group == "legend" || path->name == "ticks-clock-changes";
      if (!mark || !path->stroke) continue;
      for (const auto& piece : path->pieces) {
        items.push_back({BoxOfPieces({piece}), path->group + " mark " + path->name});
      }
    } else if (const auto* rect = std::get_if<RectShape>(&shape)) {
      if (rect->group != "legend" || !rect->stroke) continue;
      items.push_back({{rect->left, rect->top, rect->left + rect->width, rect->top + rect->height},
                       "legend swatch"});
    }
  }
}

// What is wrong with `page`: two of its texts or marks on each other, or one outside it.
std::vector<std::string> LayoutFaults(const ChartPage& page) {
  std::vector<Item> items;
  for (const Shape& shape : page.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.empty()) {
      items.push_back({EstimatedPageTextBox(*text), "\"" + text->text + "\""});
    }
  }
  AddMarks(page, items);
  std::vector<std::string> faults;
  for (std::size_t a = 0; a < items.size(); ++a) {
    const PageTextBox& box = items[a].box;
    if (box.left < 0 || box.top < 0 || box.right > page.widthPt || box.bottom > page.heightPt) {
      faults.push_back(items[a].what + " outside the page");
    }
    for (std::size_t b = 0; b < a; ++b) {
      if (box.Overlaps(items[b].box)) faults.push_back(items[a].what + " on " + items[b].what);
    }
  }
  return faults;
}

std::string Faults(const std::vector<std::string>& faults) {
  std::string all;
  for (std::size_t i = 0; i < faults.size() && i < 12; ++i) all += "\n  " + faults[i];
  return all;
}

// Bucharest in 2025 on its clocks (two changes), plain or with the observer's options.
YearRequest Bucharest(int planet, bool observer) {
  YearRequest request;
  request.year = 2025;
  if (planet > 0) request.planet = PlanetOfNumber(planet);
  request.latitudeDeg = 44.4268;
  request.longitude = Longitude::FromDegrees(26.1025);
  request.timeZoneName = "Europe/Bucharest";
  request.wallDays = *WallDaysOfYear(request.timeZoneName, 2025);
  if (observer) {
    request.observing.moon = true;
    request.observing.transit = true;
    request.observing.minAltitudeDeg = 15;
    request.observing.twilight = TwilightDepth::kNautical;
  }
  return request;
}

// The seven planets' years, plain and with the observer's options, and their phenomena:
// computed once for all the tests.
struct Years {
  std::array<std::vector<YearTable>, 2> tables;  // [observer][planet - 1]
  std::vector<Phenomenon> phenomena;
};

const Years& BucharestYears() {
  static const Years years = [] {
    Years made;
    for (const bool observer : {false, true}) {
      for (int planet = 1; planet <= 7; ++planet) {
        made.tables[observer].push_back(ComputePreciseYear(Bucharest(planet, observer), 8));
      }
    }
    made.phenomena = YearPhenomena(Bucharest(1, false), kAllPlanets, 8);
    return made;
  }();
  return years;
}

// The page variants: every page size of a club's or a library's yearbook, both
// orientations, both languages; a place of a long name.
std::vector<ChartOptions> PageVariants() {
  std::vector<ChartOptions> variants;
  for (const PageSize size : {PageSize::kA4, PageSize::kA5, PageSize::kLetter}) {
    for (const Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
      for (const Language language : {Language::kRomanian, Language::kEnglish}) {
        ChartOptions options;
        options.page = size;
        options.orientation = orientation;
        options.language = language;
        options.programNameAndVersion = "planetvis 1.0";
        variants.push_back(options);
      }
    }
  }
  return variants;
}

std::string VariantName(const ChartOptions& options, bool observer) {
  return std::to_string(static_cast<int>(options.page)) + "/" +
         (options.orientation == Orientation::kPortrait ? "portrait" : "landscape") + "/" +
         (options.language == Language::kRomanian ? "ro" : "en") + (observer ? "/observer" : "");
}

TEST(PageLayout, NoTextOrMarkOnAnotherNorOutsideThePageOnEveryPlanetsPage) {
  const Years& years = BucharestYears();
  for (const ChartOptions& options : PageVariants()) {
    for (const bool observer : {false, true}) {
      for (const YearTable& table : years.tables[observer]) {
        const ChartPage page = BuildChartPage(table, options, years.phenomena);
        const std::vector<std::string> faults = LayoutFaults(page);
        EXPECT_TRUE(faults.empty())
            << page.title << " " << VariantName(options, observer) << Faults(faults);
      }
    }
  }
}

TEST(PageLayout, NoTextOrMarkOnAnotherNorOutsideThePageOnTheOverviewAndTheYearbook) {
  const Years& years = BucharestYears();
  for (const ChartOptions& options : PageVariants()) {
    for (const bool observer : {false, true}) {
      const std::vector<YearTable>& tables = years.tables[observer];
      const ChartPage overview = BuildOverviewPage(tables, options, years.phenomena);
      std::vector<std::string> faults = LayoutFaults(overview);
      EXPECT_TRUE(faults.empty()) << "overview " << VariantName(options, observer)
                                  << Faults(faults);
      const std::vector<ChartPage> pages = BuildYearbookPages(tables, options, years.phenomena);
      for (std::size_t i = 0; i < pages.size(); ++i) {
        faults = LayoutFaults(pages[i]);
        EXPECT_TRUE(faults.empty())
            << "yearbook page " << i + 1 << " " << VariantName(options, observer) << Faults(faults);
      }
    }
  }
}

// The yearbook's charts at one size whatever each planet's phenomena, in every variant;
// each planet's phenomena listed once, under its chart or on the pages after it.
TEST(PageLayout, EveryChartOfAYearbookOfOneSizeItsPhenomenaAllListed) {
  const Years& years = BucharestYears();
  for (const ChartOptions& options : PageVariants()) {
    const std::vector<YearTable>& tables = years.tables[1];
    const std::vector<ChartPage> pages = BuildYearbookPages(tables, options, years.phenomena);
    std::vector<const ChartPage*> charts;
    std::size_t listed = 0;
    for (std::size_t i = 1; i < pages.size(); ++i) {
      if (pages[i].plot.width > 0) charts.push_back(&pages[i]);
      for (const Shape& shape : pages[i].shapes) {
        const auto* text = std::get_if<TextShape>(&shape);
        if (text && (text->name.rfind("legend-phenomenon-", 0) == 0 || text->group == "listing")) {
          ++listed;
        }
      }
    }
    ASSERT_EQ(charts.size(), tables.size()) << VariantName(options, true);
    for (const ChartPage* chart : charts) {
      EXPECT_NEAR(chart->plot.width, charts[0]->plot.width, 1) << chart->title;
      EXPECT_NEAR(chart->plot.height, charts[0]->plot.height, 1)
          << chart->title << " " << VariantName(options, true);
    }
    // Each conjunction of two planets on both planets' pages.
    std::size_t expected = 0;
    for (const Phenomenon& p : years.phenomena) {
      if (p.kind >= PhenomenonKind::kNewMoon) continue;
      expected += p.kind == PhenomenonKind::kPlanetConjunction ? 2 : 1;
    }
    EXPECT_EQ(listed, expected) << VariantName(options, true);
  }
}

// A place of a long name: its title shrunk or broken to the page's width, its caption
// wrapped.
TEST(PageLayout, ALongPlaceNameStaysOnThePage) {
  const Years& years = BucharestYears();
  const std::string welsh = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";
  for (const std::string& name :
       {welsh + ", Ynys M\u00f4n, Cymru, Wales, United Kingdom", welsh + welsh + " " + welsh}) {
    for (ChartOptions options : PageVariants()) {
      options.placeName = name;
      const ChartPage page = BuildChartPage(years.tables[1][0], options, years.phenomena);
      std::vector<std::string> faults = LayoutFaults(page);
      EXPECT_TRUE(faults.empty()) << VariantName(options, true) << Faults(faults);
      const ChartPage overview = BuildOverviewPage(years.tables[0], options, years.phenomena);
      faults = LayoutFaults(overview);
      EXPECT_TRUE(faults.empty()) << "overview " << VariantName(options, false) << Faults(faults);
    }
  }
}

}  // namespace
}  // namespace planetvis
