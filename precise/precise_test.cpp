#include "precise/precise.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/csv.h"
#include "tests/support/csv_fields.h"
#include "tests/support/iso_instant.h"
#include "timescales/real.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

// ---- Reference times from PyEphem (precise/reference, see its README) ----

struct Place {
  double latitudeDeg, longitudeDeg, zoneHours;
};

YearRequest RequestAt(const Place& place, int year, std::optional<Planet> planet) {
  YearRequest request;
  request.year = static_cast<std::int16_t>(year);
  request.planet = planet;
  request.latitudeDeg = place.latitudeDeg;
  request.longitude = Longitude::FromDegrees(place.longitudeDeg);
  request.zoneHours = place.zoneHours;
  return request;
}

// One reference row: a body's first rising and setting of one zone day, each either a
// zone time or the state "above"/"below".
struct ReferenceDay {
  std::string place, body;
  int year, month, day;
  std::string rise, set;
};

std::string ReferenceDir() {
  const char* source = std::getenv("PLANETVIS_SOURCE_DIR");
  return std::string(source ? source : ".") + "/precise/reference/";
}

std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return CsvFieldsAfterHeader(in);
}

// Differences of one event kind against the reference, minutes.
struct Differences {
  int count = 0;
  double max = 0;
  double sumSquares = 0;
  int disagreements = 0;  // event on one side only, or another all-day state

  std::string worst;          // where the largest difference is
  std::vector<double> sizes;  // every |difference|, for the percentile

  void Add(double minutes, const std::string& where) {
    ++count;
    sizes.push_back(std::abs(minutes));
    if (std::abs(minutes) > max) worst = where;
    max = std::max(max, std::abs(minutes));
    sumSquares += minutes * minutes;
  }
  double Rms() const { return count ? std::sqrt(sumSquares / count) : 0; }
  // The size that 99% of the differences stay within.
  double Percentile99() const {
    if (sizes.empty()) return 0;
    std::vector<double> sorted = sizes;
    const auto k =
        static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size()))) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
    return sorted[k];
  }
};

// Compares one computed event with its reference field; a time that falls within the
// tolerance of midnight may sit on the neighbouring day on the other side.
void Compare(const DayEvent& event, const std::string& reference, double toleranceMinutes,
             Differences& d, Differences& perBody, const std::string& where) {
  const bool referenceHappens = reference != "above" && reference != "below";
  auto nearMidnight = [&](double hours) {
    return hours * 60 < toleranceMinutes || (24 - hours) * 60 < toleranceMinutes;
  };
  if (event.Happens() && referenceHappens) {
    const double minutes = (*event.zoneHours - std::stod(reference)) * 60;
    d.Add(minutes, where);
    perBody.Add(minutes, where);
    EXPECT_LE(std::abs(minutes), toleranceMinutes) << where;
  } else if (event.Happens() != referenceHappens) {
    const double hours = event.Happens() ? *event.zoneHours : std::stod(reference);
    if (!nearMidnight(hours)) {
      ++d.disagreements;
      ADD_FAILURE() << where << ": computed "
                    << (event.Happens() ? std::to_string(*event.zoneHours) : "no event")
                    << ", reference " << reference;
    }
  } else {
    const std::string state = event.allDay == AllDay::kAbove ? "above" : "below";
    if (state != reference) {
      ++d.disagreements;
      ADD_FAILURE() << where << ": computed " << state << ", reference " << reference;
    }
  }
}

// A rising and a setting less than this apart (hours) graze the altitude; their times
// are compared to kGrazingMinutes.
constexpr double kGrazingHours = 0.5;
constexpr double kGrazingMinutes = 2.0;

TEST(PreciseYear, AgreesWithPyEphem) {
  std::map<std::string, Place> places;
  for (const auto& f : ReadCsv(ReferenceDir() + "places.csv")) {
    places[f[0]] = {std::stod(f[1]), std::stod(f[2]), std::stod(f[3])};
  }
  // Reference rows by place and year, then by body.
  std::map<std::pair<std::string, int>, std::map<std::string, std::vector<ReferenceDay>>> byYear;
  for (const auto& f : ReadCsv(ReferenceDir() + "events.csv")) {
    ReferenceDay r{f[0], f[2], std::stoi(f[1]), std::stoi(f[3]), std::stoi(f[4]), f[5], f[6]};
    byYear[{r.place, r.year}][r.body].push_back(r);
  }
  ASSERT_GE(byYear.size(), 20u);

  const std::array<const char*, 6> kNames = {"sunrise",      "sunset",      "twilight begin",
                                             "twilight end", "planet rise", "planet set"};
  std::array<Differences, 6> all;
  Differences grazes;
  std::map<std::string, Differences> byBody;
  std::map<std::string, Differences> grazingByBody;
  int years = 0;
  for (const auto& [key, bodies] : byYear) {
    const auto& [placeName, year] = key;
    const Place& place = places.at(placeName);
    bool sunDone = false;
    for (const auto& [body, days] : bodies) {
      const std::optional<Planet> planet = ParsePlanet(body);
      if (!planet) continue;
      const YearTable table = ComputePreciseYear(RequestAt(place, year, planet));
      ++years;
      ASSERT_EQ(table.days.size(), days.size()) << placeName << " " << year;
      auto compareBody = [&](const std::vector<ReferenceDay>& reference, Curve rise, Curve set,
                             double tolerance) {
        for (std::size_t i = 0; i < reference.size(); ++i) {
          const DayRow& row = table.days[i];
          const ReferenceDay& r = reference[i];
          ASSERT_EQ(row.month, r.month);
          ASSERT_EQ(row.day, r.day);
          const std::string where = placeName + " " + std::to_string(year) + "-" +
                                    std::to_string(r.month) + "-" + std::to_string(r.day) + " " +
                                    r.body;
          // A rising and a setting close together graze the altitude: there an error of an
          // arcsecond in the place moves both by a good part of a minute.
          const bool grazing = r.rise != "above" && r.rise != "below" && r.set != "above" &&
                               r.set != "below" &&
                               std::abs(std::stod(r.rise) - std::stod(r.set)) < kGrazingHours;
          if (grazing) {
            Compare(row[rise], r.rise, kGrazingMinutes, grazes, grazingByBody[r.body],
                    where + " rise");
            Compare(row[set], r.set, kGrazingMinutes, grazes, grazingByBody[r.body],
                    where + " set");
            continue;
          }
          Compare(row[rise], r.rise, tolerance, all[static_cast<std::size_t>(rise)], byBody[r.body],
                  where + " rise");
          Compare(row[set], r.set, tolerance, all[static_cast<std::size_t>(set)], byBody[r.body],
                  where + " set");
        }
      };
      // The planets' series and PyEphem's agree to a fraction of an arcsecond: 3 seconds.
      compareBody(days, Curve::kPlanetRise, Curve::kPlanetSet, 0.05);
      if (!sunDone) {
        compareBody(bodies.at("sun"), Curve::kSunrise, Curve::kSunset, 0.2);
        compareBody(bodies.at("twilight"), Curve::kTwilightBegin, Curve::kTwilightEnd, 0.2);
        sunDone = true;
      }
    }
  }
  std::printf("%d place-years against PyEphem, differences in minutes:\n", years);
  for (std::size_t k = 0; k < all.size(); ++k) {
    std::printf("  %-15s %6d events  max %.4f  p99 %.4f  rms %.4f  disagreements %d  (worst %s)\n",
                kNames[k], all[k].count, all[k].max, all[k].Percentile99(), all[k].Rms(),
                all[k].disagreements, all[k].worst.c_str());
  }
  for (const auto& [body, d] : byBody) {
    std::printf("  %-15s %6d events  max %.4f  p99 %.4f  rms %.4f\n", body.c_str(), d.count, d.max,
                d.Percentile99(), d.Rms());
  }
  std::printf("  %-15s %6d events  max %.4f  rms %.4f  disagreements %d\n", "grazing pairs",
              grazes.count, grazes.max, grazes.Rms(), grazes.disagreements);
}

// ---- Days of the wall clock (precise/reference/wall_clock.py) ----

// Seconds since 1970-01-01 0h UT of an ISO 8601 date-time with its offset
// ("2022-11-06T00:25:22-04:00"), the proleptic Gregorian calendar.
double UnixSecondsOfIso(const std::string& text) {
  const std::optional<IsoDateTime> iso = ParseIsoDateTime(text);
  EXPECT_TRUE(iso) << text;
  return iso ? static_cast<double>(iso->UnixSeconds()) : 0;
}

double UnixSecondsOfJD(double jd) {
  return (jd - 2440587.5) * 86400;
}

// Every row of a named zone is one day of its clock, 23 or 25 hours of UT on the days the
// clocks change, and holds the first events of that window: its ISO timestamps name the
// instants an independent ephemeris finds there (PyEphem, with Python's zoneinfo for the
// windows), and every instant lies inside its own row's window, so none is in two rows.
TEST(PreciseYear, WallClockDaysAgreeWithPyEphemAndZoneinfo) {
  struct Case {
    std::string zone;
    Place place;
    int year;
    std::optional<Planet> planet;
  };
  std::map<std::string, Case> cases;
  for (const auto& f : ReadCsv(ReferenceDir() + "wall-clock-cases.csv")) {
    cases[f[0]] = {f[1], {std::stod(f[2]), std::stod(f[3]), 0}, std::stoi(f[4]), ParsePlanet(f[5])};
  }
  std::map<std::string, std::vector<std::vector<std::string>>> reference;
  for (auto& f : ReadCsv(ReferenceDir() + "wall-clock.csv")) reference[f[0]].push_back(f);
  ASSERT_EQ(cases.size(), 9u);
  int compared = 0, onChangeDays = 0;
  for (const auto& [name, c] : cases) {
    YearRequest request = RequestAt(c.place, c.year, c.planet);
    request.timeZoneName = c.zone;
    request.wallDays = WallDaysOfYear(c.zone, c.year).value();
    const YearTable table = ComputePreciseYear(request);
    std::vector<std::string> lines;
    std::istringstream csv(YearTableCsv(table, TableFormat::kIso));
    for (std::string line; std::getline(csv, line);) lines.push_back(line);
    const auto& rows = reference.at(name);
    ASSERT_EQ(rows.size(), 3 * table.days.size()) << name;
    ASSERT_EQ(lines.size(), table.days.size() + 1) << name;
    for (std::size_t i = 0; i < table.days.size(); ++i) {
      const WallDay& wall = request.wallDays[i];
      const double start = UnixSecondsOfJD(wall.startJD), end = UnixSecondsOfJD(wall.endJD);
      if (i + 1 < table.days.size()) {
        EXPECT_EQ(wall.endJD, request.wallDays[i + 1].startJD);
      }
      std::vector<std::string> fields;
      std::stringstream line(lines[i + 1]);
      for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
      for (std::size_t k = 0; k < 6; ++k) {
        const auto& r = rows[3 * i + k / 2];
        const std::string& expected = r[4 + k % 2];
        const std::string& computed = fields[1 + k];
        const std::string where = name + " " + r[1] + "-" + r[2] + " " + r[3] + " " +
                                  (k % 2 ? "set" : "rise") + " " + computed;
        const bool expectedHappens = expected != "above" && expected != "below";
        // Within the tolerance of the window's edge an event may fall on either side.
        const double tolerance = k >= 4 ? 30 : 12;
        auto nearEdge = [&](double t) {
          return std::abs(t - start) < tolerance || std::abs(t - end) < tolerance;
        };
        if (!computed.empty()) {
          const double t = UnixSecondsOfIso(computed);
          EXPECT_GE(t, start - 0.5) << where;
          EXPECT_LE(t, end + 0.5) << where;
          if (expectedHappens) {
            EXPECT_NEAR(t, std::stod(expected), tolerance) << where;
            ++compared;
            if (!wall.changes.empty()) ++onChangeDays;
          } else {
            // An event the reference puts in the next or the previous row, at the edge.
            bool neighbour = false;
            for (const std::size_t j : {i - 1, i + 1}) {
              if (j >= table.days.size()) continue;
              const std::string& other = rows[3 * j + k / 2][4 + k % 2];
              neighbour = neighbour || (other != "above" && other != "below" &&
                                        std::abs(std::stod(other) - t) < tolerance);
            }
            EXPECT_TRUE(nearEdge(t) && neighbour) << where << ": the reference has none";
          }
        } else if (expectedHappens) {
          EXPECT_TRUE(nearEdge(std::stod(expected))) << where << ": none computed";
        }
      }
    }
  }
  EXPECT_GT(compared, 18000);
  EXPECT_GT(onChangeDays, 80);
}

// ---- TT - UT ----

TEST(DeltaT, EspenakMeeusValues) {
  struct Case {
    double year, seconds;
    const char* note;
  };
  const Case cases[] = {
      {1000, 1574.2, "constant term of the 500..1600 expression"},
      {1600, 120.0, "constant term of 1600..1700"},
      {1800, 13.72, "constant term of 1800..1860"},
      {1900, -2.79, "constant term of 1900..1920"},
      {1950, 29.07, "constant term of 1941..1961"},
      {2000, 63.86, "constant term of 1986..2005"},
      {2010, 66.7006, "62.92 + 3.2217 + 0.5589"},
      {2100, 202.74, "-20 + 32 * 2.8^2 - 0.5628 * 50"},
      {3000, 4435.68, "-20 + 32 * 11.8^2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 0.01) << c.year;
  }
}

// The published expressions meet within a few seconds at their joins; a wrong coefficient
// opens a gap of minutes.
TEST(DeltaT, ExpressionsMeetAtTheirJoins) {
  for (double join : {1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0,
                      2005.0, 2050.0, 2150.0}) {
    EXPECT_NEAR(DeltaTSeconds(join - 1e-9), DeltaTSeconds(join), 2.0) << join;
  }
}

// ---- The year asked for ----

YearRequest Bucharest(int year, std::optional<Planet> planet = Planet::kVenus) {
  YearRequest request;
  request.year = static_cast<std::int16_t>(year);
  request.planet = planet;
  request.latitudeDeg = 44.413888;
  request.longitude = Longitude::FromHours(1.7397541);
  request.zoneHours = 2;
  return request;
}

TEST(PreciseYear, YearsOutsideThePlanetaryTheoryAreRefused) {
  EXPECT_FALSE(PreciseYearSupported(999));
  EXPECT_TRUE(PreciseYearSupported(1000));
  EXPECT_TRUE(PreciseYearSupported(3000));
  EXPECT_FALSE(PreciseYearSupported(3001));
  EXPECT_EQ(PreciseYearRefusal(), "precise times need a year from 1000 to 3000");
  for (int year : {999, 3001}) {
    EXPECT_THROW(ComputePreciseYear(Bucharest(year)), std::invalid_argument) << year;
  }
}

// Rows follow the program's own calendar: Julian leap years up to 1582, Gregorian after.
// The first and last years of the range give whole, ordinary days.
TEST(PreciseYear, RowsFollowTheProgramsCalendar) {
  struct Case {
    int year;
    std::size_t rows;
    const char* note;
  };
  const Case cases[] = {
      {1000, 366, "first year; Julian leap year (Gregorian would not be)"},
      {1582, 365, "year of the reform"},
      {1600, 366, "Gregorian leap century"},
      {1700, 365, "Gregorian common century"},
      {3000, 365, "last year"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const YearTable table = ComputePreciseYear(Bucharest(c.year));
    EXPECT_EQ(table.method, Method::kPrecise);
    ASSERT_EQ(table.days.size(), c.rows);
    EXPECT_EQ(table.days[59].day, c.rows == 366 ? 29 : 1);
    EXPECT_EQ(table.days.back().month, 12);
    EXPECT_EQ(table.days.back().day, 31);
    int planetEvents = 0;
    for (const DayRow& row : table.days) {
      ASSERT_TRUE(row[Curve::kSunrise].Happens() && row[Curve::kSunset].Happens());
      EXPECT_LT(*row[Curve::kSunrise].zoneHours, *row[Curve::kSunset].zoneHours);
      EXPECT_LT(*row[Curve::kSunset].zoneHours - *row[Curve::kSunrise].zoneHours, 15.6);
      planetEvents += row[Curve::kPlanetRise].Happens() + row[Curve::kPlanetSet].Happens();
    }
    EXPECT_GT(planetEvents, 700);
  }
}

// Before the reform a row's date is Julian: the spring equinox of 1500, on 11 March of the
// Julian calendar, lies nine rows before that of 2000 (20 March), both leap years.
TEST(PreciseYear, DatesBeforeTheReformAreJulian) {
  auto firstLongDay = [](int year) {
    const YearTable table = ComputePreciseYear(Bucharest(year));
    for (std::size_t i = 0; i < table.days.size(); ++i) {
      const DayRow& row = table.days[i];
      // Day length at the equinox with the 50' altitude: a little over 12 h 8 min.
      if (*row[Curve::kSunset].zoneHours - *row[Curve::kSunrise].zoneHours > 12.14) return i;
    }
    return table.days.size();
  };
  const auto shift = static_cast<int>(firstLongDay(2000)) - static_cast<int>(firstLongDay(1500));
  EXPECT_GE(shift, 8);
  EXPECT_LE(shift, 10);
}

TEST(PreciseYear, WithoutAPlanetNoPlanetEventHappens) {
  {
    const YearTable table = ComputePreciseYear(Bucharest(2024, std::nullopt));
    ASSERT_EQ(table.days.size(), 366u);
    for (const DayRow& row : table.days) {
      EXPECT_FALSE(row[Curve::kPlanetRise].Happens());
      EXPECT_FALSE(row[Curve::kPlanetSet].Happens());
      EXPECT_EQ(row[Curve::kPlanetRise].allDay, AllDay::kBelow);
      EXPECT_TRUE(row[Curve::kSunrise].Happens());
    }
  }
}

// A named time zone gives each day its own offset: the same instants, read on another
// clock from the day the offset changes.
TEST(PreciseYear, EachDayUsesItsOwnZone) {
  const YearRequest fixed = Bucharest(1993, Planet::kJupiter);
  YearRequest named = fixed;
  named.timeZoneName = "Europe/Bucharest";
  named.wallDays = WallDaysOfYear("Europe/Bucharest", 1993).value();
  const YearTable a = ComputePreciseYear(fixed);
  const YearTable b = ComputePreciseYear(named);
  ASSERT_EQ(b.days.size(), 365u);
  for (std::size_t i :
       {std::size_t{0}, std::size_t{99}, std::size_t{100}, std::size_t{200}, std::size_t{364}}) {
    SCOPED_TRACE(i);
    const double shift = named.ZoneHoursOnDay(i) - 2.0;
    EXPECT_EQ(b.days[i].zoneHours, named.ZoneHoursOnDay(i));
    for (Curve curve : {Curve::kSunrise, Curve::kSunset, Curve::kTwilightEnd}) {
      ASSERT_TRUE(b.days[i][curve].Happens());
      EXPECT_NEAR(*b.days[i][curve].zoneHours, *a.days[i][curve].zoneHours + shift, 1e-5);
    }
  }
}

// Every number of a table written exactly (hexadecimal), a row a line, so that two tables
// compare to the last bit.
std::string EveryBit(const YearTable& table) {
  std::string out;
  const auto put = [&out](std::optional<double> value) {
    char text[40] = "-";
    if (value) std::snprintf(text, sizeof text, "%a", *value);
    out += text;
    out += ',';
  };
  const auto event = [&](const DayEvent& e) {
    put(e.zoneHours);
    put(e.changedZoneHours);
    out += e.allDay == AllDay::kAbove ? "up," : "down,";
  };
  for (const DayRow& row : table.days) {
    for (const DayEvent& e : row.events) event(e);
    const ObservingEvents& o = row.observing;
    for (const DayEvent* e :
         {&o.planetAbove, &o.planetBelow, &o.planetTransit, &o.moonrise, &o.moonset}) {
      event(*e);
    }
    put(o.transitAltitudeDeg);
    put(o.moonIlluminated);
    if (row.sky) {
      put(row.sky->elongationDeg);
      put(row.sky->magnitude);
    }
    out += '\n';
  }
  for (const MoonPhase& phase : table.moonPhases) put(phase.utJD);
  return out;
}

// The work shared among threads gives the table computed on one, to the last bit: with
// everything an observer may ask, on a named zone's clocks, and with no planet at all.
TEST(PreciseYear, TheSameTableOnAnyNumberOfThreads) {
  YearRequest observer = Bucharest(2024, Planet::kMercury);
  observer.timeZoneName = "Europe/Bucharest";
  observer.wallDays = WallDaysOfYear("Europe/Bucharest", 2024).value();
  observer.observing.moon = true;
  observer.observing.transit = true;
  observer.observing.minAltitudeDeg = 10;
  const YearRequest requests[] = {observer, Bucharest(1993, std::nullopt)};
  for (const YearRequest& request : requests) {
    SCOPED_TRACE(request.year);
    const std::string alone = EveryBit(ComputePreciseYear(request, 1));
    ASSERT_GT(alone.size(), 10000u);
    for (int threads : {2, 7, 16}) {
      EXPECT_EQ(EveryBit(ComputePreciseYear(request, threads)), alone) << threads << " threads";
    }
  }
}

// One sky serves every place of its year: a table from the sky of all seven planets and
// the Moon, computed on many threads, is the table computed for the place alone, to the
// last bit, in zones from -12 to +14 hours and on a named zone's clocks.
TEST(PreciseSky, EveryPlaceOfTheYearReadsTheSameTableFromOneSky) {
  const PreciseSky sky = ComputePreciseSky(2024, kAllPlanets, true, 8);
  EXPECT_TRUE(sky.Holds(Planet::kNeptune));
  EXPECT_TRUE(sky.HoldsMoon());
  YearRequest named = Bucharest(2024, Planet::kMercury);
  named.timeZoneName = "Europe/Bucharest";
  named.wallDays = WallDaysOfYear("Europe/Bucharest", 2024).value();
  named.observing.moon = true;
  named.observing.transit = true;
  YearRequest west = RequestAt({-13.8, -171.8, -12}, 2024, Planet::kSaturn);
  YearRequest east = RequestAt({1.9, -157.4, 14}, 2024, Planet::kVenus);
  east.observing.minAltitudeDeg = 10;
  const YearRequest polar = RequestAt({78.2, 15.6, 1}, 2024, std::nullopt);
  for (const YearRequest& request : {named, west, east, polar}) {
    SCOPED_TRACE(request.zoneHours);
    EXPECT_EQ(EveryBit(ComputePreciseYear(request, sky, 3)), EveryBit(ComputePreciseYear(request)));
  }
}

// A sky that lacks what a request asks for is refused, not read past its end.
TEST(PreciseSky, ASkyWithoutTheRequestsYearPlanetOrMoonIsRefused) {
  const Planet venus[] = {Planet::kVenus};
  const PreciseSky sky = ComputePreciseSky(2024, venus, false);
  EXPECT_FALSE(sky.Holds(Planet::kMars));
  EXPECT_FALSE(sky.HoldsMoon());
  YearRequest withMoon = Bucharest(2024, Planet::kVenus);
  withMoon.observing.moon = true;
  const YearRequest cases[] = {Bucharest(2023, Planet::kVenus), Bucharest(2024, Planet::kMars),
                               withMoon};
  for (const YearRequest& request : cases) {
    EXPECT_THROW(ComputePreciseYear(request, sky), std::invalid_argument) << request.year;
  }
  EXPECT_THROW(ComputePreciseYear(Bucharest(2024), PreciseSky{}), std::invalid_argument);
  EXPECT_THROW(ComputePreciseSky(999, venus, false), std::invalid_argument);
  EXPECT_NO_THROW(ComputePreciseYear(Bucharest(2024, std::nullopt), sky));
}

// At the poles the Sun stays up through the local summer and down through the winter; at
// the North Pole its altitude is nearly its declination, so it rises once, near the
// equinox, and sets once.
TEST(PreciseYear, AtThePolesTheSunRisesAndSetsOnce) {
  for (double latitude : {90.0, -90.0}) {
    SCOPED_TRACE(latitude);
    YearRequest request = Bucharest(2024);
    request.latitudeDeg = latitude;
    const YearTable table = ComputePreciseYear(request);
    const AllDay june = latitude > 0 ? AllDay::kAbove : AllDay::kBelow;
    const AllDay december = latitude > 0 ? AllDay::kBelow : AllDay::kAbove;
    EXPECT_EQ(table.days[172][Curve::kSunrise].allDay, june);
    EXPECT_EQ(table.days[355][Curve::kSunrise].allDay, december);
    int risings = 0;
    int settings = 0;
    for (const DayRow& row : table.days) {
      risings += row[Curve::kSunrise].Happens();
      settings += row[Curve::kSunset].Happens();
    }
    EXPECT_EQ(risings, 1);
    EXPECT_EQ(settings, 1);
  }
}

// ---- What an observer asks beyond the six events ----

// The references of one place and year: crossings by body, transits by planet.
struct ObservingReference {
  std::map<std::string, std::vector<ReferenceDay>> crossings;
  std::map<std::string, std::vector<std::vector<std::string>>> transits;
};

// Compares a column pair of `table` with a body's reference rows, the grazing pairs to
// kGrazingMinutes.
void CompareCrossings(const YearTable& table, const std::vector<ReferenceDay>& reference,
                      DayEvent ObservingEvents::*rise, DayEvent ObservingEvents::*set,
                      double toleranceMinutes, Differences& d, Differences& grazes) {
  ASSERT_EQ(table.days.size(), reference.size());
  Differences ignored;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const ReferenceDay& r = reference[i];
    const std::string where = r.place + " " + std::to_string(r.year) + "-" +
                              std::to_string(r.month) + "-" + std::to_string(r.day) + " " + r.body;
    const bool grazing = r.rise != "above" && r.rise != "below" && r.set != "above" &&
                         r.set != "below" &&
                         std::abs(std::stod(r.rise) - std::stod(r.set)) < kGrazingHours;
    const double tolerance = grazing ? kGrazingMinutes : toleranceMinutes;
    Differences& into = grazing ? grazes : d;
    const ObservingEvents& events = table.days[i].observing;
    Compare(events.*rise, r.rise, tolerance, into, ignored, where + " rise");
    Compare(events.*set, r.set, tolerance, into, ignored, where + " set");
  }
}

TEST(ObservingEvents, AgreeWithPyEphem) {
  std::map<std::string, Place> places;
  for (const auto& f : ReadCsv(ReferenceDir() + "observing-places.csv")) {
    places[f[0]] = {std::stod(f[1]), std::stod(f[2]), std::stod(f[3])};
  }
  std::map<std::pair<std::string, int>, ObservingReference> byYear;
  for (const auto& f : ReadCsv(ReferenceDir() + "observing.csv")) {
    ReferenceDay r{f[0], f[2], std::stoi(f[1]), std::stoi(f[3]), std::stoi(f[4]), f[5], f[6]};
    byYear[{r.place, r.year}].crossings[r.body].push_back(r);
  }
  for (const auto& f : ReadCsv(ReferenceDir() + "transits.csv")) {
    byYear[{f[0], std::stoi(f[1])}].transits[f[2]].push_back(f);
  }
  ASSERT_GE(byYear.size(), 12u);

  Differences twilight, altitude, moon, transit, transitAltitude, grazes;
  for (const auto& [key, reference] : byYear) {
    const auto& [placeName, year] = key;
    const Place& place = places.at(placeName);
    // The Sun at two depths; the Moon once.
    for (const auto& [depth, body] : {std::pair{TwilightDepth::kCivil, "civil"},
                                      std::pair{TwilightDepth::kNautical, "nautical"}}) {
      YearRequest request = RequestAt(place, year, std::nullopt);
      request.observing.twilight = depth;
      request.observing.moon = depth == TwilightDepth::kCivil;
      const YearTable table = ComputePreciseYear(request);
      const std::vector<ReferenceDay>& days = reference.crossings.at(body);
      ASSERT_EQ(table.days.size(), days.size());
      Differences ignored;
      for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string where =
            placeName + " " + std::to_string(year) + " day " + std::to_string(i + 1) + " " + body;
        Compare(table.days[i][Curve::kTwilightBegin], days[i].rise, 0.2, twilight, ignored,
                where + " begin");
        Compare(table.days[i][Curve::kTwilightEnd], days[i].set, 0.2, twilight, ignored,
                where + " end");
      }
      if (request.observing.moon) {
        CompareCrossings(table, reference.crossings.at("moon"), &ObservingEvents::moonrise,
                         &ObservingEvents::moonset, 1.0, moon, grazes);
      }
    }
    for (const auto& [body, rows] : reference.crossings) {
      const auto at = body.find('@');
      if (at == std::string::npos) continue;
      const std::string planet = body.substr(0, at);
      YearRequest request = RequestAt(place, year, ParsePlanet(planet));
      request.observing.minAltitudeDeg = std::stod(body.substr(at + 1));
      request.observing.transit = true;
      const YearTable table = ComputePreciseYear(request);
      CompareCrossings(table, rows, &ObservingEvents::planetAbove, &ObservingEvents::planetBelow,
                       0.2, altitude, grazes);
      const auto& transits = reference.transits.at(planet);
      ASSERT_EQ(transits.size(), table.days.size());
      for (std::size_t i = 0; i < transits.size(); ++i) {
        const std::string where =
            placeName + " " + std::to_string(year) + " day " + std::to_string(i + 1) + " " + planet;
        const ObservingEvents& events = table.days[i].observing;
        if (transits[i][5].empty()) {
          EXPECT_FALSE(events.planetTransit.Happens()) << where;
          continue;
        }
        const double hours = std::stod(transits[i][5]);
        if (!events.planetTransit.Happens()) {
          // The other day's side of midnight.
          EXPECT_TRUE(hours * 60 < 0.1 || (24 - hours) * 60 < 0.1) << where;
          continue;
        }
        const double minutes = (*events.planetTransit.zoneHours - hours) * 60;
        transit.Add(minutes, where);
        EXPECT_LE(std::abs(minutes), 0.1) << where;
        const double degrees = *events.transitAltitudeDeg - std::stod(transits[i][6]);
        transitAltitude.Add(degrees, where);
        EXPECT_LE(std::abs(degrees), 0.01) << where;
      }
    }
  }
  std::printf("observer's events against PyEphem, differences in minutes (degrees):\n");
  const std::pair<const char*, const Differences*> lines[] = {
      {"civil/nautical", &twilight}, {"min altitude", &altitude},       {"moon", &moon},
      {"transit", &transit},         {"transit alt", &transitAltitude}, {"grazing pairs", &grazes}};
  for (const auto& [name, d] : lines) {
    std::printf("  %-15s %6d events  max %.4f  rms %.4f  disagreements %d  (worst %s)\n", name,
                d->count, d->max, d->Rms(), d->disagreements, d->worst.c_str());
  }
}

// The phases of three years, each on its zone day, against PyEphem's.
TEST(ObservingEvents, MoonPhasesAgreeWithPyEphem) {
  std::map<int, std::vector<std::pair<std::string, double>>> byYear;
  for (const auto& f : ReadCsv(ReferenceDir() + "phases.csv")) {
    byYear[std::stoi(f[0])].push_back({f[1], std::stod(f[2])});
  }
  ASSERT_EQ(byYear.size(), 3u);
  const char* const kKinds[] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
  double worst = 0;
  for (const auto& [year, reference] : byYear) {
    YearRequest request = Bucharest(year, std::nullopt);
    request.observing.moon = true;
    const YearTable table = ComputePreciseYear(request);
    // The table's zone days run from 0h of 1 January to 24h of 31 December, UT+2.
    double first = 0;
    double last = 0;
    double jd = 0;
    eraCal2jd(year, 1, 1, &first, &jd);
    first += jd - 2.0 / 24;
    eraCal2jd(year + 1, 1, 1, &last, &jd);
    last += jd - 2.0 / 24;
    std::vector<std::pair<std::string, double>> expected;
    for (const auto& phase : reference) {
      if (phase.second >= first && phase.second < last) expected.push_back(phase);
    }
    ASSERT_EQ(table.moonPhases.size(), expected.size()) << year;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const MoonPhase& phase = table.moonPhases[i];
      const DayRow& row = table.days[phase.dayIndex];
      double day = 0;
      eraCal2jd(year, row.month, row.day, &day, &jd);
      // The zone day and hour name the same instant.
      EXPECT_NEAR(day + jd + (phase.zoneHours - 2) / 24, phase.utJD, 1e-9);
      const double minutes = (phase.utJD - expected[i].second) * 24 * 60;
      worst = std::max(worst, std::abs(minutes));
      EXPECT_EQ(kKinds[static_cast<int>(phase.kind)], expected[i].first) << year << " " << i;
      EXPECT_LE(std::abs(minutes), 2.0) << year << " " << expected[i].first << " " << i;
    }
  }
  std::printf("moon phases against PyEphem: max %.3f minutes\n", worst);
}

// With a minimum altitude, the planet's crossings of it lie inside its rising and
// setting; a day on which it peaks below that altitude has neither, and says it stayed
// below. Mercury in Bucharest in 1993 never gets 25 degrees up in part of the year.
TEST(ObservingEvents, MinimumAltitudeCrossingsLieInsideRisingAndSetting) {
  YearRequest request = Bucharest(1993, Planet::kMercury);
  request.observing.minAltitudeDeg = 25;
  request.observing.transit = true;
  const YearTable table = ComputePreciseYear(request);
  int neverHighDays = 0;
  for (const DayRow& row : table.days) {
    const ObservingEvents& o = row.observing;
    ASSERT_TRUE(o.planetTransit.Happens() && o.transitAltitudeDeg);
    if (*o.transitAltitudeDeg < 24.9) {
      EXPECT_FALSE(o.planetAbove.Happens() || o.planetBelow.Happens());
      EXPECT_EQ(o.planetAbove.allDay, AllDay::kBelow);
      ++neverHighDays;
    } else if (*o.transitAltitudeDeg > 25.1 && o.planetAbove.Happens() &&
               row[Curve::kPlanetRise].Happens() &&
               *o.planetAbove.zoneHours > *row[Curve::kPlanetRise].zoneHours) {
      // The planet rises, climbs past 25 degrees and transits.
      EXPECT_LT(*o.planetAbove.zoneHours - *row[Curve::kPlanetRise].zoneHours, 4.5);
      EXPECT_LT(*o.planetAbove.zoneHours, *o.planetTransit.zoneHours);
    }
  }
  EXPECT_GT(neverHighDays, 10);
  EXPECT_THROW(
      {
        YearRequest wrong = request;
        wrong.observing.minAltitudeDeg = 61;
        ComputePreciseYear(wrong);
      },
      std::invalid_argument);
}

// The illuminated fraction at each day's 0h is near 0 by a new Moon and near 1 by a full
// one, and the phases come in their order, about 7.4 days apart.
TEST(ObservingEvents, IlluminationFollowsThePhases) {
  YearRequest request = Bucharest(2024, std::nullopt);
  request.observing.moon = true;
  const YearTable table = ComputePreciseYear(request);
  ASSERT_GE(table.moonPhases.size(), 48u);
  for (std::size_t i = 0; i < table.moonPhases.size(); ++i) {
    const MoonPhase& phase = table.moonPhases[i];
    if (i > 0) {
      const MoonPhase& before = table.moonPhases[i - 1];
      EXPECT_EQ(static_cast<int>(phase.kind), (static_cast<int>(before.kind) + 1) % 4);
      const double days = static_cast<double>(phase.dayIndex - before.dayIndex) +
                          (phase.zoneHours - before.zoneHours) / 24;
      EXPECT_NEAR(days, 7.38, 1.0);
    }
    const double fraction = *table.days[phase.dayIndex].observing.moonIlluminated;
    const double expected[] = {0, 0.5, 1, 0.5};
    // Within a day of the phase the fraction moves by at most about 0.2.
    EXPECT_NEAR(fraction, expected[static_cast<int>(phase.kind)], 0.22) << i;
  }
}

}  // namespace
}  // namespace planetvis

namespace planetvis {
namespace {

// The Sun's apparent longitude of date is 0 and 90 degrees at the 2024 March equinox
// (20 March 03:06 UT) and June solstice (20 June 20:51 UT), on the ecliptic.
TEST(EclipticTrack, SunAtTheEquinoxAndSolstice) {
  const double equinox = 2460389.5 + (3 + 6 / 60.0) / 24;
  const double solstice = 2460481.5 + (20 + 51 / 60.0) / 24;
  const EclipticTrack sun = ComputeEclipticTrack(Body::kSun, equinox - 1, solstice + 1);
  const EclipticXyz march = sun.At(equinox);
  const EclipticXyz june = sun.At(solstice);
  // A minute of the Sun's motion is 0.0007 degrees.
  EXPECT_NEAR(Degrees(std::atan2(march.y, march.x)), 0, 0.0008);
  EXPECT_NEAR(Degrees(std::atan2(june.y, june.x)), 90, 0.0008);
  EXPECT_NEAR(std::hypot(march.x, march.y, march.z), 0.9960, 0.0002);
  EXPECT_LT(std::abs(june.z / std::hypot(june.x, june.y)), 1e-5);
}

}  // namespace
}  // namespace planetvis
