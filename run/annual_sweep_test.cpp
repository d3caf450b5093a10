#include "run/annual_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "diagram/diagram.h"
#include "diagram/test_support.h"
#include "ephemeris/planet_elements.h"
#include "ephemeris/planet_position.h"
#include "ephemeris/sun_position.h"
#include "platform/pipe_console.h"
#include "riseset/rise_set.h"
#include "timescales/julian_date.h"
#include "timescales/sidereal_time.h"

namespace planetvis {
namespace {

using test_support::HeadlessScreen;

int CountOnScreen(const Graphics& graphics, int colour) {
  int count = 0;
  for (const auto pixel : graphics.frame.pixels) count += pixel == colour;
  return count;
}

constexpr std::int16_t kSunColour = 14;
constexpr std::int16_t kTwilightColour = 11;
constexpr std::int16_t kPlanetColour = 12;
constexpr std::int16_t kFrameColour = 15;
constexpr Real kBucharestLatitude = 44.413888;
// Half a unit of the third decimal: the published values to the digits shown.
constexpr Real kThreeDigits = 0.0005;

// The yearbook's example place: Bucharest, zone 2, with Venus in 1993.
ProgramState Bucharest(std::int16_t year = 1993, std::int16_t planetNumber = 2) {
  ProgramState state;
  Parameters& p = state.parameters;
  p.year = year;
  p.planetNumber = planetNumber;
  p.latitude = kBucharestLatitude;
  p.longitude = 1.7397541;
  p.zone = 2;
  p.hatchAnswer = 'n';
  p.sunColour = kSunColour;
  p.twilightColour = kTwilightColour;
  p.planetColour = kPlanetColour;
  p.frameColour = kFrameColour;
  p.hatchColour = 9;
  p.marginX = 137;
  p.marginY = 60;
  return state;
}

void SetDate(ProgramState& state, std::int16_t day, std::int16_t month) {
  state.calendar.day = day;
  state.calendar.month = month;
}

// The whole year as the start-up sequence runs it: hatching bookkeeping reset, then the sweep.
void Sweep(ProgramState& state, Graphics& graphics, Console& console) {
  ResetHatchBookkeeping(state.pixels);
  AnnualSweep(state, graphics, console);
}

const DayRecord* FindDay(const ProgramState& state, std::int16_t day, std::int16_t month) {
  for (const DayRecord& row : state.yearTable) {
    if (row.day == day && row.month == month) return &row;
  }
  return nullptr;
}

TEST(ProvisionalJDTest, SplitsTheTimeAndDatesItOnTheCurrentDay) {
  ProgramState state = Bucharest();
  SetDate(state, 1, 1);
  const struct {
    Real time;
    std::int16_t hour, minute;
    Real seconds;
  } cases[] = {
      {7.875, 7, 52, 30.0},
      {NoEvent, 100, 0, 0.0},  // four days and four hours after the date's 0h
      {0.0, 0, 0, 0.0},
      {24.0, 24, 0, 0.0},
  };
  for (const auto& c : cases) {
    std::int16_t hour = -1, minute = -1;
    Real seconds = -1;
    const double jd = ProvisionalJD(c.time, state, hour, minute, seconds);
    EXPECT_EQ(hour, c.hour) << c.time;
    EXPECT_EQ(minute, c.minute) << c.time;
    EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.time;
    // 0h zone time of 1 January 1993 in zone 2 is 22h UT of 31 December.
    EXPECT_NEAR(jd, 2448988.5 + (c.time - 2.0) / 24.0, 1e-9) << c.time;
  }
  SetDate(state, 15, 7);
  std::int16_t hour = 0, minute = 0;
  Real seconds = 0;
  EXPECT_NEAR(ProvisionalJD(12.0, state, hour, minute, seconds),
              CalendarToJD(15, 7, 1993) + 10.0 / 24.0, 1e-9);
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
    ProgramState state = Bucharest();
    SetDate(state, c.day, c.month);
    state.times = {6.0, 18.0, 4.5, 19.5, 10.0, 20.0};
    ApplySeasonalCorrection(state);
    const Real morning = c.morning ? kTimeCorrectionHours : 0.0;
    const Real evening = c.evening ? kTimeCorrectionHours : 0.0;
    EXPECT_DOUBLE_EQ(state.times.sunriseTime, 6.0 - morning) << c.day << "." << c.month;
    EXPECT_DOUBLE_EQ(state.times.twilightBeginTime, 4.5 - morning) << c.day << "." << c.month;
    EXPECT_DOUBLE_EQ(state.times.sunsetTime, 18.0 - evening) << c.day << "." << c.month;
    EXPECT_DOUBLE_EQ(state.times.twilightEndTime, 19.5 - evening) << c.day << "." << c.month;
    EXPECT_EQ(state.times.planetRiseTime, 10.0);
    EXPECT_EQ(state.times.planetSetTime, 20.0);
  }
}

TEST(SeasonalCorrectionTest, WrapsBelowMidnightOnceAndLeavesNoEvent) {
  ProgramState state = Bucharest();
  SetDate(state, 1, 6);
  state.times = {0.03, NoEvent, kTimeCorrectionHours, 0.0, NoEvent, NoEvent};
  ApplySeasonalCorrection(state);
  EXPECT_NEAR(state.times.sunriseTime, 23.9661, 1e-4);
  EXPECT_DOUBLE_EQ(state.times.sunriseTime, 0.03 - 0.06388888888888888 + 24.0);
  EXPECT_EQ(state.times.twilightBeginTime, 0.0) << "equal to the correction: 0.0, not 24.0";
  EXPECT_EQ(state.times.sunsetTime, NoEvent);
  EXPECT_DOUBLE_EQ(state.times.twilightEndTime, 24.0 - kTimeCorrectionHours);
  EXPECT_EQ(state.times.planetRiseTime, NoEvent);
  EXPECT_EQ(state.times.planetSetTime, NoEvent);
}

TEST(RefinementTest, BucharestFirstJanuaryEveryPassInThreeSteps) {
  ProgramState state = Bucharest();
  SetDate(state, 1, 1);
  RefineSolarPair(kSunKind, state);
  EXPECT_EQ(state.refinement.lastPassSteps, 3);
  EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kConverged);
  RefineSolarPair(kTwilightKind, state);
  EXPECT_EQ(state.refinement.lastPassSteps, 3);
  EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kConverged);
  RefinePlanetPair(state);
  EXPECT_EQ(state.refinement.lastPassSteps, 3);
  EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kConverged);
  EXPECT_EQ(state.refinement.eventKind, kPlanetKind);
  const EventTimes& t = state.times;
  EXPECT_NEAR(t.sunriseTime, 7.865, kThreeDigits);
  EXPECT_NEAR(t.sunsetTime, 16.779, kThreeDigits);
  EXPECT_NEAR(t.twilightBeginTime, 6.112, kThreeDigits);
  EXPECT_NEAR(t.twilightEndTime, 18.532, kThreeDigits);
  EXPECT_NEAR(t.planetRiseTime, 10.397, kThreeDigits);
  EXPECT_NEAR(t.planetSetTime, 20.643, kThreeDigits);
  // January is never corrected.
  const EventTimes before = t;
  ApplySeasonalCorrection(state);
  EXPECT_EQ(state.times.sunriseTime, before.sunriseTime);
  EXPECT_EQ(state.times.twilightEndTime, before.twilightEndTime);
}

TEST(RefinementTest, SolarPassesStartFromZeroWhateverTheDayBeforeLeft) {
  ProgramState fresh = Bucharest();
  SetDate(fresh, 21, 3);
  ProgramState used = fresh;
  used.times = {3.0, 21.0, NoEvent, NoEvent, 5.0, 17.0};
  used.refinement.prevSunriseTime = 11.0;
  used.refinement.prevSunsetTime = NoEvent;
  used.refinement.prevTwilightBeginTime = 7.0;
  used.refinement.prevTwilightEndTime = 23.0;
  for (const char kind : {kSunKind, kTwilightKind}) {
    RefineSolarPair(kind, fresh);
    RefineSolarPair(kind, used);
    EXPECT_EQ(used.refinement.lastPassSteps, fresh.refinement.lastPassSteps) << kind;
  }
  EXPECT_EQ(used.times.sunriseTime, fresh.times.sunriseTime);
  EXPECT_EQ(used.times.sunsetTime, fresh.times.sunsetTime);
  EXPECT_EQ(used.times.twilightBeginTime, fresh.times.twilightBeginTime);
  EXPECT_EQ(used.times.twilightEndTime, fresh.times.twilightEndTime);
}

TEST(RefinementTest, BucharestSpringEquinoxBeforeAndAfterTheCorrection) {
  ProgramState state = Bucharest();
  SetDate(state, 21, 3);
  RefineSolarPair(kSunKind, state);
  RefineSolarPair(kTwilightKind, state);
  EXPECT_NEAR(state.times.sunriseTime, 6.355, kThreeDigits);
  EXPECT_NEAR(state.times.sunsetTime, 18.550, kThreeDigits);
  EXPECT_NEAR(state.times.twilightBeginTime, 4.724, kThreeDigits);
  EXPECT_NEAR(state.times.twilightEndTime, 20.186, kThreeDigits);
  ApplySeasonalCorrection(state);
  EXPECT_NEAR(state.times.sunriseTime, 6.291, kThreeDigits);
  EXPECT_NEAR(state.times.sunsetTime, 18.486, kThreeDigits);
  EXPECT_NEAR(state.times.twilightBeginTime, 4.660, kThreeDigits);
  EXPECT_NEAR(state.times.twilightEndTime, 20.122, kThreeDigits);
}

TEST(PlanetPassTest, MidJulyRisingAlternatesAndEndsOnTheCycleTest) {
  ProgramState state = Bucharest();
  // 14 July leaves its previous values to 15 July, as in the sweep.
  SetDate(state, 14, 7);
  RefinePlanetPair(state);
  SetDate(state, 15, 7);
  RefinePlanetPair(state);
  EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kCycle);
  EXPECT_LT(state.refinement.lastPassSteps, kMaxPassSteps);
  const Real rise = state.times.planetRiseTime;
  const Real prevRise = state.refinement.prevPlanetRiseTime;
  const bool low =
      std::fabs(rise - 1.967) < kThreeDigits && std::fabs(prevRise - 2.032) < kThreeDigits;
  const bool high =
      std::fabs(rise - 2.032) < kThreeDigits && std::fabs(prevRise - 1.967) < kThreeDigits;
  EXPECT_TRUE(low || high) << rise << " after " << prevRise;
  // The setting time has settled meanwhile.
  EXPECT_LT(std::fabs(state.times.planetSetTime - state.refinement.prevPlanetSetTime),
            kConvergenceLimitHours);
}

// The planet's times after the first step of a day's pass, which starts from 0.0 h: both
// provisional instants and their mean are that day's 0h.
void FirstPlanetStep(ProgramState state, Real& rise, Real& set) {
  const Parameters& p = state.parameters;
  Refinement& r = state.refinement;
  std::int16_t hour = 0, minute = 0;
  Real seconds = 0;
  const double jd = ProvisionalJD(0.0, state, hour, minute, seconds);
  Real x = 0, y = 0, z = 0, sunRA = 0, sunDec = 0, ra = 0, dec = 0, setLST = 0, riseLST = 0;
  SunPosition(jd, x, y, z, sunRA, sunDec);
  PlanetElements(jd, r.nodeLongitude, r.inclination, r.eccentricity, r.semiMajorAxis,
                 r.perihelionArg, r.meanAnomaly, p.planetNumber);
  PlanetPosition(r.semiMajorAxis, r.eccentricity, r.perihelionArg, r.nodeLongitude, r.inclination,
                 jd, x, y, z, ra, dec, r.meanAnomaly, p.planetNumber);
  RiseSetTimes(kPlanetKind, p.latitude, dec, dec, ra, ra, setLST, riseLST);
  SiderealToLocalTime(jd, p.longitude, setLST, set, p.zone);
  SiderealToLocalTime(jd, p.longitude, riseLST, rise, p.zone);
}

TEST(PlanetPassTest, FirstStepEndsThePassWhenItRepeatsTheValuesKeptFromTheDayBefore) {
  ProgramState state = Bucharest();
  SetDate(state, 10, 4);
  Real rise = 0, set = 0;
  FirstPlanetStep(state, rise, set);
  ASSERT_NE(rise, NoEvent);

  ProgramState repeated = state;
  repeated.refinement.prevPlanetRiseTime = rise;
  repeated.refinement.prevPlanetSetTime = set;
  RefinePlanetPair(repeated);
  EXPECT_EQ(repeated.refinement.lastPassSteps, 1);
  EXPECT_EQ(repeated.refinement.lastPassEnd, PassEnd::kCycle);
  EXPECT_EQ(repeated.times.planetRiseTime, rise);
  EXPECT_EQ(repeated.times.planetSetTime, set);

  ProgramState apart = state;
  apart.refinement.prevPlanetRiseTime = rise + 1e-6;
  apart.refinement.prevPlanetSetTime = set;
  RefinePlanetPair(apart);
  EXPECT_GT(apart.refinement.lastPassSteps, 1);

  // A planet that neither rises nor sets, on a day after one like it: NoEvent at once.
  ProgramState polar = Bucharest();
  polar.parameters.latitude = 85.0;
  SetDate(polar, 10, 1);
  polar.refinement.prevPlanetRiseTime = NoEvent;
  polar.refinement.prevPlanetSetTime = NoEvent;
  RefinePlanetPair(polar);
  EXPECT_EQ(polar.refinement.lastPassSteps, 1);
  EXPECT_EQ(polar.refinement.lastPassEnd, PassEnd::kCycle);
  EXPECT_EQ(polar.times.planetRiseTime, NoEvent);
  EXPECT_EQ(polar.times.planetSetTime, NoEvent);
}

TEST(PlanetPassTest, NumberWithoutElementsGivesNoEventAndReadsNoTable) {
  for (const std::int16_t number : {0, 8, 10, -1, 32767}) {
    ProgramState state = Bucharest(1993, number);
    SetDate(state, 1, 1);
    state.times.planetRiseTime = 5.0;
    state.times.planetSetTime = 17.0;
    state.refinement.lastPassSteps = -1;
    RefinePlanetPair(state);
    EXPECT_EQ(state.times.planetRiseTime, NoEvent) << number;
    EXPECT_EQ(state.times.planetSetTime, NoEvent) << number;
    EXPECT_EQ(state.refinement.lastPassSteps, 0) << number;
    for (const PlanetTable* table :
         {&state.refinement.meanAnomaly, &state.refinement.semiMajorAxis}) {
      for (const Real entry : table->entry) EXPECT_EQ(entry, 0.0) << number;
    }
  }
}

TEST(PlanetPassTest, NumberWithoutElementsSweepsTheYearWithoutAPlanet) {
  auto graphics = HeadlessScreen();
  PipeConsole output;
  ProgramState state = Bucharest(1993, 8);
  Sweep(state, *graphics, output.console);
  ASSERT_EQ(state.yearTable.size(), 365u);
  for (const DayRecord& row : state.yearTable) {
    EXPECT_EQ(row.times.planetRiseTime, NoEvent);
    EXPECT_EQ(row.times.planetSetTime, NoEvent);
    EXPECT_NE(row.times.sunriseTime, NoEvent);
  }
  EXPECT_EQ(CountOnScreen(*graphics, kPlanetColour), 0);
  EXPECT_GT(CountOnScreen(*graphics, kSunColour), 700);
}

// Passes that never settle, at longitude 1.7397541 and zone 2 in 1993. Each must stop at
// the step bound. Those cycling through NoEvent (the days just before the first dark
// night, the first sunrise, the first sunset) hand on NoEvent; a pair of times swinging
// across 0h UT or zone midnight hands on one of the two, the other kept as previous.
struct UnsettledCase {
  Real latitude;
  char kind;
  std::int16_t month, firstDay, lastDay;
  // Values of the swinging time (rise for 'r', set for 's'); 0 for a NoEvent cycle.
  char swinging;
  Real low, high;
  const char* note;
};

TEST(StepBoundTest, PassesThatNeverSettleStopAndHandOnTheirRule) {
  const UnsettledCase cases[] = {
      {46, kTwilightKind, 6, 2, 4, 'r', 1.94, 2.07, "twilight begins near 0h UT"},
      {46, kTwilightKind, 7, 5, 6, 'r', 1.95, 2.06, "twilight begins near 0h UT"},
      {60, kTwilightKind, 8, 18, 21, 0, 0, 0,
       "before the first dark night; 21 August cycles over three"},
      {70, kSunKind, 1, 13, 16, 0, 0, 0, "before the first sunrise after the polar night"},
      {70, kSunKind, 7, 24, 27, 0, 0, 0, "before the first sunset after the midnight Sun"},
      {63, kTwilightKind, 4, 12, 12, 's', 0.0708, 23.6659, "twilight ends near zone midnight"},
  };
  for (const UnsettledCase& c : cases) {
    for (std::int16_t day = c.firstDay; day <= c.lastDay; ++day) {
      ProgramState state = Bucharest();
      state.parameters.latitude = c.latitude;
      SetDate(state, day, c.month);
      RefineSolarPair(c.kind, state);
      SCOPED_TRACE(::testing::Message() << c.note << ", " << day << "." << c.month);
      EXPECT_EQ(state.refinement.lastPassSteps, kMaxPassSteps);
      EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kStepBound);
      const bool sun = c.kind == kSunKind;
      const Real rise = sun ? state.times.sunriseTime : state.times.twilightBeginTime;
      const Real set = sun ? state.times.sunsetTime : state.times.twilightEndTime;
      const Real prevRise =
          sun ? state.refinement.prevSunriseTime : state.refinement.prevTwilightBeginTime;
      const Real prevSet =
          sun ? state.refinement.prevSunsetTime : state.refinement.prevTwilightEndTime;
      if (c.swinging == 0) {
        EXPECT_EQ(rise, NoEvent);
        EXPECT_EQ(set, NoEvent);
        continue;
      }
      const Real swing = c.swinging == 'r' ? rise : set;
      const Real prevSwing = c.swinging == 'r' ? prevRise : prevSet;
      const Real steady = c.swinging == 'r' ? set : rise;
      const Real prevSteady = c.swinging == 'r' ? prevSet : prevRise;
      EXPECT_LT(std::fabs(steady - prevSteady), kConvergenceLimitHours);
      EXPECT_NE(swing, NoEvent);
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
  // Latitude 60, August 1993: no end of twilight up to 21 August; the first dark night
  // follows, with both twilight times near local midnight.
  ProgramState state = Bucharest();
  state.parameters.latitude = 60;
  SetDate(state, 17, 8);
  RefineSolarPair(kTwilightKind, state);
  EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kConverged);
  EXPECT_EQ(state.times.twilightEndTime, NoEvent);
  SetDate(state, 22, 8);
  RefineSolarPair(kTwilightKind, state);
  EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kConverged);
  EXPECT_NEAR(state.times.twilightBeginTime, 0.806, 0.001);
  EXPECT_NEAR(state.times.twilightEndTime, 0.027, 0.001);
}

TEST(StepBoundTest, PlanetPassIsBoundedToo) {
  // Latitude 68, 16 August 1993, the day before Venus sets again: its setting cycles
  // through NoEvent and is handed on as NoEvent (the cycle test hands on NoEvent for 14
  // and 15 August too), while its rising swings between two times near 22 h.
  ProgramState state = Bucharest();
  state.parameters.latitude = 68;
  SetDate(state, 16, 8);
  RefinePlanetPair(state);
  EXPECT_EQ(state.refinement.lastPassSteps, kMaxPassSteps);
  EXPECT_EQ(state.refinement.lastPassEnd, PassEnd::kStepBound);
  EXPECT_EQ(state.times.planetSetTime, NoEvent);
  EXPECT_NEAR(state.times.planetRiseTime, 22.0, 0.1);
  EXPECT_GE(std::fabs(state.times.planetRiseTime - state.refinement.prevPlanetRiseTime),
            kConvergenceLimitHours);
}

TEST(AnnualSweepTest, BucharestYearDaysTimesAndProgressLines) {
  auto graphics = HeadlessScreen();
  PipeConsole output;
  ProgramState state = Bucharest();
  state.yearTable.resize(3);  // left over from an earlier run
  Sweep(state, *graphics, output.console);

  EXPECT_EQ(
      output.Output(),
      " luna = 2  :\n luna = 3  :\n luna = 4  :\n luna = 5  :\n luna = 6  :\n luna = 7  :\n"
      " luna = 8  :\n luna = 9  :\n luna = 10  :\n luna = 11  :\n luna = 12  :\n luna = 13  :\n");
  EXPECT_EQ(state.calendar.leapYear, 0);
  EXPECT_EQ(state.calendar.month, 13);
  EXPECT_EQ(state.calendar.day, 1);
  EXPECT_EQ(state.calendar.dayOfYear, 366.0);  // 365.0 on 31 December, then advanced once more
  EXPECT_EQ(state.calendar.extraHours, 0);

  ASSERT_EQ(state.yearTable.size(), 365u);
  std::int16_t month = 1, day = 1;
  for (const DayRecord& row : state.yearTable) {
    ASSERT_EQ(row.month, month);
    ASSERT_EQ(row.day, day);
    if (++day > DaysInMonth(month, 0)) {
      day = 1;
      ++month;
    }
  }
  EXPECT_EQ(FindDay(state, 29, 2), nullptr);

  const EventTimes& january = FindDay(state, 1, 1)->times;
  EXPECT_NEAR(january.sunriseTime, 7.865, kThreeDigits);
  EXPECT_NEAR(january.planetSetTime, 20.643, kThreeDigits);
  const EventTimes& march = FindDay(state, 21, 3)->times;
  EXPECT_NEAR(march.sunriseTime, 6.291, kThreeDigits);
  EXPECT_NEAR(march.twilightEndTime, 20.122, kThreeDigits);
  const Real julyRise = FindDay(state, 15, 7)->times.planetRiseTime;
  EXPECT_TRUE(std::fabs(julyRise - 1.967) < kThreeDigits ||
              std::fabs(julyRise - 2.032) < kThreeDigits)
      << julyRise;

  // Points of every curve; twilight only every fifth day.
  EXPECT_GT(CountOnScreen(*graphics, kSunColour), 700);
  EXPECT_GT(CountOnScreen(*graphics, kPlanetColour), 650);
  EXPECT_GT(CountOnScreen(*graphics, kTwilightColour), 140);
  EXPECT_EQ(state.pixels.anchorRsJanX, 138);
  EXPECT_EQ(state.pixels.anchorRsDecX, 502);
  // Venus sets hours after the Sun on 1 January: the first evening seed is that day's.
  EXPECT_GE(state.pixels.fillSeedCount, 2);
  EXPECT_EQ(state.pixels.fillSeedX[1], 138);
}

TEST(AnnualSweepTest, LeapYearHas29February) {
  auto graphics = HeadlessScreen();
  PipeConsole output;
  ProgramState state = Bucharest(1996);
  Sweep(state, *graphics, output.console);
  EXPECT_EQ(state.calendar.leapYear, 1);
  ASSERT_EQ(state.yearTable.size(), 366u);
  EXPECT_NE(FindDay(state, 29, 2), nullptr);
  EXPECT_EQ(state.yearTable.back().day, 31);
  EXPECT_EQ(state.yearTable.back().month, 12);
  EXPECT_EQ(state.calendar.dayOfYear, 367.0);
  EXPECT_EQ(state.pixels.anchorRsDecX, 502) << "day 366 on the right edge";
}

TEST(AnnualSweepTest, HatchingJoinsTheSunAndPlanetCurvesFromTheSecondDay) {
  auto plain = HeadlessScreen();
  auto hatched = HeadlessScreen();
  PipeConsole output;
  ProgramState without = Bucharest();
  ProgramState with = Bucharest();
  with.parameters.hatchAnswer = 'D';
  // Yesterday's pixels as an earlier run might leave them: joined on 1 January, the
  // sunrise point (y 122) would get a line running left along its row.
  for (ProgramState* state : {&without, &with}) {
    state->pixels.prevDayX = 100;
    state->pixels.prevSunriseY = 122;
  }
  Sweep(without, *plain, output.console);
  Sweep(with, *hatched, output.console);
  EXPECT_EQ(hatched->frame.At(110, 122), 0);
  // Steps are measured only when joining; the last one is a column wide at least.
  EXPECT_EQ(without.pixels.sunriseStepLen, 0.0);
  EXPECT_EQ(without.pixels.planetSetStepLen, 0.0);
  EXPECT_GE(with.pixels.sunriseStepLen, 1.0);
  EXPECT_GE(with.pixels.planetSetStepLen, 1.0);
  // Dots without hatching: at most one pixel a day for each of the two curves of a colour;
  // the planet's curves move by more than a pixel a day in places, which the lines fill.
  EXPECT_LE(CountOnScreen(*plain, kPlanetColour), 2 * 365);
  EXPECT_GT(CountOnScreen(*hatched, kPlanetColour), CountOnScreen(*plain, kPlanetColour) + 20);
  // The seeds are recorded either way, and alike.
  EXPECT_EQ(with.pixels.fillSeedCount, without.pixels.fillSeedCount);
  EXPECT_EQ(with.pixels.fillSeedX, without.pixels.fillSeedX);
}

// Every latitude from pole to pole, all seven planets and the years from -4000 to 32767:
// each sweep ends, and every time is NoEvent or a zone time from 0 to 24.
TEST(AnnualSweepTest, EndsEverywhereWithTimesInRange) {
  auto graphics = HeadlessScreen();
  const std::int16_t years[] = {-4000, 1582, 1900, 1993, 2100, 3000, 32767};
  int sweeps = 0;
  for (int yearIndex = 0; yearIndex < 7; ++yearIndex) {
    for (int latitude = -90; latitude <= 90; latitude += 10) {
      const auto planet = static_cast<std::int16_t>(1 + (latitude / 10 + 9 + yearIndex) % 7);
      ProgramState state = Bucharest(years[yearIndex], planet);
      state.parameters.latitude = latitude;
      state.parameters.hatchAnswer = latitude % 20 == 0 ? 'd' : 'n';
      PipeConsole output;
      Sweep(state, *graphics, output.console);
      ++sweeps;
      ASSERT_EQ(state.yearTable.size(), 365u + static_cast<unsigned>(state.calendar.leapYear));
      for (const DayRecord& row : state.yearTable) {
        for (const Real time :
             {row.times.sunriseTime, row.times.sunsetTime, row.times.twilightBeginTime,
              row.times.twilightEndTime, row.times.planetRiseTime, row.times.planetSetTime}) {
          ASSERT_TRUE(time == NoEvent || (time >= 0.0 && time <= 24.0))
              << time << " at latitude " << latitude << ", " << row.day << "." << row.month << "."
              << years[yearIndex] << ", planet " << planet;
        }
      }
      EXPECT_LE(state.pixels.fillSeedCount, kMaxFillSeeds + 1);
    }
  }
  EXPECT_EQ(sweeps, 7 * 19);
}

}  // namespace
}  // namespace planetvis
