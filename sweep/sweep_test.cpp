#include "sweep/sweep.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/planet_elements.h"
#include "ephemeris/planet_position.h"
#include "ephemeris/sun_position.h"
#include "riseset/rise_set.h"
#include "timescales/julian_date.h"
#include "timescales/sidereal_time.h"

namespace planetvis {
namespace {

constexpr double kBucharestLatitude = 44.413888;
constexpr double kBucharestLongitude = 1.7397541;
// Half a unit of the third decimal: the published values to the digits shown.
constexpr Real kThreeDigits = 0.0005;

// A day of 1993 (or `year`) in zone 2, as at Bucharest.
SweepDate Date(std::int16_t day, std::int16_t month, std::int16_t year = 1993) {
  return {year, month, day, 2.0};
}

// The Sun or twilight pass of one day, from a fresh Sun cache.
PassTimes Solar(char kind, const SweepDate& date, double latitude = kBucharestLatitude) {
  SunPlaceCache sun;
  return RefineSolarPair(kind, latitude, kBucharestLongitude, date, sun);
}

// Venus's pass of one day, after a day before that left `beforeRise` and `beforeSet`.
PassTimes Venus(const SweepDate& date, double latitude = kBucharestLatitude, Real beforeRise = 0,
                Real beforeSet = 0, std::int16_t planetNumber = 2) {
  SunPlaceCache sun;
  return RefinePlanetPair(planetNumber, latitude, kBucharestLongitude, date, sun, beforeRise,
                          beforeSet);
}

// The yearbook's example place: Bucharest, zone 2, with Venus in 1993.
YearRequest Bucharest(std::int16_t year = 1993, std::int16_t planetNumber = 2) {
  YearRequest request;
  request.year = year;
  request.planetNumber = planetNumber;
  request.latitudeDeg = kBucharestLatitude;
  request.longitudeHours = kBucharestLongitude;
  request.zoneHours = 2;
  return request;
}

const DayRow* FindDay(const YearTable& table, std::int16_t day, std::int16_t month) {
  for (const DayRow& row : table.days) {
    if (row.day == day && row.month == month) return &row;
  }
  return nullptr;
}

double Hours(const DayRow& row, Curve curve) {
  return row[curve].zoneHours.value_or(-1.0);
}

// A row of six times on a date; a negative time stands for no event.
DayRow Row(std::int16_t day, std::int16_t month, std::array<double, 6> times) {
  DayRow row;
  row.day = day;
  row.month = month;
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (times[i] >= 0) row.events[i].zoneHours = times[i];
  }
  return row;
}

TEST(ProvisionalJDTest, SplitsTheTimeAndDatesItOnTheCurrentDay) {
  const struct {
    Real time;
    std::int16_t hour, minute;
    Real seconds;
  } cases[] = {
      {7.875, 7, 52, 30.0},
      {kNoEventHour, 100, 0, 0.0},  // four days and four hours after the date's 0h
      {0.0, 0, 0, 0.0},
      {24.0, 24, 0, 0.0},
  };
  for (const auto& c : cases) {
    const ProvisionalInstant instant = ProvisionalJD(c.time, Date(1, 1));
    EXPECT_EQ(instant.hour, c.hour) << c.time;
    EXPECT_EQ(instant.minute, c.minute) << c.time;
    EXPECT_NEAR(instant.seconds, c.seconds, 1e-9) << c.time;
    // 0h zone time of 1 January 1993 in zone 2 is 22h UT of 31 December.
    EXPECT_NEAR(instant.jd, 2448988.5 + (c.time - 2.0) / 24.0, 1e-9) << c.time;
  }
  EXPECT_NEAR(ProvisionalJD(12.0, Date(15, 7)).jd, CalendarToJD(15, 7, 1993) + 10.0 / 24.0, 1e-9);
  // A zone of five and a half hours ahead of UT.
  SweepDate india = Date(15, 7);
  india.zoneHours = 5.5;
  EXPECT_NEAR(ProvisionalJD(12.0, india).jd, CalendarToJD(15, 7, 1993) + 6.5 / 24.0, 1e-9);
}

TEST(LeapYearFlagTest, FebruaryFollowsTheCalendarTheDatesAreCountedIn) {
  const struct {
    std::int16_t year, februaryDays;
    const char* note;
  } cases[] = {
      {1900, 28, "Gregorian century"},
      {1993, 28, ""},
      {1996, 29, ""},
      {2000, 29, "Gregorian fourth century"},
      {2100, 28, "Gregorian century"},
      {1583, 28, "first Gregorian year"},
      {1600, 29, ""},
      {1582, 28, "year of the reform, Julian"},
      {1500, 29, "Julian century"},
      {1580, 29, ""},
      {0, 29, "1 BC"},
      {-4, 29, "5 BC"},
      {-1, 28, "negative remainder"},
      {-100, 29, "Julian century"},
      {-4000, 29, ""},
      {32767, 28, ""},
      {-32768, 29, ""},
  };
  for (const auto& c : cases) {
    const std::int16_t leapYear = LeapYearFlag(c.year);
    EXPECT_EQ(DaysInMonth(2, leapYear), c.februaryDays) << c.year << " " << c.note;
    int yearDays = 0;
    for (std::int16_t month = 1; month <= 12; ++month) yearDays += DaysInMonth(month, leapYear);
    EXPECT_EQ(yearDays, 365 + leapYear) << c.year;
  }
}

// Times that the correction changes by exactly timeCorrection, on the dates it applies.
TEST(SeasonalCorrectionTest, EveningFrom20MarchMorningFrom21MarchBothTo21September) {
  const struct {
    std::int16_t day, month;
    bool morning, evening;
  } cases[] = {
      {1, 1, false, false}, {19, 3, false, false}, {20, 3, false, true},   {21, 3, true, true},
      {31, 3, true, true},  {1, 4, true, true},    {31, 8, true, true},    {1, 9, true, true},
      {21, 9, true, true},  {22, 9, false, false}, {31, 12, false, false},
  };
  for (const auto& c : cases) {
    DayRow row = Row(c.day, c.month, {6.0, 18.0, 4.5, 19.5, 10.0, 20.0});
    ApplySeasonalCorrection(row);
    const Real morning = c.morning ? kTimeCorrectionHours : 0.0;
    const Real evening = c.evening ? kTimeCorrectionHours : 0.0;
    EXPECT_DOUBLE_EQ(Hours(row, Curve::kSunrise), 6.0 - morning) << c.day << "." << c.month;
    EXPECT_DOUBLE_EQ(Hours(row, Curve::kTwilightBegin), 4.5 - morning) << c.day << "." << c.month;
    EXPECT_DOUBLE_EQ(Hours(row, Curve::kSunset), 18.0 - evening) << c.day << "." << c.month;
    EXPECT_DOUBLE_EQ(Hours(row, Curve::kTwilightEnd), 19.5 - evening) << c.day << "." << c.month;
    EXPECT_EQ(Hours(row, Curve::kPlanetRise), 10.0);
    EXPECT_EQ(Hours(row, Curve::kPlanetSet), 20.0);
  }
}

TEST(SeasonalCorrectionTest, WrapsBelowMidnightOnceAndLeavesNoEvent) {
  DayRow row = Row(1, 6, {0.03, -1, kTimeCorrectionHours, 0.0, -1, -1});
  row[Curve::kSunset].allDay = AllDay::kAbove;
  ApplySeasonalCorrection(row);
  EXPECT_NEAR(Hours(row, Curve::kSunrise), 23.9661, 1e-4);
  EXPECT_DOUBLE_EQ(Hours(row, Curve::kSunrise), 0.03 - 0.06388888888888888 + 24.0);
  EXPECT_EQ(Hours(row, Curve::kTwilightBegin), 0.0) << "equal to the correction: 0.0, not 24.0";
  EXPECT_FALSE(row[Curve::kSunset].Happens());
  EXPECT_EQ(row[Curve::kSunset].allDay, AllDay::kAbove);
  EXPECT_DOUBLE_EQ(Hours(row, Curve::kTwilightEnd), 24.0 - kTimeCorrectionHours);
  EXPECT_FALSE(row[Curve::kPlanetRise].Happens());
  EXPECT_FALSE(row[Curve::kPlanetSet].Happens());
}

TEST(RefinementTest, BucharestFirstJanuaryEveryPassInThreeSteps) {
  const PassTimes sun = Solar(kSunKind, Date(1, 1));
  const PassTimes twilight = Solar(kTwilightKind, Date(1, 1));
  const PassTimes venus = Venus(Date(1, 1));
  for (const PassTimes* pass : {&sun, &twilight, &venus}) {
    EXPECT_EQ(pass->steps, 3);
    EXPECT_EQ(pass->end, PassEnd::kConverged);
  }
  EXPECT_NEAR(sun.rise, 7.865, kThreeDigits);
  EXPECT_NEAR(sun.set, 16.779, kThreeDigits);
  EXPECT_NEAR(twilight.rise, 6.112, kThreeDigits);
  EXPECT_NEAR(twilight.set, 18.532, kThreeDigits);
  EXPECT_NEAR(venus.rise, 10.397, kThreeDigits);
  EXPECT_NEAR(venus.set, 20.643, kThreeDigits);
}

TEST(RefinementTest, TheSunCacheChangesNoTime) {
  // The same day's pass with a cache left by another day's passes.
  SunPlaceCache used;
  RefineSolarPair(kSunKind, kBucharestLatitude, kBucharestLongitude, Date(20, 3), used);
  RefineSolarPair(kTwilightKind, kBucharestLatitude, kBucharestLongitude, Date(21, 3), used);
  for (const char kind : {kSunKind, kTwilightKind}) {
    const PassTimes fresh = Solar(kind, Date(21, 3));
    const PassTimes again =
        RefineSolarPair(kind, kBucharestLatitude, kBucharestLongitude, Date(21, 3), used);
    EXPECT_EQ(again.steps, fresh.steps) << kind;
    EXPECT_EQ(again.rise, fresh.rise) << kind;
    EXPECT_EQ(again.set, fresh.set) << kind;
  }
}

TEST(RefinementTest, BucharestSpringEquinoxBeforeAndAfterTheCorrection) {
  const PassTimes sun = Solar(kSunKind, Date(21, 3));
  const PassTimes twilight = Solar(kTwilightKind, Date(21, 3));
  EXPECT_NEAR(sun.rise, 6.355, kThreeDigits);
  EXPECT_NEAR(sun.set, 18.550, kThreeDigits);
  EXPECT_NEAR(twilight.rise, 4.724, kThreeDigits);
  EXPECT_NEAR(twilight.set, 20.186, kThreeDigits);
  // The table carries the corrected times.
  const YearTable table = SweepYear(Bucharest());
  const DayRow& row = *FindDay(table, 21, 3);
  EXPECT_NEAR(Hours(row, Curve::kSunrise), 6.291, kThreeDigits);
  EXPECT_NEAR(Hours(row, Curve::kSunset), 18.486, kThreeDigits);
  EXPECT_NEAR(Hours(row, Curve::kTwilightBegin), 4.660, kThreeDigits);
  EXPECT_NEAR(Hours(row, Curve::kTwilightEnd), 20.122, kThreeDigits);
}

TEST(RefinementTest, AFractionalZoneShiftsEveryTime) {
  // Half an hour more ahead of UT: the same instants, half an hour later on the clock.
  SweepDate later = Date(1, 1);
  later.zoneHours = 2.5;
  const PassTimes sun = Solar(kSunKind, Date(1, 1));
  const PassTimes shifted = Solar(kSunKind, later);
  EXPECT_NEAR(shifted.rise - sun.rise, 0.5, 1e-3);
  EXPECT_NEAR(shifted.set - sun.set, 0.5, 1e-3);
}

TEST(PlanetPassTest, MidJulyRisingAlternatesAndEndsOnTheCycleTest) {
  // 14 July leaves its previous values to 15 July, as in the sweep.
  const PassTimes july14 = Venus(Date(14, 7));
  const PassTimes t = Venus(Date(15, 7), kBucharestLatitude, july14.prevRise, july14.prevSet);
  EXPECT_EQ(t.end, PassEnd::kCycle);
  EXPECT_LT(t.steps, kMaxPassSteps);
  const bool low =
      std::fabs(t.rise - 1.967) < kThreeDigits && std::fabs(t.prevRise - 2.032) < kThreeDigits;
  const bool high =
      std::fabs(t.rise - 2.032) < kThreeDigits && std::fabs(t.prevRise - 1.967) < kThreeDigits;
  EXPECT_TRUE(low || high) << t.rise << " after " << t.prevRise;
  // The setting time has settled meanwhile.
  EXPECT_LT(std::fabs(t.set - t.prevSet), kConvergenceLimitHours);
}

// Venus's times after the first step of a day's pass, which starts from 0.0 h: both
// provisional instants and their mean are that day's 0h.
void FirstPlanetStep(const SweepDate& date, Real& rise, Real& set) {
  const double jd = ProvisionalJD(0.0, date).jd;
  PlanetTable node, inclination, eccentricity, axis, perihelion, anomaly;
  Real x = 0, y = 0, z = 0, sunRA = 0, sunDec = 0, ra = 0, dec = 0, setLST = 0, riseLST = 0;
  SunPosition(jd, x, y, z, sunRA, sunDec);
  PlanetElements(jd, node, inclination, eccentricity, axis, perihelion, anomaly, 2);
  PlanetPosition(axis, eccentricity, perihelion, node, inclination, jd, x, y, z, ra, dec, anomaly,
                 2);
  RiseSetTimes(kPlanetKind, kBucharestLatitude, dec, dec, ra, ra, setLST, riseLST);
  SiderealToLocalTime(jd, kBucharestLongitude, setLST, set, date.zoneHours);
  SiderealToLocalTime(jd, kBucharestLongitude, riseLST, rise, date.zoneHours);
}

TEST(PlanetPassTest, FirstStepEndsThePassWhenItRepeatsTheValuesKeptFromTheDayBefore) {
  Real rise = 0, set = 0;
  FirstPlanetStep(Date(10, 4), rise, set);
  ASSERT_NE(rise, kNoEventHour);

  const PassTimes repeated = Venus(Date(10, 4), kBucharestLatitude, rise, set);
  EXPECT_EQ(repeated.steps, 1);
  EXPECT_EQ(repeated.end, PassEnd::kCycle);
  EXPECT_EQ(repeated.rise, rise);
  EXPECT_EQ(repeated.set, set);

  const PassTimes apart = Venus(Date(10, 4), kBucharestLatitude, rise + 1e-6, set);
  EXPECT_GT(apart.steps, 1);

  // A planet that neither rises nor sets, on a day after one like it: no event at once,
  // in the same state as after a pass from the start.
  const PassTimes polar = Venus(Date(10, 1), 85.0, kNoEventHour, kNoEventHour);
  EXPECT_EQ(polar.steps, 1);
  EXPECT_EQ(polar.end, PassEnd::kCycle);
  EXPECT_EQ(polar.rise, kNoEventHour);
  EXPECT_EQ(polar.set, kNoEventHour);
  EXPECT_EQ(polar.riseAboveAllDay, Venus(Date(10, 1), 85.0).riseAboveAllDay);
}

TEST(PlanetPassTest, NumberWithoutElementsGivesNoEventWithoutAStep) {
  for (const std::int16_t number : {0, 8, 10, -1, 32767}) {
    const PassTimes t = Venus(Date(1, 1), kBucharestLatitude, 5.0, 17.0, number);
    EXPECT_EQ(t.rise, kNoEventHour) << number;
    EXPECT_EQ(t.set, kNoEventHour) << number;
    EXPECT_FALSE(t.riseAboveAllDay) << number;
    EXPECT_EQ(t.steps, 0) << number;
  }
  const YearTable table = SweepYear(Bucharest(1993, 8));
  ASSERT_EQ(table.days.size(), 365u);
  for (const DayRow& row : table.days) {
    EXPECT_FALSE(row[Curve::kPlanetRise].Happens());
    EXPECT_EQ(row[Curve::kPlanetSet].allDay, AllDay::kBelow);
    EXPECT_TRUE(row[Curve::kSunrise].Happens());
  }
}

// Passes that never settle, at longitude 1.7397541 and zone 2 in 1993. Each must stop at
// the step bound. Those cycling through no event (the days just before the first dark
// night, the first sunrise, the first sunset) hand on no event, in the state of the day
// at its own instants; a pair of times swinging across 0h UT or zone midnight hands on
// one of the two, the other kept as previous.
struct UnsettledCase {
  Real latitude;
  char kind;
  std::int16_t month, firstDay, lastDay;
  // Values of the swinging time (rise for 'r', set for 's'); 0 for a no-event cycle.
  char swinging;
  Real low, high;
  bool aboveAllDay;  // for a no-event cycle
  const char* note;
};

TEST(StepBoundTest, PassesThatNeverSettleStopAndHandOnTheirRule) {
  const UnsettledCase cases[] = {
      {46, kTwilightKind, 6, 2, 4, 'r', 1.94, 2.07, false, "twilight begins near 0h UT"},
      {46, kTwilightKind, 7, 5, 6, 'r', 1.95, 2.06, false, "twilight begins near 0h UT"},
      {60, kTwilightKind, 8, 18, 21, 0, 0, 0, true,
       "before the first dark night; 21 August cycles over three"},
      {70, kSunKind, 1, 13, 16, 0, 0, 0, false, "before the first sunrise after the polar night"},
      {70, kSunKind, 7, 24, 27, 0, 0, 0, true, "before the first sunset after the midnight Sun"},
      {63, kTwilightKind, 4, 12, 12, 's', 0.0708, 23.6659, false,
       "twilight ends near zone midnight"},
  };
  for (const UnsettledCase& c : cases) {
    for (std::int16_t day = c.firstDay; day <= c.lastDay; ++day) {
      const PassTimes t = Solar(c.kind, Date(day, c.month), c.latitude);
      SCOPED_TRACE(::testing::Message() << c.note << ", " << day << "." << c.month);
      EXPECT_EQ(t.steps, kMaxPassSteps);
      EXPECT_EQ(t.end, PassEnd::kStepBound);
      if (c.swinging == 0) {
        EXPECT_EQ(t.rise, kNoEventHour);
        EXPECT_EQ(t.set, kNoEventHour);
        EXPECT_EQ(t.riseAboveAllDay, c.aboveAllDay);
        EXPECT_EQ(t.setAboveAllDay, c.aboveAllDay);
        continue;
      }
      const Real swing = c.swinging == 'r' ? t.rise : t.set;
      const Real prevSwing = c.swinging == 'r' ? t.prevRise : t.prevSet;
      const Real steady = c.swinging == 'r' ? t.set : t.rise;
      const Real prevSteady = c.swinging == 'r' ? t.prevSet : t.prevRise;
      EXPECT_LT(std::fabs(steady - prevSteady), kConvergenceLimitHours);
      EXPECT_NE(swing, kNoEventHour);
      if (c.latitude == 46) {
        // Two times 0.0655 h apart, around 2h zone time.
        EXPECT_NEAR(std::fabs(swing - prevSwing), 0.06553, 0.001);
        EXPECT_GT(std::fmin(swing, prevSwing), c.low);
        EXPECT_LT(std::fmax(swing, prevSwing), c.high);
      } else {
        EXPECT_NEAR(std::fmin(swing, prevSwing), c.low, 0.001);
        EXPECT_NEAR(std::fmax(swing, prevSwing), c.high, 0.001);
      }
    }
  }
}

TEST(StepBoundTest, CurveStartsOnTheFirstDayWithTheEvent) {
  // Latitude 60, August 1993: no end of twilight up to 21 August (the Sun never gets
  // 18 degrees down); the first dark night follows, with both twilight times near local
  // midnight.
  const PassTimes white = Solar(kTwilightKind, Date(17, 8), 60);
  EXPECT_EQ(white.end, PassEnd::kConverged);
  EXPECT_EQ(white.set, kNoEventHour);
  EXPECT_TRUE(white.setAboveAllDay);
  const PassTimes dark = Solar(kTwilightKind, Date(22, 8), 60);
  EXPECT_EQ(dark.end, PassEnd::kConverged);
  EXPECT_NEAR(dark.rise, 0.806, 0.001);
  EXPECT_NEAR(dark.set, 0.027, 0.001);
}

TEST(StepBoundTest, PlanetPassIsBoundedToo) {
  // Latitude 68, 16 August 1993, the day before Venus sets again: its setting cycles
  // through no event and is handed on as such, above all day, while its rising swings
  // between two times near 22 h.
  const PassTimes t = Venus(Date(16, 8), 68);
  EXPECT_EQ(t.steps, kMaxPassSteps);
  EXPECT_EQ(t.end, PassEnd::kStepBound);
  EXPECT_EQ(t.set, kNoEventHour);
  EXPECT_TRUE(t.setAboveAllDay);
  EXPECT_NEAR(t.rise, 22.0, 0.1);
  EXPECT_GE(std::fabs(t.rise - t.prevRise), kConvergenceLimitHours);
}

TEST(SweepYearTest, BucharestYearDaysTimesAndProgressLines) {
  std::string progress;
  const YearTable table = SweepYear(Bucharest(), [&progress](int nextMonth) {
    progress += " luna = " + std::to_string(nextMonth) + "  :\n";
  });
  EXPECT_EQ(
      progress,
      " luna = 2  :\n luna = 3  :\n luna = 4  :\n luna = 5  :\n luna = 6  :\n luna = 7  :\n"
      " luna = 8  :\n luna = 9  :\n luna = 10  :\n luna = 11  :\n luna = 12  :\n luna = 13  :\n");
  EXPECT_EQ(table.method, Method::kLowPrecision);
  EXPECT_EQ(table.request.planetNumber, 2);
  ASSERT_EQ(table.days.size(), 365u);
  std::int16_t month = 1, day = 1;
  for (const DayRow& row : table.days) {
    ASSERT_EQ(row.month, month);
    ASSERT_EQ(row.day, day);
    EXPECT_EQ(row.zoneHours, 2.0);
    if (++day > DaysInMonth(month, 0)) {
      day = 1;
      ++month;
    }
  }
  EXPECT_EQ(FindDay(table, 29, 2), nullptr);

  const DayRow& january = *FindDay(table, 1, 1);
  EXPECT_NEAR(Hours(january, Curve::kSunrise), 7.865, kThreeDigits);
  EXPECT_NEAR(Hours(january, Curve::kPlanetSet), 20.643, kThreeDigits);
  const DayRow& march = *FindDay(table, 21, 3);
  EXPECT_NEAR(Hours(march, Curve::kSunrise), 6.291, kThreeDigits);
  EXPECT_NEAR(Hours(march, Curve::kTwilightEnd), 20.122, kThreeDigits);
  const double julyRise = Hours(*FindDay(table, 15, 7), Curve::kPlanetRise);
  EXPECT_TRUE(std::fabs(julyRise - 1.967) < kThreeDigits ||
              std::fabs(julyRise - 2.032) < kThreeDigits)
      << julyRise;
}

TEST(SweepYearTest, LeapYearHas29February) {
  const YearTable table = SweepYear(Bucharest(1996));
  ASSERT_EQ(table.days.size(), 366u);
  EXPECT_NE(FindDay(table, 29, 2), nullptr);
  EXPECT_EQ(table.days.back().day, 31);
  EXPECT_EQ(table.days.back().month, 12);
}

TEST(SweepYearTest, DaysWithoutAnEventSayWhereTheBodyStayed) {
  // Latitude 70 in 1993: polar night in January, midnight Sun and white nights in June.
  YearRequest request = Bucharest();
  request.latitudeDeg = 70;
  const YearTable table = SweepYear(request);
  const DayRow& january = *FindDay(table, 1, 1);
  const DayRow& june = *FindDay(table, 21, 6);
  for (const Curve curve : {Curve::kSunrise, Curve::kSunset}) {
    EXPECT_FALSE(january[curve].Happens());
    EXPECT_EQ(january[curve].allDay, AllDay::kBelow);
    EXPECT_FALSE(june[curve].Happens());
    EXPECT_EQ(june[curve].allDay, AllDay::kAbove);
  }
  EXPECT_TRUE(january[Curve::kTwilightBegin].Happens());
  EXPECT_FALSE(june[Curve::kTwilightEnd].Happens());
  EXPECT_EQ(june[Curve::kTwilightEnd].allDay, AllDay::kAbove);
  // South of the polar circle every day has its sunrise and sunset.
  for (const DayRow& row : SweepYear(Bucharest()).days) {
    EXPECT_TRUE(row[Curve::kSunrise].Happens() && row[Curve::kSunset].Happens());
  }
}

// Every latitude from pole to pole, all seven planets and the years from -4000 to 32767:
// each sweep ends, and every time is no event or a zone time from 0 to 24.
TEST(SweepYearTest, EndsEverywhereWithTimesInRange) {
  const std::int16_t years[] = {-4000, 1582, 1900, 1993, 2100, 3000, 32767};
  int sweeps = 0;
  for (int yearIndex = 0; yearIndex < 7; ++yearIndex) {
    for (int latitude = -90; latitude <= 90; latitude += 10) {
      const auto planet = static_cast<std::int16_t>(1 + (latitude / 10 + 9 + yearIndex) % 7);
      YearRequest request = Bucharest(years[yearIndex], planet);
      request.latitudeDeg = latitude;
      const YearTable table = SweepYear(request);
      ++sweeps;
      ASSERT_EQ(table.days.size(), 365u + static_cast<unsigned>(LeapYearFlag(years[yearIndex])));
      for (const DayRow& row : table.days) {
        for (const DayEvent& event : row.events) {
          if (!event.Happens()) continue;
          ASSERT_TRUE(*event.zoneHours >= 0.0 && *event.zoneHours <= 24.0)
              << *event.zoneHours << " at latitude " << latitude << ", " << row.day << "."
              << row.month << "." << years[yearIndex] << ", planet " << planet;
        }
      }
    }
  }
  EXPECT_EQ(sweeps, 7 * 19);
}

}  // namespace
}  // namespace planetvis
