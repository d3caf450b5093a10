/*
 * Checks NightVisibilityOf on single days and VisibleStretches on a run of nine days, with clock
 * times written by hand so that no astronomy is computed. Each test describes its days as Day
 * values, which RowOf turns into the rows the two functions read. Wherever the Sun both rises and
 * sets, the night runs from 18 to 6, so its length is 12 hours.
 */
#include "table/night_visibility.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace planetvis {
namespace {

constexpr std::optional<double> kNone;

// A day of the table: sunrise, sunset, the planet's rising and setting (zone hours, or
// none), and where the Sun and the planet stay on a day without their events.
struct Day {
  std::optional<double> sunrise, sunset, rise, set;
  // The two flags count only for an event without an hour. Left out, they put the body below the
  // horizon, so a day with neither sunrise nor sunset is a polar night unless it says kAbove.
  AllDay sunAllDay = AllDay::kBelow;
  AllDay planetAllDay = AllDay::kBelow;
};

// Fills just the four curves NightVisibilityOf reads; one flag serves both events of a body.
DayRow RowOf(const Day& day) {
  DayRow row;
  row[Curve::kSunrise] = {day.sunrise, day.sunAllDay};
  row[Curve::kSunset] = {day.sunset, day.sunAllDay};
  row[Curve::kPlanetRise] = {day.rise, day.planetAllDay};
  row[Curve::kPlanetSet] = {day.set, day.planetAllDay};
  return row;
}

TEST(NightVisibility, EachKindOfNight) {
  struct Case {
    const char* note;
    Day day;
    NightVisibility expected;
  };
  const AllDay above = AllDay::kAbove;
  // Expected are the evening hours, the morning hours, all night and polar night. Setting at 1
  // gives 1 - 18 = -17, on the clock 7 hours; up from 16 to 8 gives 14 hours both ways, cut to the
  // night's 12.
  const Case cases[] = {
      {"sets 2 h after the Sun", {6, 18, 8, 20}, {2, 0, false, false}},
      {"sets after midnight", {6, 18, 9, 1}, {7, 0, false, false}},
      {"rises 3 h before the Sun", {6, 18, 3, 15}, {0, 3, false, false}},
      {"up before sunset until after sunrise", {6, 18, 16, 8}, {12, 12, true, false}},
      {"never sets", {6, 18, kNone, kNone, AllDay::kBelow, above}, {12, 12, true, false}},
      {"never rises", {6, 18, kNone, kNone}, {0, 0, false, false}},
      // Seen only in the middle of the night: neither stretch holds it.
      {"rises after sunset, sets before sunrise", {6, 18, 21, 3}, {0, 0, false, false}},
      {"rises before sunset and does not set", {6, 18, 17, kNone}, {12, 0, false, false}},
      {"rises with the Sun", {6, 18, 6, 17}, {0, 0, false, false}},
      {"polar night, the planet rises", {kNone, kNone, 10, 14}, {0, 0, false, true}},
      {"polar night, the planet up all day",
       {kNone, kNone, kNone, kNone, AllDay::kBelow, above},
       {0, 0, false, true}},
      {"polar night, the planet down all day", {kNone, kNone, kNone, kNone}, {0, 0, false, false}},
      {"midnight Sun", {kNone, kNone, 10, 14, above}, {0, 0, false, false}},
      {"the Sun sets and does not rise", {kNone, 23.5, 10, 23.9}, {0, 0, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const NightVisibility night = NightVisibilityOf(RowOf(c.day));
    EXPECT_NEAR(night.eveningHours, c.expected.eveningHours, 1e-12);
    EXPECT_NEAR(night.morningHours, c.expected.morningHours, 1e-12);
    EXPECT_EQ(night.allNight, c.expected.allNight);
    EXPECT_EQ(night.polarNight, c.expected.polarNight);
  }
}

TEST(NightVisibility, StretchesOfTheYear) {
  // A day's index here is what firstDay and lastDay report, so an inserted day shifts the expected
  // ones. Day 6, with the planet down, closes the morning stretch.
  const std::vector<Day> days = {
      {6, 18, 8, 18.35},  // 0: 21 minutes, too short to count
      {6, 18, 8, 18.45},  // 1
      {6, 18, 8, 19},     // 2
      {6, 18, 16, 8},     // 3: all night, which ends the evening stretch
      {6, 18, 4, 18.7},   // 4: in the evening and in the morning
      {6, 18, 4, 15},     // 5
      {6, 18, kNone, kNone},  {kNone, kNone, 10, 14},  // 7, 8: the polar night
      {kNone, kNone, 11, 15},
  };
  std::vector<DayRow> rows;
  for (const Day& day : days) rows.push_back(RowOf(day));
  struct Expected {
    Visibility kind;
    std::size_t first, last;
    double mostHours;
  };
  // Ordered by kind first, so the whole night of day 3 comes after the morning of days 4 and 5.
  const Expected expected[] = {
      {Visibility::kEvening, 1, 2, 1},    {Visibility::kEvening, 4, 4, 0.7},
      {Visibility::kMorning, 4, 5, 2},    {Visibility::kAllNight, 3, 3, 0},
      {Visibility::kPolarNight, 7, 8, 0},
  };
  const std::vector<VisibleStretch> stretches = VisibleStretches(rows);
  // Stops the test on a mismatch, before the loop could index past the end of expected.
  ASSERT_EQ(stretches.size(), std::size(expected));
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stretches[i].kind, expected[i].kind);
    EXPECT_EQ(stretches[i].firstDay, expected[i].first);
    EXPECT_EQ(stretches[i].lastDay, expected[i].last);
    EXPECT_NEAR(stretches[i].mostHours, expected[i].mostHours, 1e-12);
  }
  EXPECT_TRUE(VisibleStretches({}).empty());
}

}  // namespace
}  // namespace planetvis
