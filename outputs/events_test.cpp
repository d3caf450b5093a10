#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "outputs/outputs.h"
#include "precise/precise.h"
#include "request/request.h"
#include "table/csv.h"
#include "tests/support/csv_fields.h"
#include "tests/support/iso_instant.h"
#include "timescales/julian_date.h"

namespace planetvis {
namespace {

std::vector<std::string> Lines(const std::string& text, char end = '\n') {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, end);) lines.push_back(line);
  return lines;
}

// Mercury's greatest western elongation of 12 January 2024, 14:37:05 UT, then Venus
// south of Mars at 23:59:59.6 UT on 22 February.
std::vector<Phenomenon> TwoEvents() {
  Phenomenon elongation;
  elongation.utJD = CalendarToJD(12, 1, 2024) + (14 + 37 / 60.0 + 5 / 3600.0) / 24;
  elongation.body = Planet::kMercury;
  elongation.kind = PhenomenonKind::kGreatestElongationWest;
  elongation.elongationDeg = -23.5021;
  elongation.magnitude = -0.184;
  Phenomenon conjunction;
  conjunction.utJD = CalendarToJD(23, 2, 2024) - 0.4 / 86400;
  conjunction.body = Planet::kVenus;
  conjunction.kind = PhenomenonKind::kPlanetConjunction;
  conjunction.elongationDeg = -26.188;
  conjunction.magnitude = -3.9;
  conjunction.otherPlanet = Planet::kMars;
  conjunction.separationDeg = -0.626;
  return {elongation, conjunction};
}

TEST(EventsCsv, ColumnsInUtAndZoneTime) {
  const std::vector<std::string> lines = Lines(EventsCsv(TwoEvents(), {2, 5.75}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "utc,local,planet,kind,elongation_deg,magnitude,detail");
  EXPECT_EQ(lines[1],
            "2024-01-12T14:37:05Z,2024-01-12T16:37:05+02:00,mercury,greatest-elongation-west,"
            "-23.50,-0.18,");
  // The second rounds up into the next day, in UT and in the zone.
  EXPECT_EQ(lines[2],
            "2024-02-23T00:00:00Z,2024-02-23T05:45:00+05:45,venus,planet-conjunction,-26.19,"
            "-3.90,0.63 deg south of mars");
}

// Values that round to zero are written without a minus sign, in the CSV and in the
// calendar's description.
TEST(EventsCsv, NoNegativeZero) {
  std::vector<Phenomenon> events = TwoEvents();
  events[1].elongationDeg = -0.004;
  events[1].magnitude = -0.001;
  events[1].separationDeg = -0.002;
  events[0].magnitude = -0.04;
  EXPECT_EQ(Lines(EventsCsv(events, {2, 2}))[2].substr(47),
            "venus,planet-conjunction,0.00,0.00,0.00 deg south of mars");
  std::string ics = EventsICalendar({events[0]}, Language::kEnglish, "", events[0].utJD);
  for (std::size_t fold; (fold = ics.find("\r\n ")) != std::string::npos;) ics.erase(fold, 3);
  EXPECT_NE(ics.find("magnitude 0.0."), std::string::npos) << ics;
  EXPECT_EQ(ics.find("-0.0"), std::string::npos) << ics;
}

// Dates in the proleptic Gregorian calendar, as ISO 8601 and iCalendar count, before the
// 1582 reform too: the Julian 29 February 1500 is the Gregorian 10 March, a Julian 20
// November 1400 the Gregorian 29th.
TEST(EventsCsv, ProlepticGregorianBefore1582) {
  std::vector<Phenomenon> events = TwoEvents();
  events.resize(1);
  events[0].utJD = CalendarToJD(29, 2, 1500) + 0.5;
  EXPECT_EQ(Lines(EventsCsv(events, {-3.5}))[1].substr(0, 47),
            "1500-03-10T12:00:00Z,1500-03-10T08:30:00-03:30,");
  events[0].utJD = CalendarToJD(20, 11, 1400) + (7 + 31 / 60.0 + 26 / 3600.0) / 24;
  const std::string ics = EventsICalendar(events, Language::kEnglish, "", events[0].utJD);
  EXPECT_NE(ics.find("DTSTART:14001129T073126Z\r\n"), std::string::npos) << ics;
  EXPECT_NE(ics.find("DTSTAMP:14001129T073126Z\r\n"), std::string::npos) << ics;
}

// One instant, one calendar: the events file names the instants of a year's table as the
// table's ISO form does (the proleptic Gregorian calendar), in UT, in the zone and in the
// iCalendar file, in years from 1000 to 3000 on both sides of the 1582 reform, whose date
// column alone keeps the Julian calendar.
TEST(EventsCsv, InstantsAsTheTablesIsoFormNamesThem) {
  std::vector<int> years = {1581, 1582, 1583, 3000};
  for (int year = 1000; year < 3000; year += 47) years.push_back(year);
  int compared = 0;
  for (const int year : years) {
    YearRequest request;
    request.year = static_cast<std::int16_t>(year);
    request.latitudeDeg = 44.43;
    request.longitude = Longitude::FromDegrees(26.1);
    request.zoneHours = 2;
    const YearTable table = ComputePreciseYear(request);
    std::istringstream csv(YearTableCsv(table, TableFormat::kIso));
    const std::vector<std::vector<std::string>> rows = CsvFieldsAfterHeader(csv);
    for (std::size_t i = 0; i < table.days.size(); i += 29) {
      const DayRow& row = table.days[i];
      SCOPED_TRACE(std::to_string(year) + " " + rows[i][0]);
      Phenomenon p;
      p.utJD = CalendarToJD(row.day, row.month, request.year) +
               (*row[Curve::kSunrise].zoneHours - request.zoneHours) / 24;
      p.body = Planet::kVenus;
      const std::vector<std::string> event = Lines(EventsCsv({p}, {request.zoneHours}));
      const std::string utc = event.at(1).substr(0, 20), local = event.at(1).substr(21, 25);
      const long long instant = ParseIsoDateTime(rows[i][1]).value().UnixSeconds();
      // The times are rounded to the second on their own ways.
      EXPECT_NEAR(ParseIsoDateTime(local).value().UnixSeconds(), instant, 1) << local;
      EXPECT_NEAR(ParseIsoDateTime(utc.substr(0, 19) + "+00:00").value().UnixSeconds(), instant, 1)
          << utc;
      std::string compact = utc;
      std::erase(compact, '-');
      std::erase(compact, ':');
      EXPECT_NE(
          EventsICalendar({p}, Language::kEnglish, "", p.utJD).find("DTSTART:" + compact + "\r\n"),
          std::string::npos)
          << compact;
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
}

TEST(EventsICalendar, OneEventEachFoldedWithCrLf) {
  const std::string ics =
      EventsICalendar(TwoEvents(), Language::kRomanian, "Mercur și Venus în 2024, la Cluj-Napoca",
                      CalendarToJD(1, 3, 2024) + 0.25);
  ASSERT_GE(ics.size(), 2u);
  EXPECT_EQ(ics.substr(ics.size() - 2), "\r\n");
  const std::vector<std::string> lines = Lines(ics);
  for (const std::string& line : lines) {
    ASSERT_EQ(line.back(), '\r') << line;
    EXPECT_LE(line.size() - 1, 75u) << line;
  }
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR\r");
  // The calendar's name, its comma escaped, in RFC 7986's property and the clients' own.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 6),
            (std::vector<std::string>{"NAME:Mercur și Venus în 2024\\, la Cluj-Napoca\r",
                                      "X-WR-CALNAME:Mercur și Venus în 2024\\, la Cluj-Napoca\r"}));
  EXPECT_EQ(lines.back(), "END:VCALENDAR\r");
  // Unfolded, the second event's lines.
  std::string unfolded = ics;
  for (std::size_t at; (at = unfolded.find("\r\n ")) != std::string::npos;) unfolded.erase(at, 3);
  const std::vector<std::string> content = Lines(unfolded);
  const std::vector<std::string> expected = {
      "BEGIN:VEVENT\r",
      "UID:20240223-venus-planet-conjunction-mars@planetvis\r",
      "DTSTAMP:20240301T060000Z\r",
      "DTSTART:20240223T000000Z\r",
      "DTEND:20240223T000000Z\r",
      "SUMMARY:Venus la 0\\,6° sud de Marte\r",
      "DESCRIPTION:Venus se află la 26\\,2° vest de Soare\\, pe cerul de dimineață\\; "
      "magnitudinea -3\\,9.\r",
      "TRANSP:TRANSPARENT\r",
      "END:VEVENT\r"};
  ASSERT_GE(content.size(), 2 + expected.size());
  EXPECT_EQ(std::vector<std::string>(content.end() - 1 - expected.size(), content.end() - 1),
            expected);
}

// A phase of the Moon: the body "moon", its angle from the Sun, no magnitude; in the
// calendar its name in the language.
TEST(EventsCsv, PhasesOfTheMoon) {
  Phenomenon full;
  full.utJD = CalendarToJD(25, 1, 2024) + (17 + 54 / 60.0) / 24;
  full.kind = PhenomenonKind::kFullMoon;
  full.elongationDeg = 180;
  Phenomenon quarter = full;
  quarter.utJD += 7.5;
  quarter.kind = PhenomenonKind::kLastQuarter;
  quarter.elongationDeg = -90;
  const std::vector<std::string> lines = Lines(EventsCsv({full, quarter}, {2, 2}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "2024-01-25T17:54:00Z,2024-01-25T19:54:00+02:00,moon,full-moon,180.00,,");
  EXPECT_EQ(lines[2].substr(47), "moon,last-quarter,-90.00,,");
  const std::string ics = EventsICalendar({full}, Language::kRomanian, "", full.utJD);
  EXPECT_NE(ics.find("UID:20240125-moon-full-moon@planetvis\r\n"), std::string::npos);
  EXPECT_NE(ics.find("SUMMARY:Lună plină\r\n"), std::string::npos);
  EXPECT_NE(
      EventsICalendar({quarter}, Language::kEnglish, "", full.utJD)
          .find("SUMMARY:Last quarter\r\nDESCRIPTION:The Moon stands 90.0° from the Sun.\r\n"),
      std::string::npos);
}

TEST(EventsICalendar, TheCalendarNamesThePlanetsTheYearAndThePlace) {
  struct Case {
    std::vector<Planet> planets;
    bool moon;
    const char* place;
    Language language;
    const char* name;
  };
  const Planet all[] = {Planet::kMercury, Planet::kVenus,  Planet::kMars,   Planet::kJupiter,
                        Planet::kSaturn,  Planet::kUranus, Planet::kNeptune};
  for (const Case& c : {
           Case{{Planet::kVenus}, false, "", Language::kEnglish, "Venus in 2025"},
           Case{{Planet::kVenus},
                false,
                "Bucharest",
                Language::kEnglish,
                "Venus in 2025 at Bucharest"},
           Case{{Planet::kVenus, Planet::kMars},
                true,
                "Bucharest",
                Language::kEnglish,
                "Venus, Mars and the Moon in 2025 at Bucharest"},
           Case{{Planet::kVenus, Planet::kMars},
                false,
                "București",
                Language::kRomanian,
                "Venus și Marte în 2025 la București"},
           Case{{Planet::kMars}, true, "", Language::kRomanian, "Marte și Luna în 2025"},
           Case{{std::begin(all), std::end(all)},
                false,
                "",
                Language::kEnglish,
                "Mercury, Venus, Mars, Jupiter, Saturn, Uranus and Neptune in 2025"},
       }) {
    EXPECT_EQ(EventsCalendarName(c.planets, c.moon, c.place, 2025, c.language), c.name);
  }
}

TEST(EventsICalendar, LongLinesFoldBetweenCharacters) {
  std::vector<Phenomenon> events = TwoEvents();
  events.resize(1);
  const std::string ics = EventsICalendar(events, Language::kEnglish, "", events[0].utJD);
  EXPECT_NE(ics.find("SUMMARY:Mercury at greatest western elongation (23.5°)\r\n"),
            std::string::npos);
  // Romanian: the description passes 75 octets with two-octet letters in it.
  const std::string ro = EventsICalendar(events, Language::kRomanian, "", events[0].utJD);
  ASSERT_NE(ro.find("\r\n "), std::string::npos);
  for (std::size_t at = ro.find("\r\n "); at != std::string::npos; at = ro.find("\r\n ", at + 1)) {
    EXPECT_NE(static_cast<unsigned char>(ro[at + 3]) & 0xC0, 0x80u) << "split inside a letter";
  }
  EXPECT_TRUE(IsICalendarPath("year.ICS"));
  EXPECT_FALSE(IsICalendarPath("year.csv"));
  EXPECT_FALSE(IsICalendarPath("ics"));
}

// The list is the CSV's rows in their order: each at the local time of its row, in a
// zone whose clocks change during the year, with the file's elongation and magnitude.
TEST(ListEvents, TheRowsOfTheCsv) {
  ChartRequest request;
  request.year = 2024;
  request.planets = {Planet::kMercury, Planet::kMars};
  request.timeZoneName = "America/New_York";
  request.events = "events.csv";
  const EventsJob job = PlanEvents(request).value();
  const std::vector<std::string> rows = Lines(MakeEvents(job, "", 0).value());
  const std::vector<ListedEvent> listed = ListEvents(job).value();
  ASSERT_EQ(listed.size() + 1, rows.size());
  ASSERT_GT(listed.size(), 10u);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const ListedEvent& event = listed[i];
    const DateTime& t = event.local;
    char local[64];
    std::snprintf(local, sizeof local, ",%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, ",%.2f,%.2f,", event.elongationDeg, event.magnitude);
    SCOPED_TRACE(rows[i + 1]);
    EXPECT_NE(rows[i + 1].find(local), std::string::npos);
    EXPECT_NE(rows[i + 1].find(numbers), std::string::npos);
    EXPECT_NE(rows[i + 1].find(PhenomenonKindName(event.phenomenon.kind)), std::string::npos);
  }
}

}  // namespace
}  // namespace planetvis
