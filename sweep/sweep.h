#pragma once
// The year by the program's own low-precision method: for every day, the Sun, twilight
// and planet times by fixed-point refinement, and the seasonal correction.

#include <cstdint>
#include <functional>
#include <limits>

#include "table/year_table.h"
#include "timescales/real.h"

namespace planetvis {

// Called after the last day of each month with the number of the month that follows
// (2 after January, ..., 13 after December).
using MonthDone = std::function<void(int nextMonth)>;

// The year's table of `request` by the program's own method. Pure: no screen, no console.
YearTable SweepYear(const YearRequest& request, const MonthDone& monthDone = {});

// The steps of the method, for its tests.

// A pass has settled when both its times moved less than this in one step (30 s), hours.
inline constexpr Real kConvergenceLimitHours = 30.0 / 3600.0;
// The planet pass's two-step cycle test: a time back within this of its value two steps
// before, hours.
inline constexpr Real kCycleLimitHours = 1e-8;
// Seasonal correction subtracted from the Sun and twilight times (3 min 50 s), hours.
inline constexpr Real kTimeCorrectionHours = 0.06388888888888888;
// Most refinement steps a pass takes before it stops without settling. Passes that settle
// take 2 to 8 steps at any latitude, and the planet pass's cycle test ends its cycles
// within 15; a pass still moving after 20 is swinging for good, and stopping it there
// costs a few passes' worth of work on the few days it happens.
inline constexpr int kMaxPassSteps = 20;
// A time without an event, as a pass hands it to its next step: the next provisional
// instant is then hour 100 of the day, four days on.
inline constexpr Real kNoEventHour = NoEvent;

// One day of the sweep: the date and the zone offset in force on it.
struct SweepDate {
  std::int16_t year = 0;  // astronomical numbering
  std::int16_t month = 1;
  std::int16_t day = 1;
  double zoneHours = 0;  // zone time minus UT
};

// Julian date of zone time `zoneTime` (hours; kNoEventHour counts as hour 100) on `date`,
// with the clock time it was split into.
struct ProvisionalInstant {
  double jd = 0;
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  Real seconds = 0;
};
ProvisionalInstant ProvisionalJD(Real zoneTime, const SweepDate& date);

// The Sun's place at the day's 0h, where every pass starts, and at the instant last
// computed: asked for again, they are not computed again.
class SunPlaceCache {
 public:
  struct Place {
    // No instant yet: a finite value no Julian date takes, so that the cache also works
    // where the compiler assumes there is no NaN.
    double jd = std::numeric_limits<double>::lowest();
    Real x = 0, y = 0, z = 0, ra = 0, dec = 0;
  };
  // The Sun's place at jd; passStart marks the first step of a pass.
  const Place& At(double jd, bool passStart);

 private:
  Place passStart_, lastInstant_;
};

// How a refinement pass ended: both times settled, the planet pass's two-step cycle
// test, or the bound on the number of steps.
enum class PassEnd : std::int8_t { kConverged, kCycle, kStepBound };

// What a refinement pass gives for one pair.
struct PassTimes {
  Real rise = 0, set = 0;          // zone hours, 0 to 24, or kNoEventHour
  Real prevRise = 0, prevSet = 0;  // the values one step before the last
  // For a time handed on as kNoEventHour: the body stayed above its altitude all day
  // (else below).
  bool riseAboveAllDay = false, setAboveAllDay = false;
  int steps = 0;
  PassEnd end = PassEnd::kConverged;
};

// The day's Sun pair (kind kSunKind) or twilight pair (kTwilightKind), refined from
// 0.0 hours at latitudeDeg (degrees) and longitudeHours (hours, east positive).
PassTimes RefineSolarPair(char kind, double latitudeDeg, double longitudeHours,
                          const SweepDate& date, SunPlaceCache& sun);

// The day's planet rising and setting, refined from 0.0 hours; the previous values of
// the day before (its prevRise and prevSet; 0 on the first day) enter the first step's
// cycle test. A planet number outside 1 to 7 has no elements: both times are
// kNoEventHour, below all day, without a step.
PassTimes RefinePlanetPair(std::int16_t planetNumber, double latitudeDeg, double longitudeHours,
                           const SweepDate& date, SunPlaceCache& sun, Real dayBeforeRise,
                           Real dayBeforeSet);

// The fixed seasonal correction of the Sun and twilight times of `row` (month, day).
void ApplySeasonalCorrection(DayRow& row);

// 1 when `year` (astronomical numbering: 0 is 1 BC) is a leap year of the calendar its
// dates are counted in: Julian up to 1582, Gregorian from 1583; else 0.
std::int16_t LeapYearFlag(std::int16_t year);

// Days of month 1 to 12; February has 28 + leapYear.
std::int16_t DaysInMonth(std::int16_t month, std::int16_t leapYear);

}  // namespace planetvis
