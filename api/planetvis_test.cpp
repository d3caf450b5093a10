// The library against the program: the same tables, events and charts as its options
// give, and the instants of its events.

#include "planetvis/planetvis.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"

namespace {

namespace api = planetvis::api;
using planetvis::e2e::RunPlanetvis;
using planetvis::e2e::RunResult;

// The program's standard output for `arguments`; the run must succeed.
std::string ProgramOutput(const std::vector<std::string>& arguments) {
  // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
  // void. On failure the program's error text is shown and the output is still compared.
  const RunResult run = RunPlanetvis(arguments, "");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  return run.out;
}

// One request written twice, as a query for the library and as options for the program. Both must
// say the same, or the comparison fails for a reason that is not the library's.
struct TableCase {
  const char* name;
  api::YearQuery query;
  api::TableFormat format;
  std::vector<std::string> arguments;
};

// Leaves the method unset and the observer at its defaults, so a case states only what differs.
api::YearQuery Query(int year, api::Planet planet, api::Place place) {
  api::YearQuery query;
  query.year = year;
  query.planet = planet;
  query.place = std::move(place);
  return query;
}

std::vector<TableCase> TableCases() {
  std::vector<TableCase> cases;
  cases.push_back({"precise Venus, fixed zone",
                   Query(1993, api::Planet::kVenus, {44.4139, 26.0963, 2, ""}),
                   api::TableFormat::kHours,
                   {"--year", "1993", "--planet", "venus", "--latitude", "44.4139", "--longitude",
                    "26.0963", "--zone", "2"}});
  // The classic method has to be named on both sides: for 1993 an unset method would mean the
  // precise one.
  api::YearQuery classic = Query(1993, api::Planet::kMars, {-33.87, 151.21, 10, ""});
  classic.method = api::Method::kClassic;
  cases.push_back({"classic Mars, south",
                   classic,
                   api::TableFormat::kClock,
                   {"--year", "1993", "--planet", "mars", "--latitude", "-33.87", "--longitude",
                    "151.21", "--zone", "10", "--method", "classic", "--table-format", "clock"}});
  api::YearQuery observer =
      Query(2024, api::Planet::kSaturn, {40.71, -74.01, 0, "America/New_York"});
  // All of the observer's fields at once: altitude 10 degrees, nautical twilight, the Moon and the
  // transit, each with its option below.
  observer.observer = {10.0, api::Twilight::kNautical, true, true};
  cases.push_back({"named zone with the observer's events",
                   observer,
                   api::TableFormat::kIso,
                   {"--year", "2024", "--planet", "saturn", "--latitude", "40.71", "--longitude",
                    "-74.01", "--timezone", "America/New_York", "--min-altitude", "10",
                    "--twilight", "nautical", "--moon", "--transit", "--table-format", "iso"}});
  // At this latitude the Sun stays up for weeks in summer and down in winter, so days without an
  // event, above and below, pass through the conversions.
  api::YearQuery polar = Query(2024, api::Planet::kMercury, {69.65, 18.96, 0, "Europe/Oslo"});
  cases.push_back({"polar days, named zone",
                   polar,
                   api::TableFormat::kHours,
                   {"--year", "2024", "--planet", "mercury", "--latitude", "69.65", "--longitude",
                    "18.96", "--timezone", "Europe/Oslo"}});
  return cases;
}

// The library's table goes to plain values and back before it is written, so equal bytes also show
// that the round trip loses nothing the CSV prints.
TEST(LibraryTest, TablesAreTheProgramsByteForByte) {
  for (TableCase& c : TableCases()) {
    SCOPED_TRACE(c.name);
    const api::YearTable table = api::ComputeYear(c.query);
    std::vector<std::string> arguments = c.arguments;
    // Sends the table to standard output, which is what ProgramOutput returns.
    arguments.insert(arguments.end(), {"--table", "-"});
    EXPECT_EQ(api::TableCsv(table, c.format), ProgramOutput(arguments));
  }
}

TEST(LibraryTest, EventsAreTheProgramsByteForByte) {
  const api::Place bucharest{44.4139, 26.0963, 0, "Europe/Bucharest"};
  // An empty list of planets corresponds to "--planet all", and the last argument to "--moon".
  const std::vector<api::Phenomenon> events = api::Phenomena(2025, bucharest, {}, true);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(
      api::PhenomenaCsv(events),
      ProgramOutput({"--year", "2025", "--planet", "all", "--latitude", "44.4139", "--longitude",
                     "26.0963", "--timezone", "Europe/Bucharest", "--moon", "--events", "-"}));
  EXPECT_EQ(events.front().offsetHours, 2);  // winter time
  EXPECT_FALSE(api::Phenomena(2025, bucharest, {api::Planet::kMars}).empty());
}

TEST(LibraryTest, ChartIsTheProgramsSvg) {
  const api::YearTable table =
      api::ComputeYear(Query(2024, api::Planet::kJupiter, {44.4139, 26.0963, 2, ""}));
  api::ChartOptions options;
  // The library's default is Romanian, so English is set here to match "--lang en".
  options.language = api::Language::kEnglish;
  const RunResult run =
      RunPlanetvis({"--year", "2024", "--planet", "jupiter", "--latitude", "44.4139", "--longitude",
                    "26.0963", "--zone", "2", "--lang", "en", "--chart", "c.svg"},
                   "");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(api::Chart(table, api::ChartFormat::kSvg, options),
            planetvis::e2e::ReadFile(run.File("c.svg")));
  // For PDF only the signature at the start of the file is checked.
  EXPECT_EQ(api::Chart(table, api::ChartFormat::kPdf).substr(0, 5), "%PDF-");
  // Five dots per inch is below the 36 allowed.
  options.dotsPerInch = 5;
  EXPECT_THROW(api::Chart(table, api::ChartFormat::kPng, options), std::invalid_argument);
}

// An event's instant is its clock time less the offset in force, on either side of a
// change of the clocks.
TEST(LibraryTest, InstantsFollowTheOffsetInForce) {
  const api::YearTable table =
      api::ComputeYear(Query(2024, api::Planet::kVenus, {40.71, -74.01, 0, "America/New_York"}));
  ASSERT_EQ(table.days.size(), 366u);
  EXPECT_EQ(table.query.method, api::Method::kPrecise);
  const api::Day& january = table.days[0];
  // In a leap year 182 days precede 1 July, so index 182 is that day, well inside summer time.
  const api::Day& july = table.days[182];
  EXPECT_EQ(january.offsetHours, -5);
  EXPECT_EQ(july.offsetHours, -4);
  // 1 January 2024, 0 h UT: JD 2460310.5.
  const api::Time rise = *january.sunrise.time;
  // Subtracting an offset of -5 adds 5 hours. The tolerance, 1e-9 day, is about 0.1 millisecond
  // and only some two steps of a double of this size.
  EXPECT_NEAR(rise.utJD, 2460310.5 + (rise.clockHours + 5) / 24, 1e-9);
  EXPECT_NEAR(rise.clockHours, 7.3, 0.1);  // about 07:20 EST
  EXPECT_EQ(july.sunrise.time->offsetHours, -4);
  // January and February have 60 days in 2024, so index 60 is 1 March and 69 is the 10th.
  EXPECT_TRUE(table.days[69].endOffsetHours.has_value());  // 10 March, the change
}

// The query is reused, and each step first restores what the previous one spoiled, so that a
// single value is at fault each time.
TEST(LibraryTest, RefusesWhatCannotBeComputed) {
  api::YearQuery query = Query(2024, api::Planet::kVenus, {95, 0, 0, ""});
  EXPECT_THROW(api::ComputeYear(query), std::invalid_argument);
  query.place = {45, 0, 0, "Nowhere/Atlantis"};
  EXPECT_THROW(api::ComputeYear(query), std::invalid_argument);
  // Valid place and year again; what is refused now is the Moon asked of the classic method.
  query.place = {45, 0, 0, ""};
  query.method = api::Method::kClassic;
  query.observer.moon = true;
  EXPECT_THROW(api::ComputeYear(query), std::invalid_argument);
  query.observer = {};
  query.method = api::Method::kPrecise;
  // The same year is refused with the precise method named and accepted further down with the
  // method unset.
  query.year = 500;
  EXPECT_THROW(api::ComputeYear(query), std::invalid_argument);
  EXPECT_THROW(api::Phenomena(500, query.place), std::invalid_argument);
  // Outside the precise method's years, the classic method unasked.
  query.method.reset();
  // Also checks that the method chosen is written back into the table's query.
  EXPECT_EQ(api::ComputeYear(query).query.method, api::Method::kClassic);
}

}  // namespace
