#include "sweep/sweep.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/planet_position.h"
#include "sweep/sweep_steps.h"
#include "table/csv.h"
#include "table/planets.h"
#include "timescales/calendar.h"
#include "timescales/julian_date.h"
#include "timescales/sidereal_time.h"

namespace planetvis {
namespace {

constexpr double kBucharestLatitude = 44.413888;
constexpr double kBucharestLongitude = 1.7397541;
// Half a unit of the third decimal: the published examples of the method give their
// times to the digits shown.
constexpr Real kThreeDigits = 0.0005;

// A day of 1993 (or `year`) in zone 2, as at Bucharest.
SweepDate Date(std::int16_t day, std::int16_t month, std::int16_t year = 1993) {
  return DateOf(year, month, day, 2.0);
}

SweepPlace At(double latitude) {
  return PlaceOf(latitude, kBucharestLongitude);
}

// The Sun or twilight pass of one day, from a fresh cache.
PassTimes Solar(BodyKind kind, const SweepDate& date, double latitude = kBucharestLatitude) {
  SweepCache cache;
  return RefineSolarPair(kind, At(latitude), date, cache);
}

// Venus's pass of one day, after a day before that left `beforeRise` and `beforeSet`.
PassTimes Venus(const SweepDate& date, double latitude = kBucharestLatitude,
                std::optional<Real> beforeRise = 0.0, std::optional<Real> beforeSet = 0.0) {
  SweepCache cache;
  return RefinePlanetPair(Planet::kVenus, At(latitude), date, cache, beforeRise, beforeSet);
}

// A time of a pass, or -1 for none.
Real Or(std::optional<Real> time) {
  return time.value_or(-1.0);
}

// The yearbook's example place: Bucharest, zone 2, with Venus in 1993.
YearRequest Bucharest(std::int16_t year = 1993, std::optional<Planet> planet = Planet::kVenus) {
  YearRequest request;
  request.year = year;
  request.planet = planet;
  request.latitudeDeg = kBucharestLatitude;
  request.longitude = Longitude::FromHours(kBucharestLongitude);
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

// The published examples of the method (7.875 h and the no-event hour 100); the others
// follow from the day count.
TEST(ProvisionalJDTest, SplitsTheTimeAndDatesItOnTheCurrentDay) {
  const struct {
    std::optional<Real> time;
    std::int16_t hour, minute;
    Real seconds;
    Real hours;  // the time the Julian date is of
  } cases[] = {
      {7.875, 7, 52, 30.0, 7.875},
      {std::nullopt, 100, 0, 0.0, 100.0},  // four days and four hours after the date's 0h
      {0.0, 0, 0, 0.0, 0.0},
      {24.0, 24, 0, 0.0, 24.0},
  };
  for (const auto& c : cases) {
    const Real hours = c.time.value_or(kNoEventProbeHour);
    const ProvisionalInstant instant = ProvisionalJD(c.time, Date(1, 1));
    EXPECT_EQ(instant.hour, c.hour) << hours;
    EXPECT_EQ(instant.minute, c.minute) << hours;
    EXPECT_NEAR(instant.seconds, c.seconds, 1e-9) << hours;
    // 0h zone time of 1 January 1993 in zone 2 is 22h UT of 31 December.
    EXPECT_NEAR(instant.jd, 2448988.5 + (c.hours - 2.0) / 24.0, 1e-9) << hours;
  }
  EXPECT_NEAR(ProvisionalJD(12.0, Date(15, 7)).jd, CalendarToJD(15, 7, 1993) + 10.0 / 24.0, 1e-9);
  // A zone of five and a half hours ahead of UT.
  const SweepDate india = DateOf(1993, 7, 15, 5.5);
  EXPECT_NEAR(ProvisionalJD(12.0, india).jd, CalendarToJD(15, 7, 1993) + 6.5 / 24.0, 1e-9);
}

// The sweep dates its instants from the day's 0h worked out once; that must be the very
// Julian date of the clock time, to the bit, on any date.
TEST(ProvisionalJDTest, EqualsTheJulianDateOfTheClockTime) {
  for (const std::int16_t year :
       {std::int16_t{-4000}, std::int16_t{1582}, std::int16_t{1993}, std::int16_t{32767}}) {
    for (const std::int16_t month : {std::int16_t{1}, std::int16_t{2}, std::int16_t{10}}) {
      const SweepDate date = DateOf(year, month, 5, 2.0);
      for (const Real time : {0.0, 0.3, 7.875, 13.999999, 23.9661, 24.0, 100.0}) {
        const ProvisionalInstant instant = ProvisionalJD(time, date);
        EXPECT_EQ(instant.jd, JulianDate({date.year, date.month, date.day, instant.hour,
                                          instant.minute, instant.seconds, date.zoneHours}))
            << year << "-" << month << " " << time;
      }
    }
  }
}

// Asked for the sidereal time of the same UT day again, and of days that share a slot,
// the cache answers what LocalSiderealTime gives.
TEST(SweepCacheTest, SiderealTimeOfEachUTDay) {
  SweepCache cache;
  const double day = 2448988.5;
  for (const double midnight : {day, day + 8, day, day - 8, day + 1, day + 4, day + 8, day}) {
    EXPECT_EQ(cache.SiderealAtMidnight(midnight), LocalSiderealTime(midnight, 0.0)) << midnight;
  }
}

// Times that the correction changes by exactly timeCorrection, on the dates it applies:
// the published dates of the method (20 March evening only; 21 March and 21 September
// both; 22 September neither; April to August both).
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
  // The published examples of the method: 0.03 h becomes 23.9661 h; a time equal to the
  // correction becomes 0.0, not 24.0.
  EXPECT_NEAR(Hours(row, Curve::kSunrise), 23.9661, 1e-4);
  EXPECT_EQ(Hours(row, Curve::kTwilightBegin), 0.0) << "equal to the correction: 0.0, not 24.0";
  EXPECT_FALSE(row[Curve::kSunset].Happens());
  EXPECT_EQ(row[Curve::kSunset].allDay, AllDay::kAbove);
  EXPECT_DOUBLE_EQ(Hours(row, Curve::kTwilightEnd), 24.0 - kTimeCorrectionHours);
  EXPECT_FALSE(row[Curve::kPlanetRise].Happens());
  EXPECT_FALSE(row[Curve::kPlanetSet].Happens());
}

// The published example of the method: 1 January 1993 at Bucharest.
TEST(RefinementTest, BucharestFirstJanuaryEveryPassInThreeSteps) {
  const PassTimes sun = Solar(BodyKind::kSun, Date(1, 1));
  const PassTimes twilight = Solar(BodyKind::kTwilight, Date(1, 1));
  const PassTimes venus = Venus(Date(1, 1));
  for (const PassTimes* pass : {&sun, &twilight, &venus}) {
    EXPECT_EQ(pass->steps, 3);
    EXPECT_EQ(pass->end, PassEnd::kConverged);
  }
  EXPECT_NEAR(Or(sun.rise), 7.865, kThreeDigits);
  EXPECT_NEAR(Or(sun.set), 16.779, kThreeDigits);
  EXPECT_NEAR(Or(twilight.rise), 6.112, kThreeDigits);
  EXPECT_NEAR(Or(twilight.set), 18.532, kThreeDigits);
  EXPECT_NEAR(Or(venus.rise), 10.397, kThreeDigits);
  EXPECT_NEAR(Or(venus.set), 20.643, kThreeDigits);
}

TEST(RefinementTest, TheCacheChangesNoTime) {
  // The same day's pass with a cache left by another day's passes.
  SweepCache used;
  RefineSolarPair(BodyKind::kSun, At(kBucharestLatitude), Date(20, 3), used);
  RefineSolarPair(BodyKind::kTwilight, At(kBucharestLatitude), Date(21, 3), used);
  for (const BodyKind kind : {BodyKind::kSun, BodyKind::kTwilight}) {
    const PassTimes fresh = Solar(kind, Date(21, 3));
    const PassTimes again = RefineSolarPair(kind, At(kBucharestLatitude), Date(21, 3), used);
    EXPECT_EQ(again.steps, fresh.steps);
    EXPECT_EQ(again.rise, fresh.rise);
    EXPECT_EQ(again.set, fresh.set);
  }
}

// The published example of the method: 21 March 1993 at Bucharest.
TEST(RefinementTest, BucharestSpringEquinoxBeforeAndAfterTheCorrection) {
  const PassTimes sun = Solar(BodyKind::kSun, Date(21, 3));
  const PassTimes twilight = Solar(BodyKind::kTwilight, Date(21, 3));
  EXPECT_NEAR(Or(sun.rise), 6.355, kThreeDigits);
  EXPECT_NEAR(Or(sun.set), 18.550, kThreeDigits);
  EXPECT_NEAR(Or(twilight.rise), 4.724, kThreeDigits);
  EXPECT_NEAR(Or(twilight.set), 20.186, kThreeDigits);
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
  const SweepDate later = DateOf(1993, 1, 1, 2.5);
  const PassTimes sun = Solar(BodyKind::kSun, Date(1, 1));
  const PassTimes shifted = Solar(BodyKind::kSun, later);
  EXPECT_NEAR(Or(shifted.rise) - Or(sun.rise), 0.5, 1e-3);
  EXPECT_NEAR(Or(shifted.set) - Or(sun.set), 0.5, 1e-3);
}

// The published example of the method: Venus at Bucharest on 15 July 1993.
TEST(PlanetPassTest, MidJulyRisingAlternatesAndEndsOnTheCycleTest) {
  // 14 July leaves its previous values to 15 July, as in the sweep.
  const PassTimes july14 = Venus(Date(14, 7));
  const PassTimes t = Venus(Date(15, 7), kBucharestLatitude, july14.prevRise, july14.prevSet);
  EXPECT_EQ(t.end, PassEnd::kCycle);
  EXPECT_LT(t.steps, kMaxPassSteps);
  const Real rise = Or(t.rise), prevRise = Or(t.prevRise);
  const bool low =
      std::fabs(rise - 1.967) < kThreeDigits && std::fabs(prevRise - 2.032) < kThreeDigits;
  const bool high =
      std::fabs(rise - 2.032) < kThreeDigits && std::fabs(prevRise - 1.967) < kThreeDigits;
  EXPECT_TRUE(low || high) << rise << " after " << prevRise;
  // The setting time has settled meanwhile.
  EXPECT_LT(std::fabs(Or(t.set) - Or(t.prevSet)), kConvergenceLimitHours);
}

// Venus's times after the first step of a day's pass, which starts from 0.0 h: both
// provisional instants and their mean are that day's 0h.
struct FirstStep {
  std::optional<Real> rise, set;
};
FirstStep FirstPlanetStep(const SweepDate& date) {
  const double jd = ProvisionalJD(0.0, date).jd;
  const EquatorialPlace venus =
      PlanetPosition(PlanetElements(Planet::kVenus, jd), jd, SunPosition(jd));
  const RiseSet lst = RiseSetTimes(BodyKind::kPlanet, LatitudeOf(kBucharestLatitude), venus.decDeg,
                                   venus.decDeg, venus.raHours, venus.raHours);
  return {SiderealToLocalTime(jd, kBucharestLongitude, lst.rise.lstHours, date.zoneHours),
          SiderealToLocalTime(jd, kBucharestLongitude, lst.set.lstHours, date.zoneHours)};
}

TEST(PlanetPassTest, FirstStepEndsThePassWhenItRepeatsTheValuesKeptFromTheDayBefore) {
  const FirstStep first = FirstPlanetStep(Date(10, 4));
  ASSERT_TRUE(first.rise && first.set);

  const PassTimes repeated = Venus(Date(10, 4), kBucharestLatitude, first.rise, first.set);
  EXPECT_EQ(repeated.steps, 1);
  EXPECT_EQ(repeated.end, PassEnd::kCycle);
  EXPECT_EQ(repeated.rise, first.rise);
  EXPECT_EQ(repeated.set, first.set);

  const PassTimes apart = Venus(Date(10, 4), kBucharestLatitude, *first.rise + 1e-6, first.set);
  EXPECT_GT(apart.steps, 1);

  // A planet that neither rises nor sets, on a day after one like it: no event at once,
  // in the same state as after a pass from the start.
  const PassTimes polar = Venus(Date(10, 1), 85.0, std::nullopt, std::nullopt);
  EXPECT_EQ(polar.steps, 1);
  EXPECT_EQ(polar.end, PassEnd::kCycle);
  EXPECT_FALSE(polar.rise);
  EXPECT_FALSE(polar.set);
  EXPECT_EQ(polar.riseAboveAllDay, Venus(Date(10, 1), 85.0).riseAboveAllDay);
}

TEST(SweepYearTest, WithoutAPlanetNoPlanetEventHappens) {
  {
    const YearTable table = SweepYear(Bucharest(1993, std::nullopt));
    ASSERT_EQ(table.days.size(), 365u);
    for (const DayRow& row : table.days) {
      EXPECT_FALSE(row[Curve::kPlanetRise].Happens());
      EXPECT_EQ(row[Curve::kPlanetRise].allDay, AllDay::kBelow);
      EXPECT_FALSE(row[Curve::kPlanetSet].Happens());
      EXPECT_EQ(row[Curve::kPlanetSet].allDay, AllDay::kBelow);
      EXPECT_TRUE(row[Curve::kSunrise].Happens());
    }
  }
}

// Passes that never settle, at longitude 1.7397541 and zone 2 in 1993 (the twilight at
// latitude 46 from 2 to 4 June and on 5 and 6 July is the published example of the
// method; the other days were found by sweeping every latitude, and their times are
// this method's own). Each must stop at the step bound. Those cycling through no event (the days
// just before the first dark night, the first sunrise, the first sunset) hand on no event, in the
// state of the day at its own instants; a pair of times swinging across 0h UT or zone midnight
// hands on one of the two, the other kept as previous.
struct UnsettledCase {
  Real latitude;
  BodyKind kind;
  std::int16_t month, firstDay, lastDay;
  // Values of the swinging time (rise for 'r', set for 's'); 0 for a no-event cycle.
  char swinging;
  Real low, high;
  bool aboveAllDay;  // for a no-event cycle
  const char* note;
};

TEST(StepBoundTest, PassesThatNeverSettleStopAndHandOnTheirRule) {
  const UnsettledCase cases[] = {
      {46, BodyKind::kTwilight, 6, 2, 4, 'r', 1.94, 2.07, false, "twilight begins near 0h UT"},
      {46, BodyKind::kTwilight, 7, 5, 6, 'r', 1.95, 2.06, false, "twilight begins near 0h UT"},
      {60, BodyKind::kTwilight, 8, 18, 21, 0, 0, 0, true,
       "before the first dark night; 21 August cycles over three"},
      {70, BodyKind::kSun, 1, 13, 16, 0, 0, 0, false,
       "before the first sunrise after the polar night"},
      {70, BodyKind::kSun, 7, 24, 27, 0, 0, 0, true,
       "before the first sunset after the midnight Sun"},
      {63, BodyKind::kTwilight, 4, 12, 12, 's', 0.0708, 23.6659, false,
       "twilight ends near zone midnight"},
  };
  for (const UnsettledCase& c : cases) {
    for (std::int16_t day = c.firstDay; day <= c.lastDay; ++day) {
      const PassTimes t = Solar(c.kind, Date(day, c.month), c.latitude);
      SCOPED_TRACE(::testing::Message() << c.note << ", " << day << "." << c.month);
      EXPECT_EQ(t.steps, kMaxPassSteps);
      EXPECT_EQ(t.end, PassEnd::kStepBound);
      if (c.swinging == 0) {
        EXPECT_FALSE(t.rise);
        EXPECT_FALSE(t.set);
        EXPECT_EQ(t.riseAboveAllDay, c.aboveAllDay);
        EXPECT_EQ(t.setAboveAllDay, c.aboveAllDay);
        continue;
      }
      const std::optional<Real> swing = c.swinging == 'r' ? t.rise : t.set;
      ASSERT_TRUE(swing);
      const Real prevSwing = Or(c.swinging == 'r' ? t.prevRise : t.prevSet);
      const Real steady = Or(c.swinging == 'r' ? t.set : t.rise);
      const Real prevSteady = Or(c.swinging == 'r' ? t.prevSet : t.prevRise);
      EXPECT_LT(std::fabs(steady - prevSteady), kConvergenceLimitHours);
      if (c.latitude == 46) {
        // Two times 0.0655 h apart, around 2h zone time.
        EXPECT_NEAR(std::fabs(*swing - prevSwing), 0.06553, 0.001);
        EXPECT_GT(std::fmin(*swing, prevSwing), c.low);
        EXPECT_LT(std::fmax(*swing, prevSwing), c.high);
      } else {
        EXPECT_NEAR(std::fmin(*swing, prevSwing), c.low, 0.001);
        EXPECT_NEAR(std::fmax(*swing, prevSwing), c.high, 0.001);
      }
    }
  }
}

TEST(StepBoundTest, CurveStartsOnTheFirstDayWithTheEvent) {
  // Latitude 60, August 1993: no end of twilight up to 21 August (the Sun never gets
  // 18 degrees down); the first dark night follows, with both twilight times near local
  // midnight.
  const PassTimes white = Solar(BodyKind::kTwilight, Date(17, 8), 60);
  EXPECT_EQ(white.end, PassEnd::kConverged);
  EXPECT_FALSE(white.set);
  EXPECT_TRUE(white.setAboveAllDay);
  const PassTimes dark = Solar(BodyKind::kTwilight, Date(22, 8), 60);
  EXPECT_EQ(dark.end, PassEnd::kConverged);
  EXPECT_NEAR(Or(dark.rise), 0.806, 0.001);
  EXPECT_NEAR(Or(dark.set), 0.027, 0.001);
}

TEST(StepBoundTest, PlanetPassIsBoundedToo) {
  // Latitude 68, 16 August 1993, the day before Venus sets again: its setting cycles
  // through no event and is handed on as such, above all day, while its rising swings
  // between two times near 22 h.
  const PassTimes t = Venus(Date(16, 8), 68);
  EXPECT_EQ(t.steps, kMaxPassSteps);
  EXPECT_EQ(t.end, PassEnd::kStepBound);
  EXPECT_FALSE(t.set);
  EXPECT_TRUE(t.setAboveAllDay);
  EXPECT_NEAR(Or(t.rise), 22.0, 0.1);
  EXPECT_GE(std::fabs(Or(t.rise) - Or(t.prevRise)), kConvergenceLimitHours);
}

// Latitude 74 on the Greenwich meridian, zone UT, July 1900: Mercury stays below the
// horizon up to 11 July and rises again from 12 July. On 11 July its rising cycles
// through a step without an event two steps before the pass is stopped: a cycle counts
// as one through no event when that step lies within the pass's last three, and the
// day keeps no rising; only 12 July starts the curve.
TEST(SweepYearTest, ACycleThroughNoEventTwoStepsBeforeTheBoundLeavesNoEvent) {
  YearRequest request;
  request.year = 1900;
  request.planet = Planet::kMercury;
  request.latitudeDeg = 74;
  const YearTable table = SweepYear(request);
  ASSERT_EQ(table.days.size(), 365u);
  const DayRow& july11 = table.days[191];
  const DayRow& july12 = table.days[192];
  ASSERT_EQ(july11.month, 7);
  ASSERT_EQ(july11.day, 11);
  EXPECT_FALSE(july11[Curve::kPlanetRise].Happens());
  EXPECT_FALSE(july11[Curve::kPlanetSet].Happens());
  EXPECT_NEAR(july12[Curve::kPlanetRise].zoneHours.value_or(-1), 2.597045, 1e-6);
}

// The published examples of the method: twelve progress lines numbered 2 to 13, and the
// times of 1 January, 21 March (corrected) and 15 July 1993 at Bucharest.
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
  EXPECT_EQ(table.request.planet, Planet::kVenus);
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

// The published example of the method: 1996 has 366 days, 29 February among them.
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
      const Planet planet =
          kAllPlanets[static_cast<std::size_t>((latitude / 10 + 9 + yearIndex) % 7)];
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
              << row.month << "." << years[yearIndex] << ", planet " << PlanetNumber(planet);
        }
      }
    }
  }
  EXPECT_EQ(sweeps, 7 * 19);
}

}  // namespace
// The Sun's and twilight's times shared through a memo: the seven planets of one place,
// then a place further north and one further east with the same memo, each table the
// same as its sweep alone.
TEST(SweepYearTest, SharedSolarTimesChangeNoTable) {
  SolarMemo solar;
  std::vector<YearRequest> requests;
  for (Planet planet : kAllPlanets) requests.push_back(Bucharest(1993, planet));
  YearRequest north = Bucharest();
  north.latitudeDeg = 60;
  YearRequest east = Bucharest();
  east.longitude = Longitude::FromHours(east.longitude.Hours() + 0.5);
  requests.push_back(north);
  requests.push_back(east);
  for (const YearRequest& request : requests) {
    EXPECT_EQ(YearTableCsv(SweepYear(request, {}, &solar)), YearTableCsv(SweepYear(request)))
        << request.latitudeDeg << ' ' << request.longitude.Hours();
  }
}

}  // namespace planetvis
