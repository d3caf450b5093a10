#pragma once
// Kepler's equation and the geocentric place of a planet.

#include <cstdint>

#include "ephemeris/planet_elements.h"
#include "timescales/real.h"

namespace planetvis {

// Eccentric anomaly (radians) for mean anomaly meanAnomaly (degrees, not reduced) and
// eccentricity, by fixed-point iteration E = M + e sin E; stops when an update moves E by
// 1e-7 rad or less, or after 98 updates.
Real SolveKepler(const Real& meanAnomaly, const Real& eccentricity);

// The same, and writes the number of updates made into `updates`.
Real SolveKepler(const Real& meanAnomaly, const Real& eccentricity, int& updates);

// Geocentric equatorial place of planet `planetNumber` at Julian date jd, from entry
// planetNumber of the element tables (as PlanetElements writes them) and the Sun's
// geocentric rectangular coordinates sunX, sunY, sunZ (au) at jd. Writes ra (hours,
// 0 <= ra < 24) and dec (degrees). A planet number outside 1 to 7 writes nothing.
void PlanetPosition(const PlanetTable& semiMajorAxis, const PlanetTable& eccentricity,
                    const PlanetTable& perihelionArg, const PlanetTable& nodeLongitude,
                    const PlanetTable& inclination, const double& jd, const Real& sunX,
                    const Real& sunY, const Real& sunZ, Real& ra, Real& dec,
                    const PlanetTable& meanAnomaly, const std::int16_t& planetNumber);

}  // namespace planetvis
