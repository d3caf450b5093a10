#pragma once
// Sidereal time, and the zone time of an event given its local sidereal time.

#include <optional>

#include "timescales/real.h"

namespace planetvis {

// Apparent local sidereal time at Julian date jd and longitudeHours (east positive):
// Greenwich mean sidereal time at 0h UT (IAU 1982), plus the equation of the equinoxes,
// plus the elapsed UT in sidereal hours, plus the longitude. Hours, 0 <= result < 24, as
// ReduceSiderealHours gives it; the cost does not grow with the distance from 2000.
Real LocalSiderealTime(double jd, Real longitudeHours);

// Zone time of an event whose local sidereal time is eventLST (hours, not reduced), on
// the UT day of jd, at longitudeHours (east positive) in a zone zoneHours ahead of UT.
// Hours, 0 <= result <= 24; empty when eventLST is empty (no event that day).
std::optional<Real> SiderealToLocalTime(double jd, Real longitudeHours,
                                        std::optional<Real> eventLST, Real zoneHours);

// The same for an event that happens, given gst0Hours, the apparent Greenwich sidereal
// time at the 0h UT of the event's UT day (LocalSiderealTime(JDOfMidnight(jd), 0)):
// one value for every event of a UT day. Hours, 0 <= result <= 24.
Real ZoneTimeOfSidereal(Real eventLST, Real longitudeHours, Real gst0Hours, Real zoneHours);

// Sidereal hours reduced into the day: 24 taken off while the value is 24 or more, then
// 24 added while it is negative, every such step exact but the last addition, which
// rounds. 0 <= result < 24, except that a negative value within 2^-49 of 0 gives 24.0.
// The cost does not grow with the value.
Real ReduceSiderealHours(Real hours);

// Zone hours reduced into the day: if above 24, 24 taken off while 24 or more; then, if
// negative, 24 added while 0 or less. So 24.0 stays 24.0, 0.0 stays 0.0, 48.0 gives 0.0
// and -24.0 gives 24.0; 0 <= result <= 24. The cost does not grow with the value.
Real ReduceZoneHours(Real hours);

}  // namespace planetvis
