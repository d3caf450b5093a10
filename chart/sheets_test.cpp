// The overview sheet, the phenomena's marks and the yearbook's pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "chart/chart_page.h"
#include "chart/marks.h"
#include "chart/page_words.h"
#include "chart/test_support.h"
#include "timescales/julian_date.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

using chart_test::ComputedYear;

template <typename T>
std::vector<T> ShapesOf(const ChartPage& page, const std::string& group) {
  std::vector<T> found;
  for (const Shape& shape : page.shapes) {
    if (const auto* item = std::get_if<T>(&shape); item && item->group == group) {
      found.push_back(*item);
    }
  }
  return found;
}

// The instant of `hours` zone time (UT+2) on `day` `month` 2024.
double At2024(int day, int month, double hours) {
  return CalendarToJD(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), 2024) +
         (hours - 2) / 24;
}

std::vector<YearTable> SevenPlanets() {
  std::vector<YearTable> tables;
  for (int planet = 1; planet <= 7; ++planet) tables.push_back(ComputedYear(2024, planet));
  return tables;
}

std::vector<Phenomenon> SomePhenomena() {
  return {
      {At2024(12, 1, 18.6), Planet::kMercury, PhenomenonKind::kGreatestElongationWest, -23.5, -0.2},
      {At2024(10, 4, 23.6), Planet::kMars, PhenomenonKind::kPlanetConjunction, -30, 1.2,
       Planet::kUranus, 0.42},
      {At2024(8, 9, 7.6), Planet::kSaturn, PhenomenonKind::kOpposition, 179, 0.6},
      {At2024(7, 12, 22.9), Planet::kJupiter, PhenomenonKind::kOpposition, 179, -2.8},
      {At2024(31, 12, 23.5), Planet::kVenus, PhenomenonKind::kStationaryDirect, 40, -4.4},
      {At2024(1, 1, 1.0) + 366, Planet::kVenus, PhenomenonKind::kConjunction, 0,
       -3.9},  // the next year
  };
}

TEST(Overview, EveryPlanetInItsOwnLineNamedAlongItWithoutALabelOnAnother) {
  const ChartPage page = BuildOverviewPage(SevenPlanets(), {}, SomePhenomena());
  std::map<std::string, StrokeStyle> strokes;
  for (const PathShape& path : ShapesOf<PathShape>(page, "curves"))
    strokes[path.name] = path.stroke.value();
  for (int planet = 1; planet <= 7; ++planet) {
    const std::string id = chart_parts::PlanetId(planet);
    ASSERT_TRUE(strokes.count("curve-" + id + "-rise")) << id;
    ASSERT_TRUE(strokes.count("curve-" + id + "-set")) << id;
    // Told apart without colour: no two planets share their dashes and width.
    for (int other = 1; other < planet; ++other) {
      const StrokeStyle a = strokes["curve-" + id + "-rise"];
      const StrokeStyle b = strokes["curve-" + chart_parts::PlanetId(other) + "-rise"];
      EXPECT_FALSE(a.dashPt == b.dashPt && a.widthPt == b.widthPt) << id;
    }
  }
  EXPECT_EQ(strokes.count("curve-planet-rise"), 0u);
  EXPECT_EQ(strokes.count("curve-sunrise"), 1u);
  EXPECT_EQ(page.title, "PLANETELE 2024");
  // Names along the curves: every planet named, no text on another in the plot's names,
  // the curves' labels and the scales.
  const std::vector<TextShape> names = ShapesOf<TextShape>(page, "planet-names");
  EXPECT_GE(names.size(), 7u);
  std::vector<TextShape> texts = names;
  for (const char* group : {"curve-labels", "hour-scale", "date-scale"}) {
    for (const TextShape& text : ShapesOf<TextShape>(page, group)) texts.push_back(text);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < texts.size(); ++j) {
      if (i == j) continue;
      EXPECT_FALSE(EstimatedPageTextBox(names[i]).Overlaps(EstimatedPageTextBox(texts[j])))
          << names[i].text << " on " << texts[j].text;
    }
  }
}

// Whether the polyline passes through the box: one of its points inside, or a
// segment across one of the box's diagonals.
bool PassesThrough(const std::vector<PagePoint>& line, const PageTextBox& box) {
  const auto cross = [](PagePoint a, PagePoint b, PagePoint c, PagePoint d) {
    const auto side = [](PagePoint p, PagePoint q, PagePoint r) {
      return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const PagePoint p = line[i];
    if (p.x > box.left && p.x < box.right && p.y > box.top && p.y < box.bottom) return true;
    if (i == 0) continue;
    for (const auto& [c, d] :
         {std::pair{PagePoint{box.left, box.top}, PagePoint{box.right, box.bottom}},
          std::pair{PagePoint{box.left, box.bottom}, PagePoint{box.right, box.top}}}) {
      if (cross(line[i - 1], p, c, d)) return true;
    }
  }
  return false;
}

// Each planet's name beside its own curve, and no other curve (a planet's, the Sun's,
// the twilight's) through the name's box, upright and across.
TEST(Overview, EachNameBesideItsOwnCurveWithNoOtherCurveThroughIt) {
  for (const Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
    ChartOptions options;
    options.orientation = orientation;
    const ChartPage page = BuildOverviewPage(SevenPlanets(), options, {});
    const std::vector<PathShape> curves = ShapesOf<PathShape>(page, "curves");
    const std::vector<TextShape> names = ShapesOf<TextShape>(page, "planet-names");
    EXPECT_EQ(names.size(), 14u);
    for (const TextShape& name : names) {
      const PageTextBox box = EstimatedPageTextBox(name);
      const std::string own = "curve-" + name.name.substr(5);  // "name-venus-rise"
      double nearest = 1e9;
      for (const PathShape& curve : curves) {
        for (const auto& piece : curve.pieces) {
          if (curve.name != own) {
            EXPECT_FALSE(PassesThrough(piece, box)) << name.name << " crossed by " << curve.name;
            continue;
          }
          for (const PagePoint& p : piece) {
            const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
            const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
            nearest = std::min(nearest, std::hypot(dx, dy));
          }
        }
      }
      EXPECT_LT(nearest, 5) << name.name;
    }
  }
}

TEST(Overview, PhenomenaMarkedInAColumnEachPlanetOnlyThoseOfTheYear) {
  const ChartPage page = BuildOverviewPage(SevenPlanets(), {}, SomePhenomena());
  const std::vector<PathShape> marks = ShapesOf<PathShape>(page, "phenomena");
  std::map<std::string, double> left;
  for (const PathShape& mark : marks) {
    double x = 1e9;
    for (const auto& piece : mark.pieces) {
      for (const PagePoint& point : piece) x = std::min(x, point.x);
    }
    left[mark.name] = x;
    EXPECT_GT(x, page.plot.left + page.plot.width) << mark.name;  // beside the date scale
    EXPECT_LT(x, page.widthPt - 4) << mark.name;
  }
  EXPECT_EQ(left.size(), 5u);  // the conjunction of the next year is not marked
  EXPECT_LT(left["marks-jupiter-opposition"], left["marks-saturn-opposition"]);
  EXPECT_TRUE(left.count("marks-mars-planet-conjunction"));
}

TEST(Overview, OnAPhonesNarrowPageItsTextsAsLargeAsOnA4AndWithinItsWidth) {
  ChartOptions narrow;
  narrow.page = PageSize::kNarrowScreen;
  const ChartPage page = BuildOverviewPage(SevenPlanets(), narrow, SomePhenomena());
  EXPECT_DOUBLE_EQ(page.widthPt, 256);
  EXPECT_GE(ShapesOf<TextShape>(page, "planet-names").size(), 7u);
  for (const Shape& shape : page.shapes) {
    const auto* text = std::get_if<TextShape>(&shape);
    if (text == nullptr) continue;
    EXPECT_GE(text->sizePt, 6.5) << text->text;
    EXPECT_GE(text->at.x, 0) << text->text;
    EXPECT_LE(text->at.x, page.widthPt) << text->text;
    EXPECT_LT(text->at.y, page.heightPt) << text->text;
  }
  // Every planet's column of marks within the page.
  for (const PathShape& mark : ShapesOf<PathShape>(page, "phenomena")) {
    for (const auto& piece : mark.pieces) {
      for (const PagePoint& point : piece) EXPECT_LT(point.x, page.widthPt - 1) << mark.name;
    }
  }
}

// For a black-and-white printer: the same page in grays, every planet's line with a
// pattern or a width of its own.
TEST(Overview, InMonoTheSamePageInGraysEachPlanetItsOwnPattern) {
  ChartOptions mono;
  mono.theme = Theme::kMono;
  const ChartPage print = BuildOverviewPage(SevenPlanets(), {}, SomePhenomena());
  const ChartPage page = BuildOverviewPage(SevenPlanets(), mono, SomePhenomena());
  ASSERT_EQ(page.shapes.size(), print.shapes.size());
  const auto gray = [](const Rgba& c) { return c.red == c.green && c.green == c.blue; };
  std::set<std::pair<std::vector<double>, double>> patterns;
  for (const Shape& shape : page.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape)) {
      EXPECT_TRUE(gray(text->colour)) << text->text;
      continue;
    }
    const auto* path = std::get_if<PathShape>(&shape);
    const auto* rect = std::get_if<RectShape>(&shape);
    const std::optional<StrokeStyle>& stroke = path ? path->stroke : rect->stroke;
    const std::optional<Rgba>& fill = path ? path->fill : rect->fill;
    EXPECT_TRUE(!stroke || gray(stroke->colour)) << (path ? path->name : rect->name);
    EXPECT_TRUE(!fill || gray(*fill)) << (path ? path->name : rect->name);
    if (path && path->name.find("-rise") != std::string::npos && path->group == "curves") {
      patterns.insert({path->stroke->dashPt, path->stroke->widthPt});
    }
  }
  EXPECT_EQ(patterns.size(), 7u);
}

TEST(Overview, RefusesNoPlanetsAndPlanetsOfDifferentYears) {
  EXPECT_THROW(BuildOverviewPage({}, {}, {}), std::invalid_argument);
  EXPECT_THROW(BuildOverviewPage({ComputedYear(2024, 1), ComputedYear(2023, 2)}, {}, {}),
               std::invalid_argument);
}

TEST(Marks, PlanetChartListsItsOwnPhenomenaWithDateHourAndValue) {
  ChartOptions english;
  english.language = Language::kEnglish;
  std::vector<Phenomenon> phenomena = SomePhenomena();
  phenomena.push_back(
      {At2024(10, 1, 18.4), Planet::kVenus, PhenomenonKind::kGreatestElongationEast, 47.16, -4.4});
  phenomena.push_back({At2024(10, 4, 12.2), Planet::kVenus, PhenomenonKind::kPlanetConjunction, 10,
                       -3.9, Planet::kMars, -0.3});
  // Saturn north of Venus: on Venus's page, Venus south of Saturn.
  phenomena.push_back({At2024(2, 5, 9.5), Planet::kSaturn, PhenomenonKind::kPlanetConjunction, 20,
                       -2.0, Planet::kVenus, 1.4});
  const ChartPage page = BuildChartPage(ComputedYear(2024, 2), english, phenomena);
  std::vector<std::string> listed;
  for (const TextShape& text : ShapesOf<TextShape>(page, "legend")) {
    if (text.name.rfind("legend-phenomenon-", 0) == 0) listed.push_back(text.text);
  }
  // Venus's own, in their order, the one of the next year left out; Mars's conjunction
  // with Saturn is not Venus's.
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "stationary, then direct 31 December 23:30",
                        "greatest eastern elongation 10 January 18:24, 47.2°",
                        "0.3° south of Mars 10 April 12:12",
                        "1.4° south of Saturn 2 May 09:30",
                    }));
  std::vector<std::string> marks;
  for (const PathShape& mark : ShapesOf<PathShape>(page, "phenomena")) marks.push_back(mark.name);
  std::sort(marks.begin(), marks.end());
  EXPECT_EQ(marks, (std::vector<std::string>{"marks-venus-greatest-elongation-east",
                                             "marks-venus-planet-conjunction",
                                             "marks-venus-stationary-direct"}));
  // Without phenomena the chart is the one it always was.
  const ChartPage plain = BuildChartPage(ComputedYear(2024, 2), english);
  EXPECT_TRUE(ShapesOf<PathShape>(plain, "phenomena").empty());
  EXPECT_GT(plain.plot.height, page.plot.height);
}

// The box of a path's points, widened by `marginPt` left and right.
PageTextBox BoxOf(const PathShape& path, double marginPt) {
  PageTextBox box{1e9, 1e9, -1e9, -1e9};
  for (const auto& piece : path.pieces) {
    for (const PagePoint& point : piece) {
      box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
             std::max(box.bottom, point.y)};
    }
  }
  box.left -= marginPt;
  box.right += marginPt;
  return box;
}

// A listing line too long for half the legend's width takes a row of its own rather than
// running into the next column's mark (3 pt clear of it at least); short lines stay two to
// a row.
TEST(Marks, ListingLinesKeepClearOfTheNextColumnsMarks) {
  const std::vector<Phenomenon> longFirst = {
      {At2024(19, 1, 18.0), Planet::kVenus, PhenomenonKind::kGreatestElongationEast, 47.1, -4.4},
      {At2024(11, 3, 11.5), Planet::kVenus, PhenomenonKind::kStationaryRetrograde, 30, -4.6},
      {At2024(1, 4, 16.2), Planet::kVenus, PhenomenonKind::kInferiorConjunction, 5, -4.0},
  };
  const std::vector<Phenomenon> shortOnly(longFirst.begin() + 1, longFirst.end());
  for (const Language language : {Language::kEnglish, Language::kRomanian}) {
    ChartOptions options;
    options.language = language;
    for (const auto* phenomena : {&longFirst, &shortOnly}) {
      const ChartPage page = BuildChartPage(ComputedYear(2024, 2), options, *phenomena);
      std::vector<TextShape> lines;
      for (const TextShape& text : ShapesOf<TextShape>(page, "legend")) {
        if (text.name.rfind("legend-phenomenon-", 0) == 0) lines.push_back(text);
      }
      ASSERT_EQ(lines.size(), phenomena->size());
      for (const PathShape& mark : ShapesOf<PathShape>(page, "legend")) {
        if (!mark.name.empty()) continue;  // the phenomena's marks have no name of their own
        for (const TextShape& line : lines)
          EXPECT_FALSE(EstimatedPageTextBox(line).Overlaps(BoxOf(mark, 3))) << line.text;
      }
      if (phenomena == &shortOnly) {
        EXPECT_GT(lines[1].at.x, lines[0].at.x);  // side by side
      }
    }
  }
}

// The magnitude on the 1st of each month beside the date scale, right of the plot, each
// on its month's first day; none on the overview.
TEST(Marks, MagnitudesOnTheFirstOfEachMonthBesideTheScale) {
  const YearTable venus = ComputedYear(2024, 2);
  const ChartPage page = BuildChartPage(venus, {});
  const std::vector<TextShape> texts = ShapesOf<TextShape>(page, "magnitudes");
  ASSERT_EQ(texts.size(), 13u);  // the head and twelve months
  EXPECT_EQ(texts[0].text, "mag.");
  for (std::size_t month = 1; month <= 12; ++month) {
    const TextShape& text = texts[month];
    EXPECT_GT(EstimatedPageTextBox(text).left, page.plot.left + page.plot.width);
    EXPECT_LT(text.at.x, page.widthPt - 6);
    EXPECT_EQ(text.text.rfind("\u2212", 0), 0u) << text.text;  // Venus: always below zero
  }
  const std::size_t july = 182;  // 1 July 2024
  ASSERT_TRUE(venus.days[july].sky);
  EXPECT_EQ(texts[7].text,
            "\u2212" + Decimal(-venus.days[july].sky->magnitude, Language::kRomanian));
  EXPECT_TRUE(ShapesOf<TextShape>(BuildOverviewPage({venus}, {}, {}), "magnitudes").empty());
}

TEST(Marks, AnInstantFallsOnTheDayOfTheZonesClock) {
  const YearTable venus = ComputedYear(2024, 2);
  const auto first = chart_parts::LocalInstantOf(venus, At2024(1, 1, 0.5));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->dayIndex, 0u);
  EXPECT_NEAR(first->zoneHours, 0.5, 1e-6);
  const auto last = chart_parts::LocalInstantOf(venus, At2024(31, 12, 23.9));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->dayIndex, 365u);
  EXPECT_FALSE(chart_parts::LocalInstantOf(venus, At2024(1, 1, -0.1)));
  EXPECT_FALSE(chart_parts::LocalInstantOf(venus, At2024(31, 12, 24.1)));
}

// In a named zone an instant is read on the clocks of its own moment, also after the
// clocks changed that day; the listing rounds to the minute, into the next day at 23:59:30.
TEST(Marks, AnInstantOnTheZonesClockAtItsOwnOffsetToTheMinute) {
  YearRequest request = ComputedYear(2024, 2).request;
  request.timeZoneName = "Europe/Bucharest";
  request.wallDays = WallDaysOfYear(request.timeZoneName, 2024).value();
  const YearTable venus = SweepYear(request);
  const double spring = CalendarToJD(31, 3, 2024);   // clocks on at 01:00 UT, 03:00 to 04:00
  const double autumn = CalendarToJD(27, 10, 2024);  // and back at 01:00 UT, 04:00 to 03:00
  struct Case {
    double utJD;
    std::size_t dayIndex;
    double clockHours;
  } cases[] = {
      {spring + 0.5 / 24, 90, 2.5},   {spring + 12.0 / 24, 90, 15.0},
      {autumn + 0.5 / 24, 300, 3.5},  {autumn + 10.0 / 24, 300, 12.0},
      {autumn + 22.5 / 24, 301, 0.5},  // 28 October already
  };
  for (const Case& c : cases) {
    const auto at = chart_parts::LocalInstantOf(venus, c.utJD);
    ASSERT_TRUE(at) << c.clockHours;
    EXPECT_EQ(at->dayIndex, c.dayIndex) << c.clockHours;
    EXPECT_NEAR(at->zoneHours, c.clockHours, 1e-6);
  }
  Phenomenon p{spring + (12 + 36.6 / 60) / 24, Planet::kVenus, PhenomenonKind::kOpposition, 180,
               -4};
  const auto& months = chart_parts::MonthNames(Language::kEnglish);
  EXPECT_EQ(chart_parts::MarkListing(venus, p, Language::kEnglish, months),
            "opposition 31 March 15:37");
  p.utJD = autumn + (20 + 59.6 / 60) / 24;  // 22:59:36 on the clocks
  EXPECT_EQ(chart_parts::MarkListing(venus, p, Language::kEnglish, months),
            "opposition 27 October 23:00");
  p.utJD = autumn + (21 + 59.6 / 60) / 24;
  EXPECT_EQ(chart_parts::MarkListing(venus, p, Language::kEnglish, months),
            "opposition 28 October 00:00");
}

TEST(Yearbook, OverviewThenAPageAPlanetThenTheTableAllNumbered) {
  const std::vector<YearTable> tables = {ComputedYear(2024, 3), ComputedYear(2024, 5)};
  // A busy year, more than seven planets have: still one page of the table.
  std::vector<Phenomenon> busy;
  for (int i = 0; i < 130; ++i) {
    busy.push_back({At2024(1, 1, 12) + i * 2.8, *PlanetOfNumber(1 + i % 7),
                    PhenomenonKind::kGreatestElongationWest, -23.5, -0.4});
  }
  std::vector<Phenomenon> many;
  for (int i = 0; i < 300; ++i) {
    many.push_back(
        {At2024(1, 1, 12) + i * 1.2, Planet::kSaturn, PhenomenonKind::kStationaryDirect, 50, 0.7});
  }
  for (const auto& [phenomena, tablePages] :
       {std::pair{std::vector<Phenomenon>{}, 1u}, std::pair{SomePhenomena(), 1u},
        std::pair{busy, 1u}, std::pair{many, 3u}}) {
    const std::vector<ChartPage> pages = BuildYearbookPages(tables, {}, phenomena);
    // A planet's chart, then its listing continued where it is long.
    std::vector<std::string> titles;
    for (const ChartPage& page : pages) {
      if (titles.empty() || page.title != titles.back() + " (continuare)") {
        titles.push_back(page.title);
      }
    }
    ASSERT_EQ(titles.size(), 1 + tables.size() + tablePages) << phenomena.size();
    EXPECT_EQ(titles[0], "PLANETELE 2024");
    EXPECT_EQ(titles[1], "MARTE 2024");
    EXPECT_EQ(titles[2], "SATURN 2024");
    for (std::size_t i = 3; i < titles.size(); ++i) {
      EXPECT_EQ(titles[i], "FENOMENELE PLANETELOR 2024");
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::vector<TextShape> number = ShapesOf<TextShape>(pages[i], "page-number");
      ASSERT_EQ(number.size(), 1u);
      EXPECT_EQ(number[0].text, std::to_string(i + 1));
    }
  }
}

// The table's rows: every phenomenon of the year once, under its month (its name
// repeated where a column starts inside it), in two columns of text no smaller than 7 pt, no text
// on another, all on the page above its number.
TEST(Yearbook, TableInTwoColumnsEveryPhenomenonOnceNoTextOnAnother) {
  std::vector<Phenomenon> phenomena = SomePhenomena();
  phenomena.pop_back();  // the next year's
  for (int i = 0; i < 300; ++i) {
    phenomena.push_back({At2024(1, 1, 12) + i * 1.2, *PlanetOfNumber(1 + i % 7),
                         PhenomenonKind::kGreatestElongationEast, 18.2, -0.04});
  }
  std::sort(phenomena.begin(), phenomena.end(),
            [](const Phenomenon& a, const Phenomenon& b) { return a.utJD < b.utJD; });
  ChartOptions english;
  english.language = Language::kEnglish;
  const std::vector<ChartPage> pages =
      BuildYearbookPages({ComputedYear(2024, 1)}, english, phenomena);
  // The table after the overview, Mercury's chart and its listing continued.
  std::size_t first = 0;
  while (first < pages.size() && pages[first].title.rfind("PHENOMENA OF THE PLANETS", 0) != 0) {
    ++first;
  }
  std::size_t rows = 0;
  std::set<long> columns;
  for (std::size_t i = first; i < pages.size(); ++i) {
    const ChartPage& page = pages[i];
    const std::vector<TextShape> texts = ShapesOf<TextShape>(page, "phenomena-table");
    const double foot = ShapesOf<TextShape>(page, "page-number").at(0).at.y;
    for (std::size_t a = 0; a < texts.size(); ++a) {
      const PageTextBox box = EstimatedPageTextBox(texts[a]);
      EXPECT_GE(texts[a].sizePt, 7);
      EXPECT_TRUE(box.left >= 20 && box.right <= page.widthPt - 20 && box.bottom < foot - 10)
          << texts[a].text;
      for (std::size_t b = 0; b < a; ++b) {
        EXPECT_FALSE(box.Overlaps(EstimatedPageTextBox(texts[b])))
            << texts[a].text << " on " << texts[b].text;
      }
      if (texts[a].text.find("eastern elongation") != std::string::npos) {
        ++rows;
        columns.insert(std::lround(texts[a].at.x));
        EXPECT_EQ(texts[a + 1].text, "0.0");  // the magnitude, never "-0.0"
      }
    }
  }
  EXPECT_EQ(rows, 300u);
  EXPECT_EQ(columns.size(), 2u);
  EXPECT_EQ(pages.size() - first, 3u);
  // Every column of every page begins with a month's name in bold.
  for (std::size_t i = first; i < pages.size(); ++i) {
    const std::vector<TextShape> texts = ShapesOf<TextShape>(pages[i], "phenomena-table");
    const double heads = ShapesOf<TextShape>(pages[i], "phenomena-table")[2].at.y;
    for (const bool right : {false, true}) {
      const TextShape* top = nullptr;
      for (const TextShape& text : texts) {
        if (text.at.y <= heads || (text.at.x > pages[i].widthPt / 2) != right) continue;
        if (top == nullptr || text.at.y < top->at.y) top = &text;
      }
      ASSERT_NE(top, nullptr);
      EXPECT_TRUE(top->bold) << top->text << " on page " << i + 1;
    }
  }
}

}  // namespace
}  // namespace planetvis
