#pragma once
// The walk through the year: each day's Sun, twilight and planet passes, the seasonal
// correction, the day's points and the hatching bookkeeping; a progress line a month.

#include "platform/console.h"
#include "platform/graphics.h"
#include "run/program_state.h"

namespace planetvis {

// A pass has settled when both its times moved less than this in one step (30 s), hours.
inline constexpr Real kConvergenceLimitHours = 0.008333333333333333;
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

// Julian date of zone time `time` (hours; NoEvent counts as hour 100) on the current
// date, through the hour, minute and seconds variables given.
double ProvisionalJD(const Real& time, ProgramState& state, std::int16_t& hour,
                     std::int16_t& minute, Real& seconds);

// Refines the day's Sun pair (kind 'S') or twilight pair (kind 'c') from 0.0 hours.
void RefineSolarPair(const char& kind, ProgramState& state);

// Refines the day's planet rising and setting from 0.0 hours; keeps its previous values
// across days. A planet number outside 1 to 7 has no elements: both times are NoEvent,
// without a step.
void RefinePlanetPair(ProgramState& state);

// The fixed seasonal correction of the Sun and twilight times.
void ApplySeasonalCorrection(ProgramState& state);

// 1 when `year` (astronomical numbering: 0 is 1 BC) is a leap year of the calendar its
// dates are counted in: Julian up to 1582, Gregorian from 1583; else 0.
std::int16_t LeapYearFlag(const std::int16_t& year);

// Days of month 1 to 12; February has 28 + leapYear.
std::int16_t DaysInMonth(const std::int16_t& month, const std::int16_t& leapYear);

// The whole year, plotted on `graphics`, with a progress line a month on `console`.
void AnnualSweep(ProgramState& state, Graphics& graphics, Console& console);

}  // namespace planetvis
