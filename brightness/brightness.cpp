/*
 * Turns geocentric ecliptic positions into a planet's visual magnitude and its signed angle from
 * the Sun. GeometryOf solves the Sun-planet-Earth triangle and, for Saturn and Uranus, the
 * latitudes over the equator. VisualMagnitude picks that planet's phase formula, which gives the
 * brightness at 1 AU from both Sun and Earth, and adds the distance term. The functions share no
 * state, so the only order is geometry before magnitude, which BrightnessOf follows.
 */
#include "brightness/brightness.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "timescales/real.h"

namespace planetvis {
namespace {

// Obliquity of the ecliptic at J2000.0 (IAU 2006), degrees.
constexpr double kObliquityJ2000Deg = 23.43927944;
// General precession in ecliptic longitude, degrees per Julian century.
constexpr double kPrecessionDegPerCentury = 5028.796195 / 3600.0;

double Norm(const EclipticXyz& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
double Dot(const EclipticXyz& a, const EclipticXyz& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
EclipticXyz Minus(const EclipticXyz& a, const EclipticXyz& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// Rounding can push a sine a hair beyond 1, where asin would return NaN, hence the clamp.
double AsinDeg(double s) {
  return std::asin(std::clamp(s, -1.0, 1.0)) / kRadiansPerDegree;
}
// Zero when both distances are 1 AU. Jupiter at 5.2 and 4.2 AU gets 5 log10(21.84), about 6.696,
// which takes -9.395 to -2.699.
double Distance(double r, double delta) {
  return 5.0 * std::log10(r * delta);
}

// The north pole of a planet's equator in ecliptic coordinates of date, a unit vector,
// from its right ascension and declination on the equator of J2000.0 (IAU values).
EclipticXyz PoleOfDate(double raDeg, double decDeg, double julianCenturies) {
  const double a = raDeg * kRadiansPerDegree;
  const double d = decDeg * kRadiansPerDegree;
  const double e = kObliquityJ2000Deg * kRadiansPerDegree;
  const double x = std::cos(d) * std::cos(a);
  const double y = std::cos(d) * std::sin(a);
  const double z = std::sin(d);
  // Equator to ecliptic of J2000.0, then along the ecliptic by the precession.
  const double ye = y * std::cos(e) + z * std::sin(e);
  const double ze = -y * std::sin(e) + z * std::cos(e);
  // Precession turns the pole about the ecliptic's own axis, about 1.397 degrees a century, so ze
  // stays as it is.
  const double turn = kPrecessionDegPerCentury * julianCenturies * kRadiansPerDegree;
  return {x * std::cos(turn) - ye * std::sin(turn), x * std::sin(turn) + ye * std::cos(turn), ze};
}

double Mercury(double a) {
  return -0.613 + a * (6.328e-2 + a * (-1.6336e-3 +
                                       a * (3.3644e-5 +
                                            a * (-3.4265e-7 + a * (1.6893e-9 + a * -3.0334e-12)))));
}

double Venus(double a) {
  // Exactly 163.7 degrees already takes the second polynomial; the two differ there by less than
  // 0.02 magnitude.
  if (a < 163.7) return -4.384 + a * (-1.044e-3 + a * (3.687e-4 + a * (-2.814e-6 + a * 8.938e-9)));
  return 236.05828 + a * (-2.81914 + a * 8.39034e-3);
}

double Mars(double a) {
  if (a <= 50.0) return -1.601 + a * (2.267e-2 + a * -1.302e-4);
  return -0.367 + a * (-0.02573 + a * 3.445e-4);
}

double Jupiter(double a) {
  if (a <= 12.0) return -9.395 + a * (-3.7e-4 + a * 6.16e-4);
  // The phase angle as a fraction of 180 degrees. At u = 1 the logarithm's argument is still
  // 0.001, so the result stays finite.
  const double u = a / 180.0;
  return -9.428 -
         2.5 * std::log10(1.0 +
                          u * (-1.507 + u * (-0.363 + u * (-0.062 + u * (2.809 + u * -1.876)))));
}

// Saturn: the rings' opening is the geometric mean of the Earth's and the Sun's
// latitudes over them, while both see the same face.
double Saturn(double a, double earthLatitudeDeg, double sunLatitudeDeg) {
  const double product =
      std::sin(earthLatitudeDeg * kRadiansPerDegree) * std::sin(sunLatitudeDeg * kRadiansPerDegree);
  // Latitudes of opposite sign make the product negative; the opening is then zero, which also
  // keeps sqrt from a negative argument. Earth 10 and Sun 14 degrees give a sine of about 0.205,
  // an opening near 11.8 degrees.
  const double sinOpening = product > 0 ? std::sqrt(product) : 0.0;
  if (a <= 6.5 && sinOpening <= std::sin(27.0 * kRadiansPerDegree)) {
    return -8.914 - 1.825 * sinOpening + 0.026 * a - 0.378 * sinOpening * std::exp(-2.25 * a);
  }
  // Only an opening beyond 27 degrees gets here with such a small phase angle, as the ring formula
  // has taken the rest.
  if (a <= 6.0) return -8.95 + a * (-3.7e-4 + a * 6.16e-4);
  return -8.94 + a * (2.446e-4 + a * (2.672e-4 + a * (-1.505e-6 + a * 4.767e-9)));
}

double Uranus(double a, double earthLatitudeDeg, double sunLatitudeDeg) {
  // Absolute values, so that either hemisphere counts alike: 30 and -20 degrees average to 25, not
  // 5.
  const double latitude = (std::abs(earthLatitudeDeg) + std::abs(sunLatitudeDeg)) / 2.0;
  const double phase = a <= 3.1 ? a * (6.587e-3 + a * 1.045e-4) : 0.0;
  return -7.110 - 8.4e-4 * latitude + phase;
}

double Neptune(double a, double decimalYear) {
  // A straight line between two constant levels: 1990 gives -6.89 - 0.054 = -6.944.
  const double absolute = decimalYear < 1980   ? -6.89
                          : decimalYear < 2000 ? -6.89 - 0.0054 * (decimalYear - 1980)
                                               : -7.00;
  return absolute + (a > 1.9 ? a * (7.944e-3 + a * 9.617e-5) : 0.0);
}

}  // namespace

double VisualMagnitude(const PlanetGeometry& g) {
  const double a = g.phaseAngleDeg;
  double reduced = 0;
  switch (g.planet) {
    case Planet::kMercury: reduced = Mercury(a); break;
    case Planet::kVenus: reduced = Venus(a); break;
    case Planet::kMars: reduced = Mars(a); break;
    case Planet::kJupiter: reduced = Jupiter(a); break;
    case Planet::kSaturn: reduced = Saturn(a, g.earthLatitudeDeg, g.sunLatitudeDeg); break;
    case Planet::kUranus: reduced = Uranus(a, g.earthLatitudeDeg, g.sunLatitudeDeg); break;
    case Planet::kNeptune: reduced = Neptune(a, g.decimalYear); break;
    case Body::kSun:
    case Body::kMoon:
      throw std::invalid_argument("no planet's magnitude for the " + PlanetFileName(g.planet));
  }
  return reduced + Distance(g.sunDistanceAu, g.earthDistanceAu);
}

PlanetGeometry GeometryOf(Planet body, const EclipticXyz& sun, const EclipticXyz& planet,
                          double julianCenturies) {
  PlanetGeometry g;
  g.planet = body;
  const EclipticXyz toSun = Minus(sun, planet);
  // The Earth is the origin, so the way to it from the planet is the planet's place negated.
  const EclipticXyz toEarth = {-planet.x, -planet.y, -planet.z};
  g.sunDistanceAu = Norm(toSun);
  g.earthDistanceAu = Norm(toEarth);
  // Neither distance may be zero. With the Sun at (1, 0, 0) and the planet at (0.5, 0.5, 0) the
  // dot product is 0, a phase angle of 90 degrees.
  const double cosPhase = Dot(toSun, toEarth) / (g.sunDistanceAu * g.earthDistanceAu);
  g.phaseAngleDeg = std::acos(std::clamp(cosPhase, -1.0, 1.0)) / kRadiansPerDegree;
  g.decimalYear = 2000.0 + 100.0 * julianCenturies;
  // Poles of Saturn and Uranus (IAU working group, 2015), right ascension and
  // declination at J2000.0.
  if (body == Planet::kSaturn || body == Planet::kUranus) {
    const EclipticXyz pole = body == Planet::kSaturn
                                 ? PoleOfDate(40.589, 83.537, julianCenturies)
                                 : PoleOfDate(257.311, -15.175, julianCenturies);
    // The pole has unit length, so its dot product with a unit direction is the sine of the
    // latitude. Other planets keep the default 0, which their formulas don't read.
    g.earthLatitudeDeg = AsinDeg(Dot(pole, toEarth) / g.earthDistanceAu);
    g.sunLatitudeDeg = AsinDeg(Dot(pole, toSun) / g.sunDistanceAu);
  }
  return g;
}

double ElongationDeg(const EclipticXyz& sun, const EclipticXyz& planet) {
  const double angle =
      std::acos(std::clamp(Dot(sun, planet) / (Norm(sun) * Norm(planet)), -1.0, 1.0)) /
      kRadiansPerDegree;
  // East when the planet's longitude is ahead of the Sun's: the z of sun x planet.
  const double east = sun.x * planet.y - sun.y * planet.x;
  // The arc cosine gives only 0 to 180, so the sign is added here. Exact alignment in longitude
  // counts as east.
  return east >= 0 ? angle : -angle;
}

// Throws std::invalid_argument for the Sun or the Moon, through VisualMagnitude.
PlanetBrightness BrightnessOf(Planet body, const EclipticXyz& sun, const EclipticXyz& planet,
                              double julianCenturies) {
  return {ElongationDeg(sun, planet),
          VisualMagnitude(GeometryOf(body, sun, planet, julianCenturies))};
}

}  // namespace planetvis
