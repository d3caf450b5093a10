#include "request/request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/bucharest_request.h"
#include "tests/support/failure_text.h"

namespace planetvis {
namespace {

TEST(ChartRequest, LongitudeKeepsTheUnitItWasGivenIn) {
  // Hours as typed reach the year unchanged: 0.0023 and 0.015 are among the hours that
  // come back from degrees a bit away from themselves.
  for (const double hours : {1.7397541, 0.0023, 0.015, -11.9999999}) {
    EXPECT_EQ(Longitude::FromHours(hours).Hours(), hours);
  }
  ASSERT_NE(0.0023 * 15.0 / 15.0, 0.0023);
  EXPECT_EQ(Longitude::FromDegrees(26.0963115).Hours(), 26.0963115 / 15);
  EXPECT_EQ(Longitude::FromHours(1.5).Degrees(), 22.5);
  // Degrees reach the precise method unchanged, not through hours: 31.898 is one of the
  // degrees that hours bring back a bit away from themselves.
  EXPECT_EQ(Longitude::FromDegrees(31.898).Degrees(), 31.898);
  ASSERT_NE(31.898 / 15 * 15, 31.898);
}

// The screen asked: hatching or not, the hatch's colour, the colours' list.
ScreenRequest Screen(std::optional<bool> hatching, std::optional<std::int16_t> hatchColour,
                     std::vector<std::int16_t> colours) {
  ScreenRequest screen;
  screen.hatching = hatching;
  screen.hatchColour = hatchColour;
  screen.colours = std::move(colours);
  return screen;
}

TEST(ChartRequest, HatchingChoosesHowTheColoursAreRead) {
  struct Case {
    ScreenRequest screen;
    std::vector<std::int16_t> expected;  // frame, Sun, twilight, planet, hatch
  };
  const std::vector<Case> cases = {
      {Screen({}, {}, {}), {15, 15, 11, 15, 14}},
      {Screen(true, 3, {7, 2}), {7, 7, 2, 7, 3}},
      {Screen(false, {}, {}), {15, 14, 11, 12, 14}},
      {Screen(false, {}, {1, 2, 3, 4}), {1, 2, 3, 4, 14}},
  };
  for (const Case& c : cases) {
    const Expected<ScreenStyle> style = ScreenStyleOf(c.screen);
    ASSERT_TRUE(style) << style.error();
    EXPECT_EQ(
        (std::vector<std::int16_t>{style->frameColour, style->sunColour, style->twilightColour,
                                   style->planetColour, style->hatchColour}),
        c.expected);
  }
  EXPECT_EQ(FailureText(ScreenStyleOf({true, {}, {1, 2, 3, 4}, {}, {}})).rfind("--colours: with "),
            0u);
  EXPECT_EQ(FailureText(ScreenStyleOf({false, {}, {1, 2}, {}, {}})),
            "--colours: without hatching give FRAME,SUN,TWILIGHT,PLANET");
}

TEST(ChartRequest, OneJobAPlanetWithItsNames) {
  ChartRequest request = BucharestRequest();
  request.outputs = {"{planet}-{year}.png", "", "charts/{planet}.svg"};
  request.tableFormat = TableFormat::kClock;
  request.placeName = "Bucuresti";
  const Expected<std::vector<ChartJob>> jobs = PlanJobs(request, Method::kPrecise);
  ASSERT_TRUE(jobs) << jobs.error();
  ASSERT_EQ(jobs->size(), 2u);
  EXPECT_EQ((*jobs)[1].year.planet, Planet::kMars);
  // Each job carries its method and its files' forms, the place's name in the title.
  EXPECT_EQ((*jobs)[1].method, Method::kPrecise);
  EXPECT_EQ((*jobs)[1].formats.table, TableFormat::kClock);
  EXPECT_EQ((*jobs)[1].formats.chart.placeName, "Bucuresti");
  // A name of the chart's language goes before it, --place-name before both.
  request.placeNames = {{Language::kRomanian, "București"}, {Language::kEnglish, "Bucharest"}};
  EXPECT_EQ(PlanJobs(request, Method::kPrecise)->front().formats.chart.placeName, "București");
  request.chart.language = Language::kEnglish;
  EXPECT_EQ(PlanJobs(request, Method::kPrecise)->front().formats.chart.placeName, "Bucharest");
  request.chart.placeName = "Bukarest";
  EXPECT_EQ(PlanJobs(request, Method::kPrecise)->front().formats.chart.placeName, "Bukarest");
  EXPECT_EQ((*jobs)[1].year.longitude.unit, Longitude::Unit::kDegrees);
  EXPECT_EQ((*jobs)[1].year.longitude.Degrees(), 26.0963115);
  EXPECT_EQ((*jobs)[0].paths.image, "venus-1993.png");
  EXPECT_EQ((*jobs)[1].paths.chart, "charts/mars.svg");
  EXPECT_EQ((*jobs)[1].paths.table, "");
}

// Outside the dialogue: the precise method for its years, the classic one for others with
// a line that says so.
TEST(ChartRequest, DefaultMethodFollowsThePreciseYears) {
  struct Case {
    int year;
    Method method;
    const char* note;
  };
  for (const Case& c : {Case{999, Method::kLowPrecision,
                             "the year 999 is outside 1000 to 3000: the classic method is used"},
                        Case{1000, Method::kPrecise, ""}, Case{3000, Method::kPrecise, ""},
                        Case{3001, Method::kLowPrecision,
                             "the year 3001 is outside 1000 to 3000: the classic method is used"},
                        Case{-32768, Method::kLowPrecision,
                             "the year -32768 is outside 1000 to 3000: the classic method is "
                             "used"}}) {
    SCOPED_TRACE(c.year);
    ChartRequest request = BucharestRequest();
    request.year = static_cast<std::int16_t>(c.year);
    const ChosenMethod chosen = MethodOutsideDialogue(request);
    EXPECT_EQ(chosen.method, c.method);
    EXPECT_EQ(chosen.note, c.note);
    // The method asked for stands, said nowhere.
    for (const Method asked : {Method::kPrecise, Method::kLowPrecision}) {
      request.method = asked;
      EXPECT_EQ(MethodOutsideDialogue(request).method, asked);
      EXPECT_EQ(MethodOutsideDialogue(request).note, "");
    }
  }
  // A request that names no method computes by the classic one, the dialogue's.
  EXPECT_EQ(MethodOf(ChartRequest{}), Method::kLowPrecision);
}

TEST(ChartRequest, WhatThePlannerRefuses) {
  struct Case {
    void (*change)(ChartRequest&);
    const char* message;
  };
  const Case cases[] = {
      {[](ChartRequest& r) { r = {}; },
       "missing options: --year, --planet, --latitude, --longitude, --zone or --timezone"},
      {[](ChartRequest& r) { r.longitude.reset(); }, "missing options: --longitude"},
      {[](ChartRequest& r) {
         r.screen.colours = {1, 2, 3, 4};
       },
       "--colours: with hatching"},
      {[](ChartRequest& r) {
         r.method = Method::kPrecise;
         r.year = 999;
       },
       "--method precise: the year 999 is outside 1000 to 3000"},
      {[](ChartRequest& r) { r.window = true; }, "--window shows one chart: give one planet"},
      // The classic method has none of the observer's events, asked for or taken for a
      // year the precise one does not cover.
      {[](ChartRequest& r) {
         r.method = Method::kLowPrecision;
         r.observing.minAltitudeDeg = 0;
       },
       "--min-altitude needs --method precise"},
      {[](ChartRequest& r) {
         r.method = Method::kLowPrecision;
         r.observing.twilight = TwilightDepth::kCivil;
       },
       "--twilight needs --method precise"},
      {[](ChartRequest& r) {
         r.method = Method::kLowPrecision;
         r.observing.moon = true;
       },
       "--moon needs --method precise"},
      {[](ChartRequest& r) {
         r.year = 900;
         r.observing.transit = true;
       },
       "--transit needs --method precise, for the years 1000 to 3000"},
      {[](ChartRequest& r) { r.outputs.table = std::string(1, '-'); },
       "--table -: several planets cannot share standard output"},
      {[](ChartRequest& r) { r.outputs.chart = "a.pdf"; },
       "--chart a.pdf: several planets need {planet} in the file name"},
  };
  for (const Case& c : cases) {
    ChartRequest request = BucharestRequest();
    c.change(request);
    const Method method = MethodOutsideDialogue(request).method;
    EXPECT_EQ(FailureText(PlanJobs(request, method)).rfind(c.message, 0), 0u) << c.message;
  }
}

}  // namespace
}  // namespace planetvis
