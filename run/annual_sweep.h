#pragma once
// The walk through the year: each day's Sun, twilight and planet passes, the seasonal
// correction, the day's points and the hatching bookkeeping; a progress line a month.

#include "platform/console.h"
#include "platform/graphics.h"
#include "run/program_state.h"

namespace planetvis {

// Julian date of zone time `time` (hours; NoEvent counts as hour 100) on the current
// date, through the hour, minute and seconds variables given.
double ProvisionalJD(const Real& time, ProgramState& state, std::int16_t& hour, std::int16_t& minute,
                     Real& seconds);

// Refines the day's Sun pair (kind 'S') or twilight pair (kind 'c') from 0.0 hours.
void RefineSolarPair(const char& kind, ProgramState& state);

// Refines the day's planet rising and setting; keeps its previous values across days.
void RefinePlanetPair(ProgramState& state);

// The fixed seasonal correction of the Sun and twilight times.
void ApplySeasonalCorrection(ProgramState& state);

// Leap year of the calendar used for the year's February.
std::int16_t LeapYearFlag(const std::int16_t& year);

// The whole year, plotted on `graphics`, with a progress line a month on `console`.
void AnnualSweep(ProgramState& state, Graphics& graphics, Console& console);

}  // namespace planetvis
