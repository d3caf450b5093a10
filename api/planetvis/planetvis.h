#pragma once
// planetvis as a library: a planet's year at a place (sunrise and sunset, twilight, the
// planet's rising and setting, and what an observer asks beyond them), the planets'
// phenomena, the Moon, the year's table as CSV and its chart for print as SVG, PDF or PNG.
// Plain values in and out; a value that cannot be computed throws std::invalid_argument
// with a one-line message, a chart that cannot be drawn std::runtime_error.
//
//   planetvis::api::YearQuery query;
//   query.year = 2024;
//   query.planet = planetvis::api::Planet::kVenus;
//   query.place = {44.4139, 26.0963, 2.0, ""};
//   const planetvis::api::YearTable table = planetvis::api::ComputeYear(query);
//   std::string csv = planetvis::api::TableCsv(table);
//
// Build with `pkg-config --cflags --libs planetvis` (C++20).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace planetvis::api {

// The library's version, "1.0.0"; the soname's number is the major one.
const char* Version();

// The planets, numbered Mercury 1 to Neptune 7.
enum class Planet : std::int8_t {
  kMercury = 1,
  kVenus,
  kMars,
  kJupiter,
  kSaturn,
  kUranus,
  kNeptune
};

enum class Method : std::int8_t {
  kClassic,  // the program's own low-precision method, any year
  kPrecise,  // a modern ephemeris, times to the second, the years 1000 to 3000
};

// The Sun's depth below the horizon at the twilight's end: 6, 12 or 18 degrees.
enum class Twilight : std::int8_t { kCivil, kNautical, kAstronomical };

// A place and its clock: a fixed zone, or a named one of the system's tz database.
struct Place {
  double latitudeDeg = 0;   // north positive, -90 to 90
  double longitudeDeg = 0;  // east positive, -180 to 180
  double zoneHours = 0;     // zone time minus UT, -12 to 14; unused with timeZone
  std::string timeZone;     // IANA name ("Europe/Bucharest"); empty: the fixed zone
};

// What the observer asks beyond the six events; the precise method's only.
struct Observer {
  std::optional<double> minAltitudeDeg;  // the planet observable from this altitude up, 0 to 60
  Twilight twilight = Twilight::kAstronomical;
  bool moon = false;     // moonrise, moonset, the illuminated fraction, the phases
  bool transit = false;  // the planet's upper meridian transit
};

// A year to compute.
struct YearQuery {
  int year = 2000;               // astronomical numbering, -32768 to 32767
  std::optional<Planet> planet;  // none: the Sun and the twilight alone
  Place place;
  // Unset: the precise method for 1000 to 3000, the classic one for other years.
  std::optional<Method> method;
  Observer observer;
  int threads = 1;  // the precise method's work shared among up to this many threads
};

// One event of one day: its instant, and its time as the zone's clock showed it.
struct Time {
  double utJD = 0;         // the instant, UT Julian date
  double clockHours = 0;   // zone clock time of the day, 0 to 24 hours
  double offsetHours = 0;  // the zone's offset in force then, hours ahead of UT
};

// Where a body spent a day without the event.
enum class AllDay : std::int8_t { kAbove, kBelow };

struct Event {
  std::optional<Time> time;        // empty: no event that day
  AllDay allDay = AllDay::kBelow;  // without an event: above or below all day
};

// One day of the year, its events in the zone's clock time of that day.
struct Day {
  int year = 0;
  int month = 1;  // 1 to 12, in the program's calendar (Julian before 15 October 1582)
  int day = 1;
  double offsetHours = 0;                // the zone's offset at 00:00
  std::optional<double> endOffsetHours;  // a day the clocks change: the offset at its end
  Event sunrise, sunset;                 // the Sun's centre 50' below the horizon
  Event twilightBegin, twilightEnd;      // morning's beginning, evening's end
  Event planetRise, planetSet;           // the planet's centre 34' below the horizon
  Event planetAbove, planetBelow;        // with a minimum altitude: up through it, down
  Event planetTransit;                   // with transit asked
  std::optional<double> transitAltitudeDeg;
  Event moonrise, moonset;                // with the Moon asked: its upper limb at the horizon
  std::optional<double> moonIlluminated;  // 0 to 1, at 00:00
  std::optional<double> elongationDeg;    // the planet from the Sun at 00:00, east positive
  std::optional<double> magnitude;        // its visual magnitude then
};

enum class MoonPhaseKind : std::int8_t { kNewMoon, kFirstQuarter, kFullMoon, kLastQuarter };

struct MoonPhase {
  MoonPhaseKind kind = MoonPhaseKind::kNewMoon;
  int dayIndex = 0;  // the day's row, 0 on 1 January
  Time time;
};

// A year's table: one day a row, 1 January first; with the Moon, its phases.
struct YearTable {
  YearQuery query;  // as asked, its method filled in
  std::vector<Day> days;
  std::vector<MoonPhase> moonPhases;
};

// The year of `query`. Throws std::invalid_argument for a value out of range, a year
// outside the precise method's, the observer's events asked of the classic method or a
// time zone the system's database does not have.
YearTable ComputeYear(const YearQuery& query);

enum class TableFormat : std::int8_t {
  kHours,  // decimal zone hours, six decimals
  kClock,  // HH:MM
  kIso,    // ISO 8601 date-time with its offset
};

// The table as the program's CSV (--table): a header line, one row a day.
std::string TableCsv(const YearTable& table, TableFormat format = TableFormat::kHours);

// A phenomenon of the year, by the precise ephemeris.
struct Phenomenon {
  double utJD = 0;
  double offsetHours = 0;           // the zone's offset at the instant
  int planet = 0;                   // 1 Mercury .. 7 Neptune; 0 the Moon (a phase)
  std::string kind;                 // "opposition", "greatest-elongation-east", "full-moon", ...
  double elongationDeg = 0;         // from the Sun, east positive
  std::optional<double> magnitude;  // none for a phase of the Moon
  int otherPlanet = 0;              // a conjunction of two planets: the other, else 0
  double separationDeg = 0;         // and how far north of it the first stands
};

// The phenomena of `planets` (all seven when empty) in `year` from 0 h of the place's
// zone on 1 January, with the Moon's phases when `moonPhases`, in the order of time.
// Throws std::invalid_argument outside the years 1000 to 3000.
std::vector<Phenomenon> Phenomena(int year, const Place& place,
                                  const std::vector<Planet>& planets = {}, bool moonPhases = false);

// The phenomena as the program's events CSV (--events).
std::string PhenomenaCsv(const std::vector<Phenomenon>& phenomena);

enum class ChartFormat : std::int8_t { kSvg, kPdf, kPng };
enum class PageSize : std::int8_t { kA4, kA5, kLetter, kA3, kLegal };
enum class Language : std::int8_t { kRomanian, kEnglish };

struct ChartOptions {
  PageSize page = PageSize::kA4;
  bool landscape = false;
  int dotsPerInch = 300;  // PNG only, 36 to 1200
  Language language = Language::kRomanian;
  bool screenTheme = false;  // the screen's colours on black in place of ink on white
  std::string placeName;     // in the title and the caption; empty: none
};

// The chart for print of `table` as the file's bytes, the program's --chart; by the
// precise method with its planet's phenomena marked.
std::string Chart(const YearTable& table, ChartFormat format, const ChartOptions& options = {});

}  // namespace planetvis::api
