#pragma once
// Sidereal time, and the zone time of an event given its local sidereal time.

#include <cstdint>

#include "timescales/real.h"

namespace planetvis {

// Apparent local sidereal time at Julian date jd and longitude (hours, east positive):
// Greenwich mean sidereal time at 0h UT (IAU 1982), plus the equation of the equinoxes,
// plus the elapsed UT in sidereal hours, plus the longitude. Hours, 0 <= result < 24.
Real LocalSiderealTime(const double& jd, const Real& longitude);

// Zone time of an event whose local sidereal time is eventLST (hours, not reduced), on
// the UT day of jd, at longitude (hours, east positive) in a zone `zone` hours ahead of
// UT. Writes localTime in hours, 0 <= localTime <= 24, or NoEvent when eventLST is NoEvent.
void SiderealToLocalTime(const double& jd, const Real& longitude, const Real& eventLST,
                         Real& localTime, const std::int16_t& zone);

}  // namespace planetvis
