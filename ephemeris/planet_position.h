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

// Mean obliquity of the ecliptic at Julian date jd (radians), from the three-term
// expression of epoch 1900 January 0.5 without nutation.
Real MeanObliquityRad(const double& jd);

// Heliocentric equatorial rectangular coordinates xh, yh, zh (au) of a body on the orbit
// with semi-major axis (au), eccentricity, argument of perihelion, longitude of the
// ascending node and inclination (degrees), at eccentric anomaly (radians), turned into
// equatorial axes with the obliquity obliquityRad (radians).
void HeliocentricPosition(const Real& semiMajorAxis, const Real& eccentricity,
                          const Real& perihelionArg, const Real& nodeLongitude,
                          const Real& inclination, const Real& obliquityRad,
                          const Real& eccentricAnomaly, Real& xh, Real& yh, Real& zh);

// Geocentric equatorial place of planet `planetNumber` at Julian date jd, from entry
// planetNumber of the element tables (as PlanetElements writes them) and the Sun's
// geocentric rectangular coordinates sunX, sunY, sunZ (au) at jd. Writes ra (hours,
// 0 <= ra < 24) and dec (degrees); a place exactly at a pole gets ra = 0. A planet
// number outside 1 to 7 writes nothing.
void PlanetPosition(const PlanetTable& semiMajorAxis, const PlanetTable& eccentricity,
                    const PlanetTable& perihelionArg, const PlanetTable& nodeLongitude,
                    const PlanetTable& inclination, const double& jd, const Real& sunX,
                    const Real& sunY, const Real& sunZ, Real& ra, Real& dec,
                    const PlanetTable& meanAnomaly, const std::int16_t& planetNumber);

}  // namespace planetvis
