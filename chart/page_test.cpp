// The chart's page as data: the mapping of times and dates, broken curves, shaded
// stretches, polar bands, labels that keep apart, texts and caption.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "chart/chart_page.h"
#include "chart/stretches.h"
#include "chart/test_support.h"

namespace planetvis {
namespace {

using chart_parts::DayRegions;
using chart_parts::RegionsOfDay;
using chart_parts::Span;

const PathShape* FindPath(const ChartPage& page, const std::string& name) {
  for (const Shape& shape : page.shapes) {
    if (const auto* path = std::get_if<PathShape>(&shape); path && path->name == name) return path;
  }
  return nullptr;
}

std::vector<TextShape> TextsOfGroup(const ChartPage& page, const std::string& group) {
  std::vector<TextShape> texts;
  for (const Shape& shape : page.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape); text && text->group == group) {
      texts.push_back(*text);
    }
  }
  return texts;
}

const TextShape* FindText(const ChartPage& page, const std::string& name) {
  for (const Shape& shape : page.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape); text && text->name == name) return text;
  }
  return nullptr;
}

TEST(ChartMapping, TimeAcrossFromNoonAndDateDown) {
  const PlotArea plot{100, 200, 480, 730};
  struct Case {
    Orientation orientation;
    double hours;
    int day;
    int days;
    double x;
    double y;
    const char* note;
  } cases[] = {
      {Orientation::kPortrait, 12, 1, 365, 100, 201, "noon starts the axis, 1 January's middle"},
      {Orientation::kPortrait, 18, 1, 365, 220, 201, "evening: a quarter across"},
      {Orientation::kPortrait, 0, 183, 365, 340, 565, "midnight in the centre, 2 July"},
      {Orientation::kPortrait, 24, 183, 366, 340, 564.00273, "24 h is midnight too; leap year"},
      {Orientation::kPortrait, 6, 365, 365, 460, 929, "morning: three quarters; 31 December"},
      {Orientation::kPortrait, 11.99, 366, 366, 579.8, 929.00273, "just before noon, right edge"},
      {Orientation::kLandscape, 18, 1, 365, 100.65753, 747.5, "landscape: evening low"},
      {Orientation::kLandscape, 6, 365, 365, 579.34247, 382.5, "landscape: morning high"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const PagePoint point = MapToPage(plot, c.orientation, c.hours, c.day, c.days);
    EXPECT_NEAR(point.x, c.x, 1e-4);
    EXPECT_NEAR(point.y, c.y, 1e-4);
  }
}

// The planet sets at 11.0 h on 1 January, 0.1 h later each day, past noon on 11 January;
// not on 30 January, nor on 10 and 12 April, around a lone setting on 11 April.
YearTable BrokenSettingYear() {
  YearTable table = chart_test::EmptyYear(1993, 2);
  for (std::size_t index = 0; index < table.days.size(); ++index) {
    DayEvent& set = table.days[index][Curve::kPlanetSet];
    if (index < 20)
      set.zoneHours = 11.0 + 0.1 * static_cast<double>(index);
    else if (index == 29 || index == 99 || index == 101)
      set.zoneHours.reset();
    else
      set.zoneHours = 13.0 + 0.01 * static_cast<double>(index - 20);
  }
  return table;
}

TEST(ChartCurves, BrokenAtANoEventDayAndAtTheNoonFold) {
  const YearTable table = BrokenSettingYear();
  const ChartPage page = BuildChartPage(table, ChartOptions{});
  const PathShape* curve = FindPath(page, "curve-planet-set");
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->pieces.size(), 5u);
  EXPECT_EQ(curve->pieces[0].size(), 10u);   // 1 to 10 January, before noon
  EXPECT_EQ(curve->pieces[1].size(), 19u);   // 11 to 29 January, after noon
  EXPECT_EQ(curve->pieces[2].size(), 69u);   // 31 January to 9 April
  EXPECT_EQ(curve->pieces[3].size(), 1u);    // 11 April alone, drawn as a dot
  EXPECT_EQ(curve->pieces[4].size(), 263u);  // 13 April to 31 December
  EXPECT_NEAR(curve->pieces[1].front().x, page.plot.left, 1e-9);
  // A curve without any event is an empty path, still named.
  const PathShape* sunrise = FindPath(page, "curve-sunrise");
  ASSERT_NE(sunrise, nullptr);
  EXPECT_TRUE(sunrise->pieces.empty());
}

// A day's time half the axis or more away from the day before's starts a new piece: the
// curve then crossed the noon fold, and a line joining the two would cross the page.
// Less than half the axis stays one piece, however steep.
TEST(ChartCurves, BrokenByAJumpOfHalfTheAxis) {
  const struct {
    double before, after;  // zone hours of the setting up to 10 January, then from 11 January
    std::size_t pieces;
  } cases[] = {
      // The axis runs from noon: 18 h lies 6 h along it, 6 h lies 18 h along it.
      {18.0, 6.0, 2},   // 12 h along the axis: exactly half of it
      {18.0, 6.75, 2},  // 12.75 h
      {18.0, 5.5, 1},   // 11.5 h: steep, but joined
  };
  for (const auto& c : cases) {
    YearTable table = chart_test::EmptyYear(1993, 2);
    for (std::size_t index = 0; index < table.days.size(); ++index) {
      table.days[index][Curve::kPlanetSet].zoneHours = index < 10 ? c.before : c.after;
    }
    const ChartPage page = BuildChartPage(table, ChartOptions{});
    const PathShape* curve = FindPath(page, "curve-planet-set");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->pieces.size(), c.pieces) << c.before << " to " << c.after;
  }
}

TEST(ChartCurves, NeverALineAcrossThePage) {
  // The planet's times drift by 6 minutes a day, round the clock more than once.
  for (Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
    ChartOptions options;
    options.orientation = orientation;
    const ChartPage page = BuildChartPage(chart_test::SmoothYear(4, 10, -0.1), options);
    for (const char* name : {"curve-planet-rise", "curve-planet-set"}) {
      const PathShape* curve = FindPath(page, name);
      ASSERT_NE(curve, nullptr);
      EXPECT_GE(curve->pieces.size(), 2u) << name;
      for (const auto& piece : curve->pieces) {
        for (std::size_t i = 1; i < piece.size(); ++i) {
          const double jump = orientation == Orientation::kPortrait
                                  ? std::fabs(piece[i].x - piece[i - 1].x) / page.plot.width
                                  : std::fabs(piece[i].y - piece[i - 1].y) / page.plot.height;
          ASSERT_LT(jump, 0.05) << name << " vertex " << i;
        }
      }
    }
  }
}

// Spans of a day's region as expected; those of no length in `wanted` are dropped.
void ExpectSpans(const std::vector<Span>& got, const std::vector<Span>& wanted, const char* what) {
  std::vector<Span> nonEmpty;
  for (const Span& span : wanted) {
    if (span.to > span.from) nonEmpty.push_back(span);
  }
  ASSERT_EQ(got.size(), nonEmpty.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].from, nonEmpty[i].from, 1e-12) << what;
    EXPECT_NEAR(got[i].to, nonEmpty[i].to, 1e-12) << what;
  }
}

// The day's regions from its six times; hours along the axis from noon.
TEST(ChartStretches, RegionsOfOneDay) {
  auto at = [](double hours) { return DayEvent{hours, AllDay::kBelow}; };
  auto none = [](AllDay state) { return DayEvent{std::nullopt, state}; };
  struct Case {
    const char* note;
    std::array<DayEvent, 6> events;  // rS aS ic sc rp ap
    std::vector<Span> evening, morning, eveningNight, morningNight;
  } cases[] = {
      {"planet sets 2 h after the Sun, 30 min into the night",
       {at(6), at(18), at(4.5), at(19.5), at(10), at(20)},
       {{6, 8}},
       {},
       {{7.5, 8}},
       {}},
      {"planet rises 1.5 h before the Sun",
       {at(6), at(18), at(4.5), at(19.5), at(4.5), at(14)},
       {},
       {{16.5, 18}},
       {},
       {{16.5, 16.5}}},
      {"planet up all night: split at midnight",
       {at(6), at(18), at(4.5), at(19.5), at(16), at(8)},
       {{6, 12}},
       {{12, 18}},
       {{7.5, 12}},
       {{12, 16.5}}},
      {"planet rose before midnight yesterday: no rise today, sets at 1 h",
       {at(6), at(18), at(4.5), at(19.5), none(AllDay::kBelow), at(1)},
       {},
       {{12, 13}},
       {},
       {{12, 13}}},
      {"polar night, planet up all day, twilight around noon",
       {none(AllDay::kBelow), none(AllDay::kBelow), at(10), at(14), none(AllDay::kAbove),
        none(AllDay::kAbove)},
       {{0, 12}},
       {{12, 24}},
       {{2, 12}},
       {{12, 22}}},
      {"midnight Sun: nothing shaded",
       {none(AllDay::kAbove), none(AllDay::kAbove), none(AllDay::kAbove), none(AllDay::kAbove),
        at(20), at(8)},
       {},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    DayRow row;
    row.events = c.events;
    const DayRegions regions = RegionsOfDay(row);
    ExpectSpans(regions.evening, c.evening, "evening");
    ExpectSpans(regions.morning, c.morning, "morning");
    ExpectSpans(regions.eveningNight, c.eveningNight, "evening night");
    ExpectSpans(regions.morningNight, c.morningNight, "morning night");
  }
}

TEST(ChartShades, AnEveningStretchIsOnePolygonAlongTheCurves) {
  YearTable table = chart_test::EmptyYear(1993, 2);
  for (std::size_t index = 0; index < table.days.size(); ++index) {
    DayRow& row = table.days[index];
    row[Curve::kSunrise].zoneHours = 6;
    row[Curve::kSunset].zoneHours = 18;
    row[Curve::kTwilightBegin].zoneHours = 4.5;
    row[Curve::kTwilightEnd].zoneHours = 19.5;
    const bool evening = index >= 99 && index <= 109;  // 10 to 20 April
    // The planet sets 2 h after the Sun on 100 to 110, ever later; else by day only.
    row[Curve::kPlanetRise].zoneHours = evening ? 10 : 8;
    row[Curve::kPlanetSet].zoneHours = evening ? 19 + 0.1 * static_cast<double>(index - 99) : 17;
  }
  const ChartPage page = BuildChartPage(table, ChartOptions{});
  EXPECT_EQ(FindPath(page, "shade-morning"), nullptr);
  const PathShape* shade = FindPath(page, "shade-evening");
  ASSERT_NE(shade, nullptr);
  ASSERT_EQ(shade->pieces.size(), 1u);
  const std::vector<PagePoint>& ring = shade->pieces[0];
  EXPECT_TRUE(shade->closed);
  // Down the sunset curve, half a day beyond each end, back up the planet-set curve.
  ASSERT_EQ(ring.size(), 2u * 11 + 4);
  const PlotArea& plot = page.plot;
  const double dayHeight = plot.height / 365;
  EXPECT_NEAR(ring.front().y, plot.top + 99 * dayHeight, 1e-9);
  EXPECT_NEAR(ring[ring.size() / 2].y, plot.top + 110 * dayHeight, 1e-9);
  for (std::size_t i = 0; i < 13; ++i) {
    EXPECT_NEAR(ring[i].x, MapToPage(plot, Orientation::kPortrait, 18, 1, 365).x, 1e-9);
  }
  for (std::size_t k = 0; k < 11; ++k) {
    const PagePoint set = MapToPage(plot, Orientation::kPortrait, 19 + 0.1 * k, 100 + k, 365);
    EXPECT_NEAR(ring[ring.size() - 2 - k].x, set.x, 1e-9);
    EXPECT_NEAR(ring[ring.size() - 2 - k].y, set.y, 1e-9);
  }
  // The night part starts at the end of twilight.
  const PathShape* night = FindPath(page, "shade-evening-night");
  ASSERT_NE(night, nullptr);
  ASSERT_EQ(night->pieces.size(), 1u);
  EXPECT_NEAR(night->pieces[0][1].x, MapToPage(plot, Orientation::kPortrait, 19.5, 101, 365).x,
              1e-9);
}

TEST(ChartBands, PolarNightMidnightSunAndTwilightAllNight) {
  const ChartPage page = BuildChartPage(chart_test::PolarYear(), ChartOptions{});
  const PlotArea& plot = page.plot;
  const double dayHeight = plot.height / 365;
  struct Band {
    const char* name;
    std::vector<std::pair<int, int>> days;  // first and last day of each stretch
    bool wholeAxis;
  } bands[] = {
      {"band-polar-night", {{1, 20}, {356, 365}}, true},
      {"band-midnight-sun", {{135, 209}}, true},
      {"band-twilight-all-night", {{100, 134}, {210, 245}}, false},
  };
  for (const Band& band : bands) {
    SCOPED_TRACE(band.name);
    const PathShape* path = FindPath(page, band.name);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->pieces.size(), band.days.size());
    for (std::size_t i = 0; i < band.days.size(); ++i) {
      double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
      for (const PagePoint& point : path->pieces[i]) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        left = std::min(left, point.x);
        right = std::max(right, point.x);
      }
      EXPECT_NEAR(top, plot.top + (band.days[i].first - 1) * dayHeight, 1e-9);
      EXPECT_NEAR(bottom, plot.top + band.days[i].second * dayHeight, 1e-9);
      if (band.wholeAxis) {
        EXPECT_NEAR(left, plot.left, 1e-9);
        EXPECT_NEAR(right, plot.left + plot.width, 1e-9);
      } else {
        // Only the night, between sunset and sunrise.
        EXPECT_GT(left, plot.left);
        EXPECT_LT(right, plot.left + plot.width);
      }
    }
  }
  for (const char* name :
       {"legend-polar-night", "legend-midnight-sun", "legend-twilight-all-night"}) {
    EXPECT_NE(FindText(page, name), nullptr) << name;
  }
  // A polar-night January with the planet up all day is shaded on the whole axis.
  const PathShape* evening = FindPath(page, "shade-evening");
  ASSERT_NE(evening, nullptr);
  EXPECT_NEAR(evening->pieces.front().front().x, plot.left, 1e-9);
  EXPECT_NEAR(evening->pieces.front().front().y, plot.top, 1e-9);
  // A middle-latitude year has no bands and names none.
  const ChartPage plain = BuildChartPage(chart_test::SmoothYear(2, 10, -0.03), ChartOptions{});
  EXPECT_EQ(FindPath(plain, "band-polar-night"), nullptr);
  EXPECT_EQ(FindText(plain, "legend-polar-night"), nullptr);
}

// Every pair of the twelve curve labels, and each label against the scales, kept apart.
void ExpectLabelsApart(const ChartPage& page) {
  const std::vector<TextShape> labels = TextsOfGroup(page, "curve-labels");
  EXPECT_EQ(labels.size(), 12u);
  std::vector<TextShape> scales = TextsOfGroup(page, "hour-scale");
  const std::vector<TextShape> dates = TextsOfGroup(page, "date-scale");
  scales.insert(scales.end(), dates.begin(), dates.end());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const PageTextBox box = EstimatedPageTextBox(labels[i]);
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(box.Overlaps(EstimatedPageTextBox(labels[j])))
          << labels[i].name << " and " << labels[j].name;
    }
    for (const TextShape& scale : scales) {
      EXPECT_FALSE(box.Overlaps(EstimatedPageTextBox(scale)))
          << labels[i].name << " and " << scale.text;
    }
    // Nor across the date scale's ticks, where a label would read as one word with a
    // day's number ("11aS").
    for (const char* ticks : {"ticks-days", "ticks-clock-changes"}) {
      const PathShape* path = FindPath(page, ticks);
      if (path == nullptr) continue;
      for (const std::vector<PagePoint>& tick : path->pieces) {
        const PageTextBox line{
            std::min(tick[0].x, tick[1].x) - 0.2, std::min(tick[0].y, tick[1].y) - 0.2,
            std::max(tick[0].x, tick[1].x) + 0.2, std::max(tick[0].y, tick[1].y) + 0.2};
        EXPECT_FALSE(box.Overlaps(line)) << labels[i].name << " on a tick at " << tick[0].y;
      }
    }
  }
}

TEST(ChartLabels, NeverOverlapOnACrowdedPage) {
  // All six curves begin and end the year at the same minute.
  YearTable crowded = chart_test::MercuryYear();
  for (DayRow* row : {&crowded.days.front(), &crowded.days.back()}) {
    for (DayEvent& event : row->events) event.zoneHours = 6.5;
  }
  for (const YearTable* table : {&crowded}) {
    for (Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
      for (PageSize size : {PageSize::kA4, PageSize::kA5}) {
        ChartOptions options;
        options.orientation = orientation;
        options.page = size;
        const ChartPage page = BuildChartPage(*table, options);
        SCOPED_TRACE(orientation == Orientation::kPortrait ? "portrait" : "landscape");
        ExpectLabelsApart(page);
        // Each label's leader starts at its curve's end.
        const PathShape* leaders = FindPath(page, "label-leaders");
        ASSERT_NE(leaders, nullptr);
        EXPECT_EQ(leaders->pieces.size(), 12u);
      }
    }
  }
  ExpectLabelsApart(BuildChartPage(chart_test::MercuryYear(), ChartOptions{}));
  ExpectLabelsApart(BuildChartPage(chart_test::PolarYear(), ChartOptions{}));
}

TEST(ChartLabels, NeverOverlapOnComputedYears) {
  // Mercury's curves cross the Sun's often; at latitude 65 and 70 curves end inside the
  // plot.
  for (const YearTable& table :
       {chart_test::ComputedYear(1993, 1), chart_test::ComputedYear(2024, 1, 65),
        chart_test::ComputedYear(1996, 5, 70), chart_test::ComputedYear(2024, 2, 69)}) {
    for (Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
      ChartOptions options;
      options.orientation = orientation;
      SCOPED_TRACE(table.request.latitudeDeg);
      ExpectLabelsApart(BuildChartPage(table, options));
    }
  }
}

TEST(ChartNarrowPage, TheTextsOfA4WithinAPhonesWidth) {
  // The polar year draws every band, so its legend is the longest.
  for (const YearTable& table : {chart_test::MercuryYear(), chart_test::PolarYear(),
                                 chart_test::ComputedYear(1996, 5, 70)}) {
    for (Language language : {Language::kRomanian, Language::kEnglish}) {
      ChartOptions options;
      options.page = PageSize::kNarrowScreen;
      options.orientation = Orientation::kLandscape;  // the narrow page is upright anyway
      options.language = language;
      const ChartPage page = BuildChartPage(table, options);
      SCOPED_TRACE(table.request.latitudeDeg);
      EXPECT_EQ(page.orientation, Orientation::kPortrait);
      EXPECT_DOUBLE_EQ(page.widthPt, 256);
      ExpectLabelsApart(page);
      // Hours labelled every four, above and below the plot.
      EXPECT_EQ(TextsOfGroup(page, "hour-scale").size(), 14u);
      std::vector<PageTextBox> lines;
      for (const std::string group : {"legend", "caption"}) {
        for (const TextShape& text : TextsOfGroup(page, group)) {
          const PageTextBox box = EstimatedPageTextBox(text);
          // Running text is about 0.56 em a letter, the estimate's 0.64 at most.
          const double right = box.left + (box.right - box.left) * 0.56 / 0.64;
          EXPECT_GE(box.left, 0) << text.text;
          EXPECT_LE(right, page.widthPt) << text.text;
          EXPECT_LT(box.bottom, page.heightPt) << text.text;
          EXPECT_GE(text.sizePt, 6.5) << text.text;
          EXPECT_GT(box.top, page.plot.top + page.plot.height) << text.text;
          for (const PageTextBox& other : lines) {
            EXPECT_FALSE(box.Overlaps(other) && box.top != other.top) << text.text;
          }
          lines.push_back(box);
        }
      }
      // Nothing lost by the wrapping: every legend entry is there by its name.
      ASSERT_NE(FindText(page, "legend-ic"), nullptr);
      ASSERT_NE(FindText(page, "caption-program"), nullptr);
      EXPECT_LT(FindText(page, "caption-program")->at.y, page.heightPt);
    }
  }
}

TEST(ChartTexts, TitleAndLegendInEitherLanguage) {
  const YearTable table = chart_test::MercuryYear();
  ChartOptions english;
  english.language = Language::kEnglish;
  const ChartPage ro = BuildChartPage(table, ChartOptions{});
  const ChartPage en = BuildChartPage(table, english);
  EXPECT_EQ(ro.title, "MERCUR 1993");
  EXPECT_EQ(en.title, "MERCURY 1993");
  ASSERT_NE(FindText(ro, "legend-ic"), nullptr);
  EXPECT_EQ(FindText(ro, "legend-ic")->text, "ic - începutul crepusculului");
  EXPECT_EQ(FindText(en, "legend-ic")->text, "TB - beginning of twilight");
  YearTable noPlanet = table;
  noPlanet.request.planet.reset();
  EXPECT_EQ(BuildChartPage(noPlanet, ChartOptions{}).title, "1993");
}

TEST(ChartTexts, CaptionNamesThePlaceAndZone) {
  struct Case {
    double latitudeDeg;
    double longitudeHours;
    double zoneHours;
    const char* zoneName;
    Method method;
    std::vector<std::string> wanted;
  } cases[] = {
      {44.413888,
       1.7397541,
       2,
       "",
       Method::kLowPrecision,
       {"44\u00b025\u2032 N", "26\u00b006\u2032 E", "UT+2"}},
      {-33.9,
       -4.93333,
       -3.5,
       "",
       Method::kLowPrecision,
       {"33\u00b054\u2032 S", "74\u00b000\u2032 W", "UT\u22123:30"}},
      {59.99999,
       0,
       0,
       "Europe/London",
       Method::kPrecise,
       {"60\u00b000\u2032 N", "0\u00b000\u2032 E", "Europe/London", "efemeridă modernă"}},
      {0, 0, 0, "", Method::kLowPrecision, {"0\u00b000\u2032 N", "ora: UT"}},
  };
  for (const Case& c : cases) {
    YearTable table = chart_test::SmoothYear(2, 10, -0.03);
    table.request.latitudeDeg = c.latitudeDeg;
    table.request.longitude = Longitude::FromHours(c.longitudeHours);
    table.request.zoneHours = c.zoneHours;
    table.request.timeZoneName = c.zoneName;
    table.method = c.method;
    const ChartPage page = BuildChartPage(table, ChartOptions{});
    const TextShape* caption = FindText(page, "caption");
    ASSERT_NE(caption, nullptr);
    // A named zone has a line of its own.
    const TextShape* clocks = FindText(page, "caption-clocks");
    EXPECT_EQ(clocks != nullptr, *c.zoneName != 0);
    const std::string text = caption->text + (clocks ? " " + clocks->text : "");
    for (const std::string& wanted : c.wanted) {
      EXPECT_NE(text.find(wanted), std::string::npos) << text << " / " << wanted;
    }
    EXPECT_EQ(caption->text.find("efemeridă") != std::string::npos, c.method == Method::kPrecise);
  }
}

// A smooth year (of as many days as `year`) on the clocks of `zone` in `year`: each row
// on its day's offsets, the events of a change day after the change, none on a day the
// clocks skip.
YearTable SmoothYearOnClocks(const std::string& zone, int year) {
  YearTable table = chart_test::SmoothYear(2, 10, -0.03);
  table.request.year = static_cast<std::int16_t>(year);
  table.request.timeZoneName = zone;
  table.request.wallDays = WallDaysOfYear(zone, year).value();
  for (std::size_t i = 0; i < table.days.size(); ++i) {
    const WallDay& wall = table.request.wallDays[i];
    DayRow& row = table.days[i];
    row.zoneHours = wall.start.zoneHours;
    if (wall.endJD <= wall.startJD) row.events = {};
    if (wall.changes.empty()) continue;
    row.endZoneHours = wall.EndZoneHours();
    for (DayEvent& event : row.events) event.changedZoneHours = row.endZoneHours;
  }
  return table;
}

// A named zone's clock changes: the curves break there instead of joining across, the
// change days are ticked on the date scale with the new offset, and the caption names the
// offsets and the days; a fixed zone has none of it.
TEST(ChartClockChanges, BreaksTicksAndCaption) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "fixed");
    YearTable table = chart_test::SmoothYear(2, 10, -0.03);
    table.request.zoneHours = -5;
    if (named) table = SmoothYearOnClocks("America/New_York", 1993);
    ChartOptions options;
    options.language = Language::kEnglish;
    const ChartPage page = BuildChartPage(table, options);
    const PathShape* sunrise = FindPath(page, "curve-sunrise");
    ASSERT_NE(sunrise, nullptr);
    EXPECT_EQ(sunrise->pieces.size(), named ? 3u : 1u);
    const PathShape* ticks = FindPath(page, "ticks-clock-changes");
    const TextShape* clocks = FindText(page, "caption-clocks");
    if (!named) {
      EXPECT_EQ(ticks, nullptr);
      EXPECT_EQ(clocks, nullptr);
      continue;
    }
    ASSERT_NE(ticks, nullptr);
    EXPECT_EQ(ticks->pieces.size(), 2u);
    std::vector<std::string> offsets;
    for (const Shape& shape : page.shapes) {
      const auto* text = std::get_if<TextShape>(&shape);
      if (text && text->group == "date-scale" && text->text.rfind("UT", 0) == 0) {
        offsets.push_back(text->text);
      }
    }
    EXPECT_EQ(offsets, (std::vector<std::string>{"UT\u22124", "UT\u22125"}));
    ASSERT_NE(clocks, nullptr);
    EXPECT_EQ(clocks->text,
              "Times: America/New_York, EST (UT\u22125), EDT (UT\u22124) from 4 April to 31 "
              "October");
  }
}

// A day the clocks skip whole (Apia's 30 December 2011) has no time to shade, and is no
// polar night; a change back across midnight (St John's at 00:01 on 28 October 1990),
// on the days either side of it, has one tick and one span in the caption.
TEST(ChartClockChanges, ASkippedDayAndAChangeBackAcrossMidnight) {
  ChartOptions options;
  options.language = Language::kEnglish;
  const ChartPage apia = BuildChartPage(SmoothYearOnClocks("Pacific/Apia", 2011), options);
  EXPECT_EQ(FindPath(apia, "band-polar-night"), nullptr);
  EXPECT_EQ(FindText(apia, "legend-polar-night"), nullptr);
  ASSERT_NE(FindText(apia, "caption-clocks"), nullptr);
  EXPECT_NE(FindText(apia, "caption-clocks")->text.find("UT+14 from 30 December"),
            std::string::npos);
  const ChartPage stJohns = BuildChartPage(SmoothYearOnClocks("America/St_Johns", 1990), options);
  ASSERT_NE(FindPath(stJohns, "ticks-clock-changes"), nullptr);
  EXPECT_EQ(FindPath(stJohns, "ticks-clock-changes")->pieces.size(), 2u);
  ASSERT_NE(FindText(stJohns, "caption-clocks"), nullptr);
  EXPECT_EQ(FindText(stJohns, "caption-clocks")->text,
            "Times: America/St_Johns, NST (UT\u22123:30), NDT (UT\u22122:30) from 1 April to 27 "
            "October");
}

// ---- The observer's parts ----

// With a minimum altitude the shade follows the planet's crossings of it, not its rising
// and setting; a day on which it never gets that high is shaded nowhere. With the Moon
// the night part is also cut where the Moon is up.
TEST(ChartStretches, MinimumAltitudeAndMoonOfOneDay) {
  auto at = [](double hours) { return DayEvent{hours, AllDay::kBelow}; };
  auto none = [](AllDay state) { return DayEvent{std::nullopt, state}; };
  ObservingRequest observing;
  observing.minAltitudeDeg = 10;
  observing.moon = true;
  struct Case {
    const char* note;
    DayEvent above, below, moonrise, moonset;
    std::vector<Span> evening, eveningNight, moonlit;
  } cases[] = {
      {"peaks below the altitude: rises and sets at night, shaded nowhere",
       none(AllDay::kBelow),
       none(AllDay::kBelow),
       none(AllDay::kBelow),
       none(AllDay::kBelow),
       {},
       {},
       {}},
      {"reaches the altitude in twilight, leaves it in the night; no Moon",
       at(10.5),
       at(19),
       none(AllDay::kBelow),
       none(AllDay::kBelow),
       {{6, 7}},
       {{7.5, 7}},
       {}},
      {"the same, the Moon sets at 18:45: moonlit from the end of twilight until then",
       at(10.5),
       at(21),
       at(9),
       at(18.75),
       {{6, 9}},
       {{7.5, 9}},
       {{7.5, 6.75}}},
      {"the same, the Moon up all day: the whole night part moonlit",
       at(10.5),
       at(21),
       none(AllDay::kAbove),
       none(AllDay::kAbove),
       {{6, 9}},
       {{7.5, 9}},
       {{7.5, 9}}},
      {"the Moon rises at 20:00 after twilight: moonlit from then",
       at(10.5),
       at(21),
       at(20),
       at(8),
       {{6, 9}},
       {{7.5, 9}},
       {{8, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    DayRow row;
    // Sun down 18 h to 6 h, night from 19:30 to 4:30; the planet rises and sets at 10 h
    // and 22 h, beyond its crossings of 10 degrees.
    row.events = {at(6), at(18), at(4.5), at(19.5), at(10), at(22)};
    row.observing.planetAbove = c.above;
    row.observing.planetBelow = c.below;
    row.observing.moonrise = c.moonrise;
    row.observing.moonset = c.moonset;
    const DayRegions regions = RegionsOfDay(row, observing);
    ExpectSpans(regions.evening, c.evening, "evening");
    ExpectSpans(regions.eveningNight, c.eveningNight, "evening night");
    ExpectSpans(regions.moonlit, c.moonlit, "moonlit");
    EXPECT_TRUE(regions.morning.empty());
    // Without the request the same day is shaded from rising to setting, and no Moon.
    const DayRegions plain = RegionsOfDay(row);
    ASSERT_EQ(plain.evening.size(), 1u);
    EXPECT_DOUBLE_EQ(plain.evening[0].to, 10);
    EXPECT_TRUE(plain.moonlit.empty());
  }
}

// A year of a planet well up in the evenings, with the Moon's events of a 29.5-day cycle.
YearTable ObserverYear() {
  YearTable table = chart_test::SmoothYear(5, 14, 0);
  table.request.observing.moon = true;
  table.request.observing.transit = true;
  table.request.observing.twilight = TwilightDepth::kNautical;
  for (std::size_t index = 0; index < table.days.size(); ++index) {
    DayRow& row = table.days[index];
    const double rise = chart_test::Wrapped(18 + 0.8 * static_cast<double>(index));
    row.observing.moonrise.zoneHours = rise;
    row.observing.moonset.zoneHours = chart_test::Wrapped(rise + 12);
    row.observing.planetTransit.zoneHours = 19;
    row.observing.transitAltitudeDeg = 40;
  }
  for (std::size_t day = 3; day < table.days.size(); day += 7) {
    table.moonPhases.push_back({static_cast<MoonPhaseKind>((day / 7) % 4), day, 6.5});
  }
  return table;
}

// The observer's curves, shade and phase marks are on the page under their own names,
// each phase a disc beside the date scale at its instant; the legend and the caption
// name them and the twilight's depth.
TEST(ChartObserver, CurvesShadesAndPhasesByName) {
  const YearTable table = ObserverYear();
  ChartOptions english;
  english.language = Language::kEnglish;
  const ChartPage page = BuildChartPage(table, english);
  for (const char* name :
       {"curve-moonrise", "curve-moonset", "curve-planet-transit", "shade-moonlit",
        "phase-new-moon", "phase-first-quarter", "phase-full-moon", "phase-last-quarter"}) {
    SCOPED_TRACE(name);
    const PathShape* path = FindPath(page, name);
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->pieces.empty());
  }
  // The Moon's curves wrap around the noon fold about once a month.
  EXPECT_GE(FindPath(page, "curve-moonrise")->pieces.size(), 12u);
  // Each new Moon's disc: right of the plot, centred on its day at 6:30.
  const PathShape* newMoons = FindPath(page, "phase-new-moon");
  std::size_t newMoonCount = 0;
  for (const MoonPhase& phase : table.moonPhases)
    newMoonCount += phase.kind == MoonPhaseKind::kNewMoon;
  ASSERT_EQ(newMoons->pieces.size(), newMoonCount);
  double centreY = 0;
  for (const PagePoint& p : newMoons->pieces[0]) centreY += p.y / newMoons->pieces[0].size();
  const double dayHeight = page.plot.height / 365;
  EXPECT_NEAR(centreY, page.plot.top + (3 + 6.5 / 24) * dayHeight, 1e-6);
  EXPECT_GT(newMoons->pieces[0][0].x, page.plot.left + page.plot.width);

  EXPECT_EQ(FindText(page, "legend-ic")->text, "TB - beginning of nautical twilight");
  EXPECT_EQ(FindText(page, "legend-rL")->text, "MR - moonrise");
  EXPECT_EQ(FindText(page, "legend-cp")->text, "PT - transit of the planet");
  EXPECT_EQ(FindText(page, "legend-full-moon")->text, "Full Moon");
  ASSERT_NE(FindText(page, "legend-moonlit"), nullptr);
  EXPECT_NE(
      FindText(page, "caption-conventions")->text.find("nautical twilight: Sun at \u221212\u00b0"),
      std::string::npos);
  EXPECT_NE(FindText(page, "caption-observer"), nullptr);
  for (const char* code : {"rL", "aL", "cp"}) {
    EXPECT_NE(FindText(page, std::string("label-") + code + "-start"), nullptr) << code;
  }
  // Without the request none of it.
  YearTable plain = table;
  plain.request.observing = {};
  const ChartPage before = BuildChartPage(plain, english);
  EXPECT_EQ(FindPath(before, "curve-moonrise"), nullptr);
  EXPECT_EQ(FindPath(before, "phase-new-moon"), nullptr);
  EXPECT_EQ(FindText(before, "caption-observer"), nullptr);
  EXPECT_GT(before.plot.height, page.plot.height);
}

TEST(ChartPage, ATableWithoutDaysIsRefused) {
  EXPECT_THROW(BuildChartPage(YearTable{}, ChartOptions{}), std::invalid_argument);
  EXPECT_THROW(RenderChartSvg(YearTable{}, ChartOptions{}), std::invalid_argument);
}

TEST(ChartFormat, FromTheExtension) {
  struct Case {
    const char* path;
    std::optional<ChartFormat> format;
  } cases[] = {
      {"venus.svg", ChartFormat::kSvg}, {"out/VENUS.PDF", ChartFormat::kPdf},
      {"a.b.Png", ChartFormat::kPng},   {"chart", std::nullopt},
      {"charts.d/plain", std::nullopt}, {"venus.jpeg", std::nullopt},
      {"venus.", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChartFormatOfPath(c.path), c.format) << c.path;
}

// The Romanian chart is written with its diacritics, none of the screen's plain letters
// left; the English chart has codes of its own, none of the Romanian ones, on the curves'
// ends as in the legend and the caption.
TEST(ChartTexts, EachLanguageWithItsOwnLettersAndCodes) {
  YearTable polar = chart_test::PolarYear();
  polar.method = Method::kPrecise;
  polar.request.observing.minAltitudeDeg = 10;
  const YearTable observer = ObserverYear();
  for (const YearTable* table : std::vector<const YearTable*>{&polar, &observer}) {
    ChartOptions english;
    english.language = Language::kEnglish;
    const ChartPage ro = BuildChartPage(*table, ChartOptions{});
    const ChartPage en = BuildChartPage(*table, english);
    std::string roTexts;
    for (const Shape& shape : ro.shapes) {
      if (const auto* text = std::get_if<TextShape>(&shape)) roTexts += text->text + "\n";
    }
    for (const char* plain :
         {"rasarit", "inceput", "sfarsit", "astronomica", "noptii", "polara", "toata", "putin",
          "inaltime", "fara", "dupa", "efemerida", "pana", "patrar", "luna "}) {
      EXPECT_EQ(roTexts.find(plain), std::string::npos) << plain << " in\n" << roTexts;
    }
    EXPECT_NE(roTexts.find("rS - răsăritul Soarelui"), std::string::npos);
    EXPECT_NE(roTexts.find("sc - sfârșitul crepusculului"), std::string::npos);
    for (const Shape& shape : en.shapes) {
      const auto* text = std::get_if<TextShape>(&shape);
      if (text == nullptr) continue;
      for (const char* code : {"rS", "aS", "ic", "sc", "rp", "ap", "rL", "aL", "cp"}) {
        // A code stands alone: as a label, before " - " in the legend, before ":".
        const std::string& t = text->text;
        EXPECT_FALSE(t == code || t.rfind(std::string(code) + " ", 0) == 0 ||
                     t.find(std::string(code) + ":") != std::string::npos)
            << t;
      }
    }
  }
  ChartOptions english;
  english.language = Language::kEnglish;
  const ChartPage en = BuildChartPage(observer, english);
  EXPECT_EQ(FindText(en, "legend-rS")->text, "SR - sunrise");
  EXPECT_EQ(FindText(en, "label-ap-end")->text, "PS");
  EXPECT_EQ(FindText(en, "label-rL-start")->text, "MR");
  EXPECT_NE(FindText(en, "caption-observer")->text.find("PT: the planet on the meridian"),
            std::string::npos);
}

// The legend names every fill the plot shows and only those: at a polar place each band
// alone and each shade laid over a band has an entry of its own, in both languages.
TEST(ChartLegend, NamesEveryFillThePlotShows) {
  // The keys of the legend's swatches, in order.
  auto swatches = [](const ChartPage& page) {
    std::vector<std::string> keys;
    for (const Shape& shape : page.shapes) {
      const auto* rect = std::get_if<RectShape>(&shape);
      if (rect != nullptr && rect->name.rfind("legend-swatch-", 0) == 0) {
        keys.push_back(rect->name.substr(14));
      }
    }
    return keys;
  };
  // A legend entry's text, empty when there is none.
  auto text = [](const ChartPage& page, const std::string& name) {
    const TextShape* found = FindText(page, name);
    return found != nullptr ? found->text : std::string();
  };
  ChartOptions english;
  english.language = Language::kEnglish;
  const YearTable polar = chart_test::PolarYear();
  const std::vector<std::string> polarKeys = {"evening",
                                              "evening-night",
                                              "midnight-sun",
                                              "polar-night",
                                              "polar-night-evening",
                                              "polar-night-evening-night",
                                              "twilight-all-night",
                                              "twilight-all-night-evening"};
  EXPECT_EQ(swatches(BuildChartPage(polar, ChartOptions{})), polarKeys);
  const ChartPage en = BuildChartPage(polar, english);
  EXPECT_EQ(swatches(en), polarKeys);
  EXPECT_EQ(text(en, "legend-polar-night-evening-night"),
            "polar night, planet above the horizon, Sun below \u221218\u00b0");
  EXPECT_EQ(text(BuildChartPage(polar, ChartOptions{}), "legend-twilight-all-night-evening"),
            "crepuscul toată noaptea, planeta deasupra orizontului");
  // Its swatch lays the shade over the band, as the plot does.
  std::vector<Rgba> layers;
  ASSERT_NE(FindText(en, "legend-polar-night-evening"), nullptr);
  for (const Shape& shape : en.shapes) {
    const auto* rect = std::get_if<RectShape>(&shape);
    if (rect != nullptr && rect->group == "legend" && rect->fill &&
        std::fabs(rect->top - (FindText(en, "legend-polar-night-evening")->at.y -
                               0.36 * FindText(en, "legend-polar-night-evening")->sizePt - 3.5)) <
            1) {
      layers.push_back(*rect->fill);
    }
  }
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].blue, FindPath(en, "band-polar-night")->fill->blue);
  EXPECT_EQ(layers[1].blue, FindPath(en, "shade-evening")->fill->blue);

  // The Moon's shades over the polar night, and the minimum altitude in their words.
  YearTable moonlit = polar;
  moonlit.request.observing.moon = true;
  moonlit.request.observing.minAltitudeDeg = 10;
  for (DayRow& row : moonlit.days) {
    row.observing.planetAbove = row[Curve::kPlanetRise];
    row.observing.planetBelow = row[Curve::kPlanetSet];
    row.observing.moonrise.zoneHours = 20;
    row.observing.moonset.zoneHours = 2;
  }
  const ChartPage moon = BuildChartPage(moonlit, english);
  EXPECT_EQ(text(moon, "legend-polar-night-moonlit"),
            "polar night, planet at least 10\u00b0 up, Sun below \u221218\u00b0, Moon above the "
            "horizon");
  EXPECT_EQ(text(moon, "legend-polar-night-evening-night"),
            "polar night, planet at least 10\u00b0 up, Sun below \u221218\u00b0, no Moon");

  // A middle latitude shows no band; where the night covers the whole shade, the plain
  // shade is not named.
  const std::vector<std::string> plainKeys = {"evening", "evening-night"};
  EXPECT_EQ(swatches(BuildChartPage(chart_test::SmoothYear(2, 10, -0.03), ChartOptions{})),
            plainKeys);
  YearTable allNight = chart_test::SmoothYear(5, 14, 0);
  for (DayRow& row : allNight.days) {
    row[Curve::kPlanetRise] = {std::nullopt, AllDay::kAbove};
    row[Curve::kPlanetSet] = {std::nullopt, AllDay::kAbove};
    row[Curve::kTwilightEnd] = row[Curve::kSunset];
    row[Curve::kTwilightBegin] = row[Curve::kSunrise];
  }
  EXPECT_EQ(swatches(BuildChartPage(allNight, ChartOptions{})),
            std::vector<std::string>{"evening-night"});
}

// The caption follows the legend closely on every page, however long the legend: the
// plot takes the room left, no blank band between them and no overlap.
TEST(ChartLayout, CaptionJustBelowTheLegendOnEveryPage) {
  YearTable observer = ObserverYear();
  observer.request.timeZoneName = "Europe/Bucharest";
  std::vector<Phenomenon> phenomena;
  for (int i = 0; i < 9; ++i) {
    Phenomenon p;
    p.kind = i % 2 == 0 ? PhenomenonKind::kOpposition : PhenomenonKind::kStationaryDirect;
    p.body = Planet::kSaturn;
    p.utJD = 2448988.5 + 30 * i + 10;  // 1993, a month apart
    phenomena.push_back(p);
  }
  const std::vector<std::pair<YearTable, std::vector<Phenomenon>>> years = {
      {chart_test::SmoothYear(2, 10, -0.03), {}},
      {chart_test::PolarYear(), {}},
      {observer, phenomena}};
  for (const auto& [table, listed] : years) {
    for (PageSize size : {PageSize::kA4, PageSize::kA5, PageSize::kA3, PageSize::kLetter,
                          PageSize::kLegal, PageSize::kNarrowScreen}) {
      for (Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
        if (size == PageSize::kNarrowScreen && orientation == Orientation::kLandscape) continue;
        ChartOptions options;
        options.page = size;
        options.orientation = orientation;
        const ChartPage page = BuildChartPage(table, options, listed);
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(size) << ", orientation "
                                        << static_cast<int>(orientation) << ", latitude "
                                        << table.request.latitudeDeg);
        double legendBottom = 0;
        for (const TextShape& text : TextsOfGroup(page, "legend")) {
          legendBottom = std::max(legendBottom, EstimatedPageTextBox(text).bottom);
        }
        double captionTop = page.heightPt;
        for (const TextShape& text : TextsOfGroup(page, "caption")) {
          captionTop = std::min(captionTop, EstimatedPageTextBox(text).top);
        }
        const double shortSide = std::min(page.widthPt, page.heightPt);
        const double scale = size == PageSize::kNarrowScreen ? 1 : shortSide / 595.3;
        EXPECT_GT(captionTop - legendBottom, 6 * scale);
        EXPECT_LT(captionTop - legendBottom, 20 * scale);
        EXPECT_LT(FindText(page, "caption-program")->at.y, page.heightPt);
      }
    }
  }
}

}  // namespace
}  // namespace planetvis
