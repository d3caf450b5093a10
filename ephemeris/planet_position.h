#pragma once
// Kepler's equation and the geocentric place of a planet.

#include "ephemeris/planet_elements.h"
#include "ephemeris/sun_position.h"
#include "timescales/real.h"

namespace planetvis {

// A body's equatorial place.
struct EquatorialPlace {
  Real raHours = 0;  // right ascension, 0 <= raHours < 24
  Real decDeg = 0;   // declination, -90 to +90
};

// Rectangular equatorial coordinates, astronomical units.
struct RectangularAu {
  Real x = 0, y = 0, z = 0;
};

// Eccentric anomaly of Kepler's equation E = M + e sin E, and the updates it took.
struct KeplerSolution {
  Real eccentricAnomalyRad = 0;  // of the same order as M in radians: not reduced either
  int updates = 0;               // 1 to 98
};

// Eccentric anomaly for meanAnomalyDeg (degrees, not reduced) and eccentricity (0 to
// below 1), by fixed-point iteration from E = M: stops when an update moves E by 1e-7 rad
// or less, or after 98 updates.
KeplerSolution SolveKepler(Real meanAnomalyDeg, Real eccentricity);

// Mean obliquity of the ecliptic at Julian date jd (radians), from the three-term
// expression of epoch 1900 January 0.5 without nutation.
Real MeanObliquityRad(double jd);

// A planet on its orbit as its elements place it: Kepler's equation solved and every
// sine and cosine that does not depend on the date, so that the places at several dates
// sharing the elements (the rising and the setting of one refinement step) solve it once.
struct OrbitPoint {
  Real cosNode = 0, sinNode = 0;         // node longitude
  Real cosInclCosNode = 0, sinIncl = 0;  // inclination
  Real cosPeri = 0, sinPeri = 0;         // argument of perihelion
  Real semiMajorAxisAu = 0;
  Real cosEMinusE = 0;      // cos E - e
  Real rootOneMinusE2 = 0;  // sqrt(1 - e^2)
  Real sinE = 0;
  Real xh = 0;  // heliocentric x, au: the turn into equatorial axes keeps it
};

// The point of `elements` (angles in degrees, eccentricity 0 to below 1), with E solved
// from their mean anomaly.
OrbitPoint PointOnOrbit(const OrbitalElements& elements);

// Heliocentric equatorial rectangular coordinates (au) of `point`, the orbit turned into
// equatorial axes with the obliquity obliquityRad (radians).
RectangularAu HeliocentricPosition(const OrbitPoint& point, Real obliquityRad);

// Geocentric equatorial place at Julian date jd of the planet at `point`, with the
// obliquity of jd and the Sun's geocentric coordinates at jd. The mean anomaly is used as
// the elements give it, not advanced to jd. A place exactly at a pole gets ra = 0.
EquatorialPlace PlanetPosition(const OrbitPoint& point, double jd, const SunPlace& sun);

// The same from the elements.
EquatorialPlace PlanetPosition(const OrbitalElements& elements, double jd, const SunPlace& sun);

}  // namespace planetvis
