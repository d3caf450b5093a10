#pragma once
// The planets' heliocentric places by the planetary theory VSOP87 (Bretagnon and Francou,
// 1988), its version B: heliocentric ecliptic longitude, latitude and distance in the
// ecliptic and dynamical equinox of J2000, of Mercury to Neptune and of the Earth. The
// series are the published ones with their smallest terms left out: for the years 1000 to
// 3000 they place a planet, as seen from the Sun, within 0.1" of the full series
// (vsop87/README.md).

#include <array>
#include <cstddef>
#include <vector>

#include "table/planets.h"

namespace planetvis {

// A heliocentric place in the ecliptic and dynamical equinox of J2000.
struct Vsop87Place {
  double longitudeRad = 0;  // L, 0 <= L < 2 pi
  double latitudeRad = 0;   // B, -pi/2 .. pi/2
  double radiusAu = 0;      // R
};

// The same place as a position, its velocity and its acceleration, in the axes of that
// ecliptic (x to the equinox, z to the ecliptic's north pole).
struct Vsop87State {
  std::array<double, 3> positionAu{};
  std::array<double, 3> velocityAuPerDay{};
  std::array<double, 3> accelerationAuPerDay2{};
};

// The heliocentric place of `planet` (Mercury .. Neptune: the series are kept for the
// seven) at the TT Julian date `ttJD`. Throws std::out_of_range for the Sun or the Moon.
Vsop87Place Vsop87Heliocentric(Planet planet, double ttJD);

// The same, as rectangular position, velocity and acceleration (the series' own
// derivatives).
Vsop87State Vsop87HeliocentricState(Planet planet, double ttJD);

// The states at the TT Julian dates firstTT + i * stepDays for i = 0 .. count - 1, the
// same as Vsop87HeliocentricState at each within rounding, many times faster for a run of
// dates: each term's angle is advanced from one date to the next by a rotation.
std::vector<Vsop87State> Vsop87HeliocentricStates(Planet planet, double firstTT, double stepDays,
                                                  std::size_t count);

// The same three for the Earth.
Vsop87Place Vsop87EarthHeliocentric(double ttJD);
Vsop87State Vsop87EarthHeliocentricState(double ttJD);
std::vector<Vsop87State> Vsop87EarthHeliocentricStates(double firstTT, double stepDays,
                                                       std::size_t count);

}  // namespace planetvis
