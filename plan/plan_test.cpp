#include "plan/plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/bucharest_request.h"
#include "tests/support/failure_text.h"

namespace planetvis {
namespace {

// Outside the dialogue the precise method is the default: the observer's events need no
// method named.
TEST(RunPlan, TheObserversEventsByTheDefaultMethod) {
  ChartRequest request = BucharestRequest();
  request.observing.moon = true;
  request.observing.minAltitudeDeg = 5;
  const auto plan = PlanRun(request);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->jobs.front().method, Method::kPrecise);
  EXPECT_TRUE(plan->jobs.front().year.observing.moon);
  EXPECT_EQ(plan->jobs.front().year.observing.minAltitudeDeg, 5.0);
}

// A run planned once: each job carries all its outputs need, the method is chosen once,
// the events file planned with the zone's days; the events alone plan no chart.
TEST(RunPlan, ARunPlannedOnce) {
  ChartRequest request = BucharestRequest();
  request.year = 900;
  request.timeZoneName = "Europe/Bucharest";
  request.zoneHours.reset();
  auto plan = PlanRun(request);
  ASSERT_TRUE(plan) << plan.error();
  ASSERT_EQ(plan->jobs.size(), 2u);
  EXPECT_EQ(plan->jobs[1].paths.image, "mars-900.png");  // no output asked: the screen
  EXPECT_EQ(plan->jobs[1].year.wallDays.size(), 366u);
  EXPECT_EQ(plan->jobs[1].method, Method::kLowPrecision);
  EXPECT_EQ(plan->methodNote, "the year 900 is outside 1000 to 3000: the classic method is used");
  EXPECT_FALSE(plan->events);

  request = BucharestRequest();
  request.timeZoneName = "Europe/Bucharest";
  request.zoneHours.reset();
  request.events = "events-{year}.ics";
  request.observing.moon = true;
  request.chart.language = Language::kEnglish;
  plan = PlanRun(request);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_TRUE(plan->jobs.empty());
  EXPECT_EQ(plan->methodNote, "");
  ASSERT_TRUE(plan->events);
  const EventsJob& events = *plan->events;
  EXPECT_EQ(events.path, "events-1993.ics");
  EXPECT_EQ(events.planets, (std::vector<Planet>{Planet::kVenus, Planet::kMars}));
  EXPECT_EQ(events.year.year, 1993);
  EXPECT_EQ(events.year.timeZoneName, "Europe/Bucharest");
  EXPECT_EQ(events.year.wallDays.size(), 365u);
  EXPECT_TRUE(events.moonPhases);
  EXPECT_EQ(events.language, Language::kEnglish);

  request = BucharestRequest();
  request.outputs = {"{planet}.png", "{planet}.png", ""};
  EXPECT_EQ(FailureText(PlanRun(request)), "--output and --table name the same file");
  request = BucharestRequest();
  request.timeZoneName = "Nowhere/City";
  EXPECT_EQ(FailureText(PlanRun(request)).rfind("--timezone: ", 0), 0u);
}

// The run's own files named once, {year} and {place} filled in, and planned as named.
TEST(RunPlan, TheRunsOwnFilesNamedOnce) {
  ChartRequest request = BucharestRequest();
  request.placeName = "Cluj-Napoca";
  request.sheet = Sheet::kOverview;
  request.outputs.chart = "{place}-{year}.svg";
  request.yearbook = "book-{year}.pdf";
  request.events = "-";
  const RunFiles files = RunFilesOf(request);
  EXPECT_EQ(files.overview, "Cluj-Napoca-1993.svg");
  EXPECT_EQ(files.yearbook, "book-1993.pdf");
  EXPECT_EQ(files.events, "-");
  const auto plan = PlanRun(request);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->overviewPath, files.overview);
  EXPECT_EQ(plan->yearbookPath, files.yearbook);
  EXPECT_EQ(plan->events->path, "-");
  EXPECT_EQ(plan->jobs.size(), 2u);
  EXPECT_EQ(plan->jobs[0].paths.chart, "");  // the overview is no chart of a planet
  request.sheet = Sheet::kPlanet;
  EXPECT_EQ(RunFilesOf(request).overview, "");
}

// Every output's name is checked once it is known and before any work: {place} with no
// place for any output, a name a manifest could not list, a name longer than a file
// system takes.
TEST(RunPlan, NamesTheOutputsCannotTakeAreRefused) {
  struct Case {
    void (*change)(ChartRequest&);
    std::string message;
  };
  const Case cases[] = {
      {[](ChartRequest& r) { r.events = "{place}.ics"; },
       "--events {place}.ics: {place} needs --places or --city"},
      {[](ChartRequest& r) { r.yearbook = "{place}.pdf"; },
       "--yearbook {place}.pdf: {place} needs --places or --city"},
      {[](ChartRequest& r) {
         r.sheet = Sheet::kOverview;
         r.outputs.chart = "{place}-{year}.svg";
       },
       "--chart {place}-{year}.svg: {place} needs --places or --city"},
      {[](ChartRequest& r) { r.outputs.table = "{planet}\t.csv"; },
       "--table \"venus\\t.csv\": the name holds a control character"},
      {[](ChartRequest& r) { r.outputs.table = "{planet}\n.csv"; },
       "--table \"venus\\x0a.csv\": the name holds a control character"},
      {[](ChartRequest& r) { r.outputs.chart = "{planet}" + std::string(250, 'x') + ".svg"; },
       "a file name of 259 bytes, more than 255"},
  };
  for (const Case& c : cases) {
    ChartRequest request = BucharestRequest();
    c.change(request);
    const std::string failure = FailureText(PlanRun(request));
    EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
  }
  // A place's name makes every name it is put in: --city's.
  ChartRequest named = BucharestRequest();
  named.placeName = "Cluj-Napoca";
  named.events = "{place}-{year}.ics";
  const auto plan = PlanRun(named);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->events->path, "Cluj-Napoca-1993.ics");
}

}  // namespace
}  // namespace planetvis
