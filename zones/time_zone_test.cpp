#include "zones/time_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "tests/support/failure_text.h"
#include "tests/support/zone_reference.h"
#include "timescales/calendar.h"
#include "timescales/julian_date.h"

namespace planetvis {
namespace {

// Noon UT of a date of the Gregorian calendar (from 1583 on the program's too).
double NoonJD(int year, int month, int day) {
  return std::floor(CalendarToJD(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                 static_cast<std::int16_t>(year))) +
         1.0;
}

double MinutesAt(const std::string& zone, double utJD) {
  const auto offset = ZoneOffsetAt(zone, utJD);
  EXPECT_TRUE(offset) << zone;
  return offset ? std::round(offset->zoneHours * 60.0 * 60.0) / 60.0 : -9999;
}

// Day index 0 is 1 January of a year that is not a leap year.
std::size_t DayIndex(int month, int day) {
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return static_cast<std::size_t>(kBefore[month - 1] + day - 1);
}

TEST(WallClock, WinterAndSummerOffsetsInEveryYear) {
  // Minutes ahead of UT on 1 January and 1 July at noon UT: the zone files list their
  // changes up to 2037; later years follow the rule of the file's footer.
  struct Case {
    const char* zone;
    double january, july;
  };
  for (const Case& c : {Case{"America/New_York", -300, -240}, Case{"Europe/London", 0, 60},
                        Case{"Australia/Lord_Howe", 660, 630}, Case{"Pacific/Chatham", 825, 765},
                        Case{"Asia/Kathmandu", 345, 345}, Case{"America/St_Johns", -210, -150},
                        Case{"Europe/Bucharest", 120, 180}}) {
    for (const int year : {2037, 2038, 2100, 2500}) {
      SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(year));
      EXPECT_EQ(MinutesAt(c.zone, NoonJD(year, 1, 1)), c.january);
      EXPECT_EQ(MinutesAt(c.zone, NoonJD(year, 7, 1)), c.july);
    }
  }
  EXPECT_EQ(ZoneOffsetAt("America/New_York", NoonJD(2100, 7, 1))->abbreviation, "EDT");
  // A zone that names its offsets by numbers has no abbreviation.
  EXPECT_EQ(ZoneOffsetAt("Australia/Lord_Howe", NoonJD(2100, 7, 1))->abbreviation, "");
}

TEST(WallClock, BeforeTheFirstChangeTheEarliestOffset) {
  // Local mean time, to the second, before the zones' first listed change.
  EXPECT_EQ(MinutesAt("America/New_York", NoonJD(1800, 1, 1)) * 60, -17762);
  EXPECT_EQ(MinutesAt("Europe/London", NoonJD(1200, 7, 1)) * 60, -75);
  EXPECT_EQ(MinutesAt("Asia/Kathmandu", NoonJD(1000, 1, 1)) * 60, 20476);
}

TEST(WallClock, ChangeDaysOf2100AreShortAndLong) {
  // The first and last day of summer time in 2100, from the footer's rule.
  struct Case {
    const char* zone;
    int month, day;
    double hours;          // the day's length
    double before, after;  // minutes ahead of UT
  };
  for (const Case& c :
       {Case{"America/New_York", 3, 14, 23, -300, -240},
        Case{"America/New_York", 11, 7, 25, -240, -300}, Case{"Europe/London", 3, 28, 23, 0, 60},
        Case{"Europe/London", 10, 31, 25, 60, 0}, Case{"Australia/Lord_Howe", 4, 4, 24.5, 660, 630},
        Case{"Australia/Lord_Howe", 10, 3, 23.5, 630, 660},
        Case{"Pacific/Chatham", 9, 26, 23, 765, 825}}) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.month) + "-" + std::to_string(c.day));
    const Expected<std::vector<WallDay>> year = WallDaysOfYear(c.zone, 2100);
    ASSERT_TRUE(year);
    ASSERT_EQ(year->size(), 365u);
    const WallDay& day = year->at(DayIndex(c.month, c.day));
    EXPECT_NEAR((day.endJD - day.startJD) * 24, c.hours, 1e-6);
    ASSERT_EQ(day.changes.size(), 1u);
    EXPECT_DOUBLE_EQ(day.start.zoneHours * 60, c.before);
    EXPECT_DOUBLE_EQ(day.EndZoneHours() * 60, c.after);
    // The clock shows 00:00 at the start and 24:00 at the end, however long the day.
    EXPECT_NEAR(day.ClockHoursAt(day.startJD), 0, 1e-6);
    EXPECT_NEAR(day.ClockHoursAt(day.endJD), 24, 1e-6);
    // The days before and after are whole days without a change.
    for (const std::size_t other : {DayIndex(c.month, c.day) - 1, DayIndex(c.month, c.day) + 1}) {
      EXPECT_TRUE(year->at(other).changes.empty());
      EXPECT_NEAR((year->at(other).endJD - year->at(other).startJD) * 24, 24, 1e-6);
    }
  }
  int changeDays = 0;
  const std::vector<WallDay> kathmandu = WallDaysOfYear("Asia/Kathmandu", 2100).value();
  for (const WallDay& day : kathmandu) {
    changeDays += day.changes.empty() ? 0 : 1;
  }
  EXPECT_EQ(changeDays, 0);
}

TEST(WallClock, TheFootersRuleGoesOnToTheLastYear) {
  // New York's summer time from the second Sunday of March to the first Sunday of
  // November, as the footer's rule has it, in every year the program takes; London's
  // from the last Sunday of March to the last of October. Before the first listed change
  // there is none.
  const auto sunday = [](const WallDay& day) {
    // The day's number: its local midnight's Julian date plus a half, a whole number.
    const long long number = std::llround(day.startJD + 0.5 + day.start.zoneHours / 24);
    return (number + 1) % 7 == 0;
  };
  struct Case {
    const char* zone;
    int year;
    int springFrom;               // the first of the seven days of March it can fall on
    int autumnMonth, autumnFrom;  // and of autumn's month
  };
  for (const Case& c :
       {Case{"America/New_York", 2437, 8, 11, 1}, Case{"America/New_York", 2438, 8, 11, 1},
        Case{"America/New_York", 3000, 8, 11, 1}, Case{"America/New_York", 9999, 8, 11, 1},
        Case{"America/New_York", 32767, 8, 11, 1}, Case{"Europe/London", 32763, 25, 10, 25}}) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year));
    const std::vector<WallDay> year = WallDaysOfYear(c.zone, c.year).value();
    ASSERT_EQ(year.size(), 365u);
    std::vector<std::size_t> changeDays;
    for (std::size_t i = 0; i < year.size(); ++i) {
      if (!year[i].changes.empty()) changeDays.push_back(i);
    }
    ASSERT_EQ(changeDays.size(), 2u);
    const std::size_t spring = changeDays[0], autumn = changeDays[1];
    EXPECT_TRUE(sunday(year[spring]) && sunday(year[autumn]));
    EXPECT_GE(spring, DayIndex(3, c.springFrom));
    EXPECT_LT(spring, DayIndex(3, c.springFrom) + 7);
    EXPECT_GE(autumn, DayIndex(c.autumnMonth, c.autumnFrom));
    EXPECT_LT(autumn, DayIndex(c.autumnMonth, c.autumnFrom) + 7);
    EXPECT_NEAR((year[spring].endJD - year[spring].startJD) * 24, 23, 1e-6);
    EXPECT_NEAR((year[autumn].endJD - year[autumn].startJD) * 24, 25, 1e-6);
    EXPECT_EQ(year[spring].EndZoneHours() - year[spring].start.zoneHours, 1);
  }
  const std::vector<WallDay> first = WallDaysOfYear("America/New_York", -32768).value();
  for (const WallDay& day : first) EXPECT_TRUE(day.changes.empty());
}

TEST(WallClock, AZoneThatEndedItsChangesHasNoneLater) {
  // Istanbul keeps +03 all year since 2016: no change in its footer's years either.
  for (const int year : {2100, 2500, 32767}) {
    const std::vector<WallDay> days = WallDaysOfYear("Europe/Istanbul", year).value();
    for (const WallDay& day : days) {
      EXPECT_TRUE(day.changes.empty()) << year;
      EXPECT_EQ(day.start.zoneHours, 3) << year;
    }
  }
}

TEST(WallClock, AClockThatSkipsToMidnightEndsTheDayBeforeAtTheChange) {
  // Nuuk, 30 March 2030: from 23:00 of the Saturday the clocks go to 00:00 of the
  // Sunday (the rule's -1:00 of the Sunday), so the Saturday is 23 hours and the
  // Sunday a whole day of the new offset.
  const std::vector<WallDay> year = WallDaysOfYear("America/Nuuk", 2030).value();
  const WallDay& saturday = year.at(DayIndex(3, 30));
  const WallDay& sunday = year.at(DayIndex(3, 31));
  EXPECT_NEAR((saturday.endJD - saturday.startJD) * 24, 23, 1e-6);
  ASSERT_EQ(saturday.changes.size(), 1u);
  EXPECT_EQ(saturday.changes.front().utJD, saturday.endJD);
  EXPECT_EQ(saturday.start.zoneHours, -2);
  EXPECT_EQ(saturday.EndZoneHours(), -1);
  EXPECT_NEAR(saturday.ClockHoursAt(saturday.endJD - 1e-7), 23, 1e-4);
  EXPECT_TRUE(sunday.changes.empty());
  EXPECT_EQ(sunday.start.zoneHours, -1);
  EXPECT_EQ(sunday.startJD, saturday.endJD);
  EXPECT_NEAR((sunday.endJD - sunday.startJD) * 24, 24, 1e-6);
}

TEST(WallClock, ADaySkippedWholeIsEmptyAndHoldsTheChange) {
  // Apia went from -10 to +14 at the end of 29 December 2011: the 30th never was.
  const std::vector<WallDay> year = WallDaysOfYear("Pacific/Apia", 2011).value();
  const WallDay& skipped = year.at(363);
  EXPECT_EQ(skipped.startJD, skipped.endJD);
  ASSERT_EQ(skipped.changes.size(), 1u);
  EXPECT_EQ(skipped.start.zoneHours, -10);
  EXPECT_EQ(skipped.EndZoneHours(), 14);
  EXPECT_TRUE(year.at(362).changes.empty());
  EXPECT_TRUE(year.at(364).changes.empty());
  EXPECT_EQ(year.at(364).start.zoneHours, 14);
  EXPECT_EQ(DayHolding(year, skipped.startJD), std::optional<std::size_t>(364));
}

TEST(WallClock, ClocksBackAcrossMidnightShareTheStretchBetweenTheTwoMidnights) {
  // St John's, 28 October 1990: at 00:01 the clocks went back to 23:01 of the 27th. The
  // minute from the first 00:00 is the 28th's, the hour after the change the 27th's.
  const std::vector<WallDay> year = WallDaysOfYear("America/St_Johns", 1990).value();
  const WallDay& saturday = year.at(DayIndex(10, 27));
  const WallDay& sunday = year.at(DayIndex(10, 28));
  const double change = sunday.startJD + 1.0 / 1440;
  EXPECT_NEAR((saturday.endJD - sunday.startJD) * 24, 1, 1e-6);
  for (const WallDay* day : {&saturday, &sunday}) {
    ASSERT_EQ(day->changes.size(), 1u);
    EXPECT_NEAR(day->changes.front().utJD, change, 1e-9);
    EXPECT_EQ(day->elsewhere.size(), 1u);
  }
  const double minute = 1.0 / 1440;
  for (const auto& [t, index] : std::vector<std::pair<double, std::size_t>>{
           {sunday.startJD - minute, DayIndex(10, 27)},
           {sunday.startJD + 0.5 * minute, DayIndex(10, 28)},
           {change + minute, DayIndex(10, 27)},
           {saturday.endJD + minute, DayIndex(10, 28)}}) {
    EXPECT_EQ(DayHolding(year, t), std::optional<std::size_t>(index)) << (t - change) * 1440;
    const WallDay& day = year[index];
    EXPECT_TRUE(day.Holds(t));
    EXPECT_GE(day.ClockHoursAt(t), 0);
    EXPECT_LT(day.ClockHoursAt(t), 24);
  }
  EXPECT_NEAR(saturday.ClockHoursAt(change), 23 + 1.0 / 60, 1e-6);
}

TEST(WallClock, DaysFollowOneAnotherWithoutGaps) {
  for (const char* zone : {"America/New_York", "America/Havana", "Europe/London"}) {
    const std::vector<WallDay> year = WallDaysOfYear(zone, 2024).value();
    ASSERT_EQ(year.size(), 366u) << zone;
    for (std::size_t i = 0; i + 1 < year.size(); ++i) {
      EXPECT_EQ(year[i].endJD, year[i + 1].startJD) << zone << " day " << i;
    }
  }
}

TEST(WallClock, AClockThatSkipsMidnightStartsTheDayAtTheChange) {
  // Havana, 10 March 2024: from 23:59:59 of the 9th the clocks go to 01:00 of the 10th.
  const std::vector<WallDay> year = WallDaysOfYear("America/Havana", 2024).value();
  const WallDay& day = year.at(31 + 29 + 9);
  ASSERT_EQ(day.changes.size(), 1u);
  EXPECT_EQ(day.changes.front().utJD, day.startJD);
  EXPECT_EQ(day.start.zoneHours, -5);
  EXPECT_NEAR(day.ClockHoursAt(day.startJD), 1, 1e-6);
  EXPECT_NEAR((day.endJD - day.startJD) * 24, 23, 1e-6);
}

TEST(WallClock, DaysBeforeTheReformAreJulian) {
  // 1 January 1400 of the Julian calendar, London's local mean time.
  const std::vector<WallDay> year = WallDaysOfYear("Europe/London", 1400).value();
  ASSERT_EQ(year.size(), 366u);  // a Julian leap year
  EXPECT_NEAR(year.front().startJD, CalendarToJD(1, 1, 1400) + 75.0 / 86400, 1e-7);
}

TEST(WallClock, UnknownNamesAreNamed) {
  EXPECT_EQ(FailureText(WallDaysOfYear("Europe/Atlantis", 2024)),
            "unknown time zone \"Europe/Atlantis\" (not in the system's tz database)");
  EXPECT_FALSE(ZoneOffsetAt("Europe/Atlantis", 2460000.5));
  EXPECT_FALSE(ZoneOffsetAt("", 2460000.5));
}

// Bucharest's clocks go forward at 1 h UT on 31 March 2024 (3 h local), back at 1 h UT on
// 27 October.
// Only names of the database's shape are looked up: none reads a file outside it.
TEST(WallClock, OnlyZoneNamesAreLookedUp) {
  for (const char* name : {"Europe/Bucharest", "Etc/GMT+5", "America/Port-au-Prince",
                           "America/Argentina/Buenos_Aires", "UTC", "EST5EDT"}) {
    EXPECT_TRUE(IsZoneName(name)) << name;
    EXPECT_TRUE(WallDaysOfYear(name, 2025)) << name;
  }
  for (const char* name :
       {"", "/etc/localtime", "../../../../etc/localtime", "Europe/../Etc/UTC", "Europe//Paris",
        "Europe/Paris/", "Europe/Par is", "./UTC", "Europe/Paris\n"}) {
    EXPECT_FALSE(IsZoneName(name)) << name;
    EXPECT_FALSE(WallDaysOfYear(name, 2025)) << name;
  }
}

TEST(OffsetsAtInstants, EitherSideOfTheChanges) {
  const double march31 = 2460400.5;
  const double october27 = 2460610.5;
  const Expected<std::vector<double>> offsets =
      OffsetsAtInstants("Europe/Bucharest", {march31 + 3599.0 / 86400, march31 + 1.0 / 24,
                                             october27 + 3599.0 / 86400, october27 + 1.0 / 24});
  ASSERT_TRUE(offsets) << offsets.error();
  EXPECT_EQ(*offsets, (std::vector<double>{2, 3, 3, 2}));
  EXPECT_FALSE(OffsetsAtInstants("Mars/Olympus_Mons", {march31}));
}

// ---- Against Python's zoneinfo (zones/reference/change_days.py) ----

// Unix seconds of a UT Julian date, to the nearest second.
long long UnixSeconds(double jd) {
  return std::llround((jd - 2440587.5) * 86400);
}

double JDOfUnix(double seconds) {
  return 2440587.5 + seconds / 86400;
}

// "+02:00" or "-03:30".
std::string OffsetText(double hours) {
  const long minutes = std::lround(hours * 60);
  char text[48];
  std::snprintf(text, sizeof text, "%c%02ld:%02ld", minutes < 0 ? '-' : '+',
                std::labs(minutes) / 60, std::labs(minutes) % 60);
  return text;
}

// The row of a date in its year's days.
std::size_t IndexOfDate(int year, int month, int day) {
  const std::vector<CalendarDay> days = DaysOfYear(static_cast<std::int16_t>(year));
  return static_cast<std::size_t>(
      std::find_if(days.begin(), days.end(),
                   [&](const CalendarDay& d) { return d.month == month && d.day == day; }) -
      days.begin());
}

// Each change day of the zones with unusual rules, 1970 to 2100, as zoneinfo has it:
// where the day begins and ends, the stretches the clocks show its date on with the
// offset of each and the time the clock shows, the stretches between them the other
// days', and the offsets its row names.
TEST(WallClock, ChangeDaysOfUnusualZonesEqualZoneinfo) {
  const std::vector<ReferenceChangeDay> reference = ReadChangeDays();
  ASSERT_GT(reference.size(), 3000u);
  std::map<std::pair<std::string, int>, std::vector<WallDay>> years;
  std::set<std::string> zones;
  for (const ReferenceChangeDay& c : reference) {
    SCOPED_TRACE(c.zone + " " + std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    zones.insert(c.zone);
    auto [it, added] = years.try_emplace({c.zone, c.year});
    if (added) it->second = WallDaysOfYear(c.zone, c.year).value();
    const WallDay& day = it->second.at(IndexOfDate(c.year, c.month, c.day));
    const std::string offsets = OffsetText(day.start.zoneHours) +
                                (day.changes.empty() ? "" : "/" + OffsetText(day.EndZoneHours()));
    EXPECT_EQ(offsets, c.utcOffset);
    if (c.pieces.empty()) {
      EXPECT_EQ(day.startJD, day.endJD);
      continue;
    }
    EXPECT_EQ(UnixSeconds(day.startJD), c.pieces.front().from);
    EXPECT_EQ(UnixSeconds(day.endJD), c.pieces.back().to);
    const long long midnight = (std::llround(CalendarToJD(static_cast<std::int16_t>(c.day),
                                                          static_cast<std::int16_t>(c.month),
                                                          static_cast<std::int16_t>(c.year)) -
                                             2440587.5)) *
                               86400;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      const ReferencePiece& p = c.pieces[i];
      const double middle = JDOfUnix(0.5 * static_cast<double>(p.from + p.to));
      EXPECT_TRUE(day.Holds(middle)) << p.from;
      EXPECT_EQ(std::lround(day.ZoneHoursAt(middle) * 3600), p.offsetSeconds) << p.from;
      // The clock at the piece's start, hours after the day's 00:00.
      EXPECT_NEAR(day.ClockHoursAt(JDOfUnix(static_cast<double>(p.from))),
                  static_cast<double>(p.from + p.offsetSeconds - midnight) / 3600, 1e-6)
          << p.from;
      if (i + 1 < c.pieces.size() && p.to < c.pieces[i + 1].from) {
        EXPECT_FALSE(day.Holds(JDOfUnix(0.5 * static_cast<double>(p.to + c.pieces[i + 1].from))));
      }
    }
  }
  EXPECT_EQ(zones.size(), 18u);
}

// The zones of the system's database (its tzdata.zi), or none where it has no such file.
std::vector<std::string> DatabaseZones() {
  const char* dir = std::getenv("TZDIR");
  std::ifstream in(std::string(dir != nullptr ? dir : "/usr/share/zoneinfo") + "/tzdata.zi");
  std::vector<std::string> zones;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Z ", 0) == 0) zones.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return zones;
}

// Every instant of the year (sampled at each day's start, end and change, and between
// them) is on exactly one day, the one DayHolding names, which has the zone's offset of
// the instant and shows a clock time from 00:00 to 24:00.
void ExpectEachInstantOnOneDay(const std::string& zone, int year) {
  const std::vector<WallDay> days = WallDaysOfYear(zone, year).value();
  std::vector<double> edges;
  for (const WallDay& day : days) {
    edges.push_back(day.startJD);
    edges.push_back(day.endJD);
    for (const ClockChange& change : day.changes) edges.push_back(change.utJD);
    for (const UtSpan& span : day.elsewhere) edges.insert(edges.end(), {span.fromJD, span.toJD});
  }
  std::sort(edges.begin(), edges.end());
  std::vector<double> samples;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (edges[i] == edges[i + 1]) continue;
    samples.insert(samples.end(), {edges[i], 0.5 * (edges[i] + edges[i + 1])});
  }
  const std::vector<double> offsets = OffsetsAtInstants(zone, samples).value();
  for (std::size_t s = 0; s < samples.size(); ++s) {
    const double t = samples[s];
    std::vector<std::size_t> holding;
    for (std::size_t i = 0; i < days.size(); ++i) {
      if (days[i].Holds(t)) holding.push_back(i);
    }
    ASSERT_EQ(holding.size(), 1u) << zone << " " << year << " at " << UnixSeconds(t);
    const WallDay& day = days[holding[0]];
    ASSERT_EQ(DayHolding(days, t), holding[0]) << zone << " " << year;
    EXPECT_EQ(day.ZoneHoursAt(t), offsets[s]) << zone << " " << year << " at " << UnixSeconds(t);
    EXPECT_GE(day.ClockHoursAt(t), -1e-6) << zone << " " << year;
    EXPECT_LT(day.ClockHoursAt(t), 24) << zone << " " << year;
  }
}

class EveryZone : public testing::TestWithParam<int> {};

TEST_P(EveryZone, EachInstantIsOnOneDay) {
  const std::vector<std::string> zones = DatabaseZones();
  if (zones.empty()) GTEST_SKIP() << "the system's tz database has no tzdata.zi";
  for (const std::string& zone : zones) ExpectEachInstantOnOneDay(zone, GetParam());
}

// Years of LMT, of the first summer times, of wars, of the footers' rules, and of days
// skipped (Kwajalein 1993, Kiritimati 1994, Apia 2011) or clocks going back across
// midnight (St John's 1990, Casey 2010).
INSTANTIATE_TEST_SUITE_P(Years, EveryZone,
                         testing::Values(1850, 1919, 1942, 1970, 1990, 1993, 1994, 2010, 2011, 2024,
                                         2038, 2100, 2400));

}  // namespace
}  // namespace planetvis
