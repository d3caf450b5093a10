#include "table/csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace planetvis {
namespace {

// Two days: the last of the year with an event at the very end of the day, then one
// with an event that does not happen.
YearTable TwoDays(const std::string& zoneName) {
  YearTable table;
  table.request.year = 1993;
  table.request.zoneHours = 2;
  table.request.timeZoneName = zoneName;
  if (!zoneName.empty()) {
    std::vector<WallDay> days(2);
    days[0].start.zoneHours = 5.75;
    days[1].start.zoneHours = -3.5;
    table.request.wallDays = std::move(days);
  }
  DayRow first;
  first.month = 12;
  first.day = 31;
  const double times[6] = {7.864967, 16.779, 6.112, 18.532, 23.9999, 0.0083};
  for (std::size_t i = 0; i < 6; ++i) first.events[i].zoneHours = times[i];
  first.sky = DaySky{-12.3456, 0.4};
  DayRow second = first;
  second.day = 30;
  second[Curve::kPlanetRise].zoneHours.reset();
  second.sky.reset();
  table.days = {first, second};
  return table;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Csv, TimesInEachFormat) {
  struct Case {
    TableFormat format;
    const char* firstRow;
  };
  const Case cases[] = {
      {TableFormat::kHours,
       "1993-12-31,7.864967,16.779000,6.112000,18.532000,23.999900,0.008300,-12.35,0.40"},
      // 23.9999 h is 23:59:59.6: the nearest minute is the day's end.
      {TableFormat::kClock, "1993-12-31,07:52,16:47,06:07,18:32,24:00,00:00,-12.35,0.40"},
      {TableFormat::kIso,
       "1993-12-31,1993-12-31T07:51:54+02:00,1993-12-31T16:46:44+02:00,"
       "1993-12-31T06:06:43+02:00,1993-12-31T18:31:55+02:00,1994-01-01T00:00:00+02:00,"
       "1993-12-31T00:00:30+02:00,-12.35,0.40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstRow);
    const std::vector<std::string> lines = Lines(YearTableCsv(TwoDays(""), c.format));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set,"
              "elongation_deg,magnitude");
    EXPECT_EQ(lines[1], c.firstRow);
    // The event that does not happen leaves its field empty in every format, and so does
    // a day without the planet's brightness.
    std::vector<std::string> fields;
    std::istringstream row(lines[2] + ",");
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[5], "");
    EXPECT_NE(fields[6], "");
    EXPECT_EQ(fields[7] + fields[8], "");
  }
}

TEST(Csv, NamedZoneAddsTheDaysOffset) {
  const std::vector<std::string> lines =
      Lines(YearTableCsv(TwoDays("Asia/Kathmandu"), TableFormat::kIso));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set,utc_offset,"
            "elongation_deg,magnitude");
  EXPECT_EQ(lines[1].substr(0, 37), "1993-12-31,1993-12-31T07:51:54+05:45,");
  EXPECT_EQ(lines[1].substr(lines[1].size() - 19), ",+05:45,-12.35,0.40");
  EXPECT_EQ(lines[2].substr(lines[2].size() - 9), ",-03:30,,");
  EXPECT_NE(lines[2].find("T07:51:54-03:30"), std::string::npos);
}

// The numbers are written as printf's "%.6f" and "%.2f" write them, halfway cases
// included, but a value that rounds to zero without a minus sign: "0.00", not "-0.00".
TEST(Csv, NumbersAsPrintfWritesThemWithoutANegativeZero) {
  const double hours[] = {0.0,        5e-7,       1.5e-6,     2.5e-6, 0.1234565, 9.9999995,
                          12.3456785, 23.9999994, 23.9999995, 24.0,   1.0 / 3.0, 7.0000005};
  const double skies[] = {-0.004, 0.005, -0.005, 0.015, 179.995, -179.995, -27.125, 1e-9, -0.0};
  const auto twoDecimals = [](double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(text) == "-0.00" ? std::string("0.00") : std::string(text);
  };
  for (const double h : hours) {
    for (const double e : skies) {
      YearTable table;
      table.request.year = 2024;
      DayRow row;
      row[Curve::kSunrise].zoneHours = h;
      row.sky = DaySky{e, -e / 10};
      table.days = {row};
      char expected[128];
      std::snprintf(expected, sizeof expected, "2024-01-01,%.6f,,,,,,%s,%s", h,
                    twoDecimals(e).c_str(), twoDecimals(-e / 10).c_str());
      EXPECT_EQ(Lines(YearTableCsv(table))[1], expected);
    }
  }
  EXPECT_EQ(FixedDecimals(-0.04, 1), "0.0");
  EXPECT_EQ(FixedDecimals(-0.05, 1), "-0.1");  // -0.05 is a hair below, as printf rounds it
  EXPECT_EQ(FixedDecimals(-0.004, 2), "0.00");
  EXPECT_EQ(FixedDecimals(-0.0, 0), "0");
  EXPECT_EQ(FixedDecimals(-12.5, 1), "-12.5");
}

// Numbers of every size the tables and listings hold, to 0 to 9 decimals, as printf
// writes them (its "-0" without the sign): random ones, the halfway cases a binary
// fraction holds exactly (0.125 to 2 decimals is "0.12", printf's even neighbour) and
// the doubles either side of them, and a few too large for the quick way.
TEST(Csv, FixedDecimalsAgreeWithPrintf) {
  const auto printed = [](double value, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    if (result.find_first_not_of("-0.") == std::string::npos && result[0] == '-') {
      result.erase(0, 1);
    }
    return result;
  };
  std::vector<double> values = {0.125, 2.5,        0.375, 1e9,    4e9, 5e9, 1e15,
                                1e300, 23.9999995, -0.0,  5e-324, 0.5, 1.5, 999999999.5};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-200.0, 200.0);
  std::uniform_real_distribution<double> wide(-1e10, 1e10);
  for (int i = 0; i < 20000; ++i) values.insert(values.end(), {spread(random), wide(random)});
  for (int i = 0; i < 2000; ++i) {
    // k / 2^n: exact binary fractions, many of them halfway at some decimal.
    const double tie =
        static_cast<double>(random() % 100000) / static_cast<double>(1 << (random() % 12));
    values.insert(values.end(), {tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9)});
  }
  for (const double value : values) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
      ASSERT_EQ(FixedDecimals(value, decimals), printed(value, decimals))
          << std::hexfloat << value << " to " << decimals;
    }
  }
}

// A time rounding to 24:00 on 28 February is the next day's midnight, and the ISO 8601
// timestamps are in the proleptic Gregorian calendar, while the date column keeps the
// calendar the rows are counted in: Julian up to 1582 (1500 and 1 BC have a 29 February,
// 17 October 1400 is 26 October in the Gregorian calendar). The program's own Julian
// dates of January and February before the year 1 fall a day late (its truncations
// toward zero), and the timestamps follow them.
TEST(Csv, IsoTimestampsAreGregorianAndTheDateColumnTheRowsCalendar) {
  const struct {
    std::int16_t year, month, day;
    const char* date;
    const char* timestamp;  // of 24:00 on that day
  } cases[] = {
      {1500, 2, 28, "1500-02-28", "1500-03-10"},
      {1582, 2, 28, "1582-02-28", "1582-03-11"},
      {0, 2, 28, "0000-02-28", "0000-02-28"},
      {-1, 2, 28, "-0001-02-28", "-0001-02-28"},
      {1900, 2, 28, "1900-02-28", "1900-03-01"},
      {2000, 2, 28, "2000-02-28", "2000-02-29"},
      {2023, 2, 28, "2023-02-28", "2023-03-01"},
      {1400, 10, 16, "1400-10-16", "1400-10-26"},
      {1582, 10, 4, "1582-10-04", "1582-10-15"},
      {1583, 10, 4, "1583-10-04", "1583-10-05"},
      // Past 9999 in ISO 8601's expanded form, the sign always written.
      {9999, 12, 30, "9999-12-30", "9999-12-31"},
      {10000, 2, 28, "+10000-02-28", "+10000-02-29"},
      {32767, 6, 1, "+32767-06-01", "+32767-06-02"},
  };
  for (const auto& c : cases) {
    YearTable table;
    table.request.year = c.year;
    DayRow row;
    row.month = c.month;
    row.day = c.day;
    row[Curve::kSunset].zoneHours = 23.99999;
    table.days = {row};
    const std::vector<std::string> lines = Lines(YearTableCsv(table, TableFormat::kIso));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::string(c.date) + ",," + c.timestamp + "T00:00:00+00:00,,,,,,");
  }
}

// An offset that is not whole minutes (a zone given in decimal hours) is written to the
// second, so that the timestamp names the event's instant.
TEST(Csv, IsoOffsetsOfSecondsAreWrittenToTheSecond) {
  for (const auto& [zone, offset] : std::vector<std::pair<double, std::string>>{
           {5.123456, "+05:07:24"}, {-5.123456, "-05:07:24"}, {5.5, "+05:30"}, {-0.25, "-00:15"}}) {
    YearTable table;
    table.request.year = 1993;
    table.request.zoneHours = zone;
    DayRow row;
    row.month = 6;
    row.day = 1;
    row[Curve::kSunset].zoneHours = 12.0;
    table.days = {row};
    const std::vector<std::string> lines = Lines(YearTableCsv(table, TableFormat::kIso));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("T12:00:00" + offset + ","), std::string::npos) << lines[1];
  }
}

// The observer's columns come in their order between the six and utc_offset, each only
// when asked; a day without the event, or without the value, leaves the field empty.
TEST(Csv, ObserversColumnsWhenAsked) {
  YearTable table = TwoDays("Asia/Kathmandu");
  table.request.observing.minAltitudeDeg = 10;
  table.request.observing.moon = true;
  table.request.observing.transit = true;
  ObservingEvents& events = table.days[0].observing;
  events.planetAbove.zoneHours = 19.5;
  events.planetBelow.zoneHours = 21.25;
  events.planetTransit.zoneHours = 16.0;
  events.transitAltitudeDeg = 31.75456;
  events.moonset.zoneHours = 3.5;
  events.moonIlluminated = 0.98765;
  const std::vector<std::string> lines = Lines(YearTableCsv(table, TableFormat::kClock));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set,"
            "planet_above,planet_below,planet_transit,transit_altitude_deg,moonrise,moonset,"
            "moon_illuminated,utc_offset,elongation_deg,magnitude");
  EXPECT_EQ(lines[1],
            "1993-12-31,07:52,16:47,06:07,18:32,24:00,00:00,19:30,21:15,16:00,31.7546,,"
            "03:30,0.9877,+05:45,-12.35,0.40");
  EXPECT_EQ(lines[2], "1993-12-30,07:52,16:47,06:07,18:32,,00:00,,,,,,,,-03:30,,");

  table.request.observing = {};
  table.request.observing.moon = true;
  EXPECT_EQ(Lines(YearTableCsv(table, TableFormat::kClock))[1],
            "1993-12-31,07:52,16:47,06:07,18:32,24:00,00:00,,03:30,0.9877,+05:45,-12.35,0.40");
}

}  // namespace
}  // namespace planetvis
