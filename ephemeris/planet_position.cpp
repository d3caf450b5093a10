#include "ephemeris/planet_position.h"

#include <cmath>

namespace planetvis {

KeplerSolution SolveKepler(Real meanAnomalyDeg, Real eccentricity) {
  const Real meanAnomalyRad = Radians(meanAnomalyDeg);
  Real e = meanAnomalyRad;
  int n = 1;
  Real step;
  do {
    const Real next = meanAnomalyRad + eccentricity * std::sin(e);
    step = std::fabs(next - e);
    e = next;
    n = n + 1;
  } while (step > 1e-7 && n < 99);
  return {e, n - 1};
}

Real MeanObliquityRad(double jd) {
  const Real days = jd - 2415020.0;
  const Real centuries = days / 36525;
  return Radians(23.452294 - 0.013012 * days / 36525 - 0.000001 * (centuries * centuries));
}

OrbitPoint PointOnOrbit(const OrbitalElements& elements) {
  const Real node = Radians(elements.nodeLongitudeDeg);
  const Real perihelion = Radians(elements.perihelionArgDeg);
  const Real incl = Radians(elements.inclinationDeg);
  const Real e = elements.eccentricity;
  const Real eccentricAnomaly = SolveKepler(elements.meanAnomalyDeg, e).eccentricAnomalyRad;

  OrbitPoint p;
  p.cosNode = std::cos(node);
  p.sinNode = std::sin(node);
  const Real cosIncl = std::cos(incl);
  p.sinIncl = std::sin(incl);
  p.cosInclCosNode = cosIncl * p.cosNode;
  p.cosPeri = std::cos(perihelion);
  p.sinPeri = std::sin(perihelion);
  p.semiMajorAxisAu = elements.semiMajorAxisAu;
  p.cosEMinusE = std::cos(eccentricAnomaly) - e;
  p.rootOneMinusE2 = std::sqrt(1 - e * e);
  p.sinE = std::sin(eccentricAnomaly);

  // N toward the ascending node, U a quarter turn further along the orbit; their x
  // components, and so P's, Q's and the heliocentric x, do not depend on the obliquity.
  const Real nx = p.cosNode;
  const Real ux = -cosIncl * p.sinNode;
  const Real px = nx * p.cosPeri + ux * p.sinPeri;
  const Real qx = ux * p.cosPeri - nx * p.sinPeri;
  const Real a = p.semiMajorAxisAu;
  p.xh = a * px * p.cosEMinusE + a * qx * p.rootOneMinusE2 * p.sinE;
  return p;
}

RectangularAu HeliocentricPosition(const OrbitPoint& p, Real obliquityRad) {
  const Real cosEps = std::cos(obliquityRad);
  const Real sinEps = std::sin(obliquityRad);

  // N toward the ascending node, U a quarter turn further along the orbit.
  const Real ny = p.sinNode * cosEps;
  const Real nz = p.sinNode * sinEps;
  const Real uy = p.cosInclCosNode * cosEps - p.sinIncl * sinEps;
  const Real uz = p.cosInclCosNode * sinEps + p.sinIncl * cosEps;

  // P toward the perihelion, Q a quarter turn further in the direction of motion.
  const Real py = ny * p.cosPeri + uy * p.sinPeri;
  const Real pz = nz * p.cosPeri + uz * p.sinPeri;
  const Real qy = uy * p.cosPeri - ny * p.sinPeri;
  const Real qz = uz * p.cosPeri - nz * p.sinPeri;

  const Real a = p.semiMajorAxisAu;
  RectangularAu h;
  h.x = p.xh;
  h.y = a * py * p.cosEMinusE + a * qy * p.rootOneMinusE2 * p.sinE;
  h.z = a * pz * p.cosEMinusE + a * qz * p.rootOneMinusE2 * p.sinE;
  return h;
}

EquatorialPlace PlanetPosition(const OrbitPoint& point, double jd, const SunPlace& sun) {
  const RectangularAu h = HeliocentricPosition(point, MeanObliquityRad(jd));
  const Real x = h.x + sun.xAu;
  const Real y = h.y + sun.yAu;
  const Real z = h.z + sun.zAu;

  // Two-argument arctangents: the quadrant follows from the signs of x and y, and the
  // geometry on the axis (x = 0) or at the pole (x = y = 0) needs no division. A body
  // exactly at the pole gets right ascension 0 h.
  const Real alphaDeg = Degrees(std::atan2(y, x));
  const Real turn = alphaDeg < 0 ? 360.0 : 0.0;
  EquatorialPlace place;
  place.raHours = (alphaDeg + turn) / 15;
  // An angle a hair below zero rounds up to a full turn.
  if (place.raHours >= 24) place.raHours = place.raHours - 24;
  place.decDeg = Degrees(std::atan2(z, std::sqrt(x * x + y * y)));
  return place;
}

EquatorialPlace PlanetPosition(const OrbitalElements& elements, double jd, const SunPlace& sun) {
  return PlanetPosition(PointOnOrbit(elements), jd, sun);
}

}  // namespace planetvis
