#pragma once
// Mean orbital elements of the planets Mercury to Neptune.

#include "table/planets.h"
#include "timescales/real.h"

namespace planetvis {

// Mean heliocentric elements, referred to the mean ecliptic and equinox of date. The
// angles are not reduced to one turn.
struct OrbitalElements {
  Real nodeLongitudeDeg = 0;  // longitude of the ascending node
  Real inclinationDeg = 0;    // inclination to the ecliptic of date
  Real eccentricity = 0;      // 0 <= e < 1
  Real semiMajorAxisAu = 0;   // semi-major axis
  Real perihelionArgDeg = 0;  // argument of perihelion, longitude of perihelion less node
  Real meanAnomalyDeg = 0;    // mean anomaly, mean longitude less longitude of perihelion
};

// Elements of `planet` at Julian date jd (used directly, no UT/TT difference), from
// polynomials of degree at most three in Julian centuries from J2000.0. Throws
// std::out_of_range for the Sun or the Moon.
OrbitalElements PlanetElements(Planet planet, double jd);

}  // namespace planetvis
