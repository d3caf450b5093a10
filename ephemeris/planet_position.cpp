#include "ephemeris/planet_position.h"

#include <cmath>

namespace planetvis {

Real SolveKepler(const Real& meanAnomaly, const Real& eccentricity, int& updates) {
  const Real meanAnomalyRad = Radians(meanAnomaly);
  Real e = meanAnomalyRad;
  int n = 1;
  Real step;
  do {
    const Real next = meanAnomalyRad + eccentricity * std::sin(e);
    step = std::fabs(next - e);
    e = next;
    n = n + 1;
  } while (step > 1e-7 && n < 99);
  updates = n - 1;
  return e;
}

Real SolveKepler(const Real& meanAnomaly, const Real& eccentricity) {
  int updates;
  return SolveKepler(meanAnomaly, eccentricity, updates);
}

Real MeanObliquityRad(const double& jd) {
  const Real days = jd - 2415020.0;
  const Real centuries = days / 36525;
  return Radians(23.452294 - 0.013012 * days / 36525 - 0.000001 * (centuries * centuries));
}

void HeliocentricPosition(const Real& semiMajorAxis, const Real& eccentricity,
                          const Real& perihelionArg, const Real& nodeLongitude,
                          const Real& inclination, const Real& obliquityRad,
                          const Real& eccentricAnomaly, Real& xh, Real& yh, Real& zh) {
  const Real node = Radians(nodeLongitude);
  const Real perihelion = Radians(perihelionArg);
  const Real incl = Radians(inclination);

  const Real cosNode = std::cos(node);
  const Real sinNode = std::sin(node);
  const Real cosIncl = std::cos(incl);
  const Real sinIncl = std::sin(incl);
  const Real cosEps = std::cos(obliquityRad);
  const Real sinEps = std::sin(obliquityRad);

  // N toward the ascending node, U a quarter turn further along the orbit.
  const Real nx = cosNode;
  const Real ny = sinNode * cosEps;
  const Real nz = sinNode * sinEps;
  const Real ux = -cosIncl * sinNode;
  const Real uy = cosIncl * cosNode * cosEps - sinIncl * sinEps;
  const Real uz = cosIncl * cosNode * sinEps + sinIncl * cosEps;

  // P toward the perihelion, Q a quarter turn further in the direction of motion.
  const Real cosPeri = std::cos(perihelion);
  const Real sinPeri = std::sin(perihelion);
  const Real px = nx * cosPeri + ux * sinPeri;
  const Real py = ny * cosPeri + uy * sinPeri;
  const Real pz = nz * cosPeri + uz * sinPeri;
  const Real qx = ux * cosPeri - nx * sinPeri;
  const Real qy = uy * cosPeri - ny * sinPeri;
  const Real qz = uz * cosPeri - nz * sinPeri;

  const Real a = semiMajorAxis;
  const Real e = eccentricity;
  const Real alongP = std::cos(eccentricAnomaly) - e;
  const Real rootOneMinusE2 = std::sqrt(1 - e * e);
  const Real sinE = std::sin(eccentricAnomaly);
  xh = a * px * alongP + a * qx * rootOneMinusE2 * sinE;
  yh = a * py * alongP + a * qy * rootOneMinusE2 * sinE;
  zh = a * pz * alongP + a * qz * rootOneMinusE2 * sinE;
}

void PlanetPosition(const PlanetTable& semiMajorAxis, const PlanetTable& eccentricity,
                    const PlanetTable& perihelionArg, const PlanetTable& nodeLongitude,
                    const PlanetTable& inclination, const double& jd, const Real& sunX,
                    const Real& sunY, const Real& sunZ, Real& ra, Real& dec,
                    const PlanetTable& meanAnomaly, const std::int16_t& planetNumber) {
  if (!IsPlanetNumber(planetNumber)) return;

  // The mean anomaly is used as handed over, not advanced to jd; only the obliquity and
  // the Sun belong to jd itself.
  const Real eccentricAnomaly = SolveKepler(meanAnomaly[planetNumber], eccentricity[planetNumber]);
  Real xh;
  Real yh;
  Real zh;
  HeliocentricPosition(semiMajorAxis[planetNumber], eccentricity[planetNumber],
                       perihelionArg[planetNumber], nodeLongitude[planetNumber],
                       inclination[planetNumber], MeanObliquityRad(jd), eccentricAnomaly, xh, yh,
                       zh);

  const Real x = xh + sunX;
  const Real y = yh + sunY;
  const Real z = zh + sunZ;

  // Two-argument arctangents: the quadrant follows from the signs of x and y, and the
  // geometry on the axis (x = 0) or at the pole (x = y = 0) needs no division. A body
  // exactly at the pole gets right ascension 0 h.
  const Real alphaDeg = std::atan2(y, x) * 180 / kPi;
  const Real turn = alphaDeg < 0 ? 360.0 : 0.0;
  ra = (alphaDeg + turn) / 15;
  // An angle a hair below zero rounds up to a full turn.
  if (ra >= 24) ra = ra - 24;
  dec = std::atan2(z, std::sqrt(x * x + y * y)) * 180 / kPi;
}

}  // namespace planetvis
