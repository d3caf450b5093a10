#pragma once
// How bright a planet looks and how far from the Sun it stands, from the geocentric
// places of the Sun and the planet: the visual magnitudes by the formulas of Mallama and
// Hilton (2018), Saturn with its rings and Uranus with its latitude term.

#include "table/planets.h"

namespace planetvis {

// A geocentric position in ecliptic coordinates of date, AU: x toward the equinox, z
// toward the ecliptic's north pole.
struct EclipticXyz {
  double x = 0, y = 0, z = 0;
};

// The Sun-planet-Earth triangle and the latitudes of the Earth and of the Sun over the
// planet's equator (planetocentric, degrees; Saturn's rings lie in its equator).
struct PlanetGeometry {
  Planet planet = Planet::kMercury;
  double sunDistanceAu = 1;     // r
  double earthDistanceAu = 1;   // delta
  double phaseAngleDeg = 0;     // the Sun-planet-Earth angle, 0 to 180
  double earthLatitudeDeg = 0;  // the Earth seen from the planet
  double sunLatitudeDeg = 0;    // the Sun seen from the planet
  double decimalYear = 2000.0;  // Neptune has brightened since 1980
};

// Visual magnitude of a planet in `geometry`. Mars without the small terms of its
// rotation and orbital longitude. Saturn's rings count while the Sun and the Earth are
// on the same side of them, at phase angles up to 6.5 degrees and ring openings up to 27
// degrees, which is everything seen from the Earth; otherwise its globe alone. Throws
// std::invalid_argument for the Sun or the Moon.
double VisualMagnitude(const PlanetGeometry& geometry);

// The geometry of `body` whose geocentric place is `planet`, with the
// Sun's at `sun`, at `julianCenturies` of TT from J2000.0 (the planets' poles are
// carried along the ecliptic by the precession).
PlanetGeometry GeometryOf(Planet body, const EclipticXyz& sun, const EclipticXyz& planet,
                          double julianCenturies);

// The angle of the planet from the Sun, degrees: positive when the planet's ecliptic
// longitude is ahead of the Sun's (east, in the evening sky), -180 to 180.
double ElongationDeg(const EclipticXyz& sun, const EclipticXyz& planet);

// What a day's table row shows of the planet.
struct PlanetBrightness {
  double elongationDeg = 0;  // as ElongationDeg
  double magnitude = 0;      // as VisualMagnitude
};

PlanetBrightness BrightnessOf(Planet body, const EclipticXyz& sun, const EclipticXyz& planet,
                              double julianCenturies);

}  // namespace planetvis
