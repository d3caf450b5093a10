#pragma once
// Mean orbital elements of the planets Mercury to Neptune.

#include <array>
#include <cstdint>

#include "timescales/real.h"

namespace planetvis {

// Planet numbers: 1 Mercury, 2 Venus, 3 Mars, 4 Jupiter, 5 Saturn, 6 Uranus, 7 Neptune.
inline constexpr std::int16_t kFirstPlanet = 1;
inline constexpr std::int16_t kLastPlanet = 7;

// True for a planet number that has orbital elements (1 to 7).
inline bool IsPlanetNumber(const std::int16_t& planetNumber) {
  return planetNumber >= kFirstPlanet && planetNumber <= kLastPlanet;
}

// A table of ten reals indexed 1 to 10 by planet number; entry 0 is never used.
struct PlanetTable {
  std::array<Real, 11> entry{};
  Real& operator[](std::int16_t planetNumber) {
    return entry[static_cast<std::size_t>(planetNumber)];
  }
  const Real& operator[](std::int16_t planetNumber) const {
    return entry[static_cast<std::size_t>(planetNumber)];
  }
};

// Mean heliocentric elements of planet `planetNumber` at Julian date jd, referred to the
// mean ecliptic and equinox of date, from polynomials in Julian centuries from J2000.0.
// Writes entry planetNumber of each table: nodeLongitude (degrees), inclination
// (degrees), eccentricity, semiMajorAxis (au), perihelionArg (degrees) and meanAnomaly
// (degrees, not reduced to one turn). A planet number outside 1 to 7 writes nothing.
void PlanetElements(const double& jd, PlanetTable& nodeLongitude, PlanetTable& inclination,
                    PlanetTable& eccentricity, PlanetTable& semiMajorAxis,
                    PlanetTable& perihelionArg, PlanetTable& meanAnomaly,
                    const std::int16_t& planetNumber);

}  // namespace planetvis
