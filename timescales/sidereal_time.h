#pragma once
// Sidereal time, and the zone time of an event given its local sidereal time.

#include <cstdint>

#include "timescales/real.h"

namespace planetvis {

// Apparent local sidereal time at Julian date jd and longitude (hours, east positive):
// Greenwich mean sidereal time at 0h UT (IAU 1982), plus the equation of the equinoxes,
// plus the elapsed UT in sidereal hours, plus the longitude. Hours, 0 <= result < 24, as
// ReduceSiderealHours gives it; the cost does not grow with the distance from 2000.
Real LocalSiderealTime(const double& jd, const Real& longitude);

// Zone time of an event whose local sidereal time is eventLST (hours, not reduced), on
// the UT day of jd, at longitude (hours, east positive) in a zone `zone` hours ahead of
// UT. Writes localTime in hours, 0 <= localTime <= 24, or NoEvent when eventLST is NoEvent.
void SiderealToLocalTime(const double& jd, const Real& longitude, const Real& eventLST,
                         Real& localTime, const Real& zone);

// Sidereal hours reduced into the day: 24 taken off while the value is 24 or more, then
// 24 added while it is negative, each step exact; done as one exact step of a multiple
// of 24, so the cost does not grow with the value. 0 <= result < 24, except that a
// negative value within 2^-49 of 0 gives 24.0, as the last addition of 24 rounds.
Real ReduceSiderealHours(const Real& hours);

// Zone hours reduced into the day: if above 24, 24 taken off while 24 or more; then, if
// negative, 24 added while 0 or less. So 24.0 stays 24.0, 0.0 stays 0.0, 48.0 gives 0.0
// and -24.0 gives 24.0; 0 <= result <= 24. Done in one exact step, as above.
Real ReduceZoneHours(const Real& hours);

}  // namespace planetvis
