#pragma once
// Sidereal times at which a body crosses a fixed altitude near the horizon.

#include "timescales/real.h"

namespace planetvis {

// Kind codes, compared exactly.
inline constexpr char kSunKind = 'S';       // sunrise and sunset
inline constexpr char kTwilightKind = 'c';  // astronomical twilight
inline constexpr char kPlanetKind = 'p';    // planet rising and setting

// Depression h0 of each kind below the horizon, radians.
inline constexpr Real kSunDepressionRad =
    0.014544410433288135;  // 50': refraction and semi-diameter
inline constexpr Real kTwilightDepressionRad = 0.31415926535919425;  // 18 degrees
inline constexpr Real kPlanetDepressionRad = 0.009890199094641616;   // 34': refraction

// Hour angle (hours, 0 to 12) whose cosine is cosHourAngle, for -1 <= cosHourAngle <= 1;
// exactly 12 hours when cosHourAngle lies within 0.001 of -1. Not a number beyond 1.
Real HourAngleHours(const Real& cosHourAngle);

// Local sidereal times (hours, not reduced to 0..24) at which a body of kind `kind`
// rises and sets at latitude (degrees), from its declination (degrees) and right
// ascension (hours) at the provisional rise and set instants. Each output is NoEvent
// when the body stays above, or below, the altitude all day, and both are NoEvent for a
// kind other than the three above.
void RiseSetTimes(const char& kind, const Real& latitude, const Real& decRise, const Real& decSet,
                  const Real& raRise, const Real& raSet, Real& setLST, Real& riseLST);

// The same rising and setting sidereal times, together with where the body stays on a
// day without the event: above the altitude all day (the hour angle's cosine below -1)
// or below it (above 1, not a number, or an unknown kind).
struct RiseSetSidereal {
  Real riseLST = NoEvent;  // hours, not reduced, or NoEvent
  Real setLST = NoEvent;
  bool riseAboveAllDay = false;  // meaningful only when riseLST is NoEvent
  bool setAboveAllDay = false;   // meaningful only when setLST is NoEvent
};
RiseSetSidereal RiseSetSiderealTimes(char kind, Real latitude, Real decRise, Real decSet,
                                     Real raRise, Real raSet);

}  // namespace planetvis
