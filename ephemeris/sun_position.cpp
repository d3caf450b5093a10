#include "ephemeris/sun_position.h"

#include <cmath>

namespace planetvis {

namespace {

// The Sun's apparent ecliptic longitude (degrees) and distance (au), and the true
// obliquity of the ecliptic (degrees).
struct EclipticSun {
  Real longitude = 0;
  Real distance = 0;
  Real obliquity = 0;
};

// At t Julian centuries from 1900 January 0.5.
EclipticSun EclipticSunAt(Real t) {
  const Real t2 = t * t;
  const Real t3 = t * t * t;

  // Mean elements of the Earth's orbit (degrees; e dimensionless).
  const Real meanLongitude = 279.69668 + 36000.76892 * t + 0.0003025 * t2;
  const Real meanAnomaly = 358.47583 + 35999.04975 * t - 0.00015 * t2 - 0.0000033 * t3;
  const Real eccentricity = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;

  // Equation of the centre (degrees). Angles are not reduced: the sines need no reduction.
  const Real meanAnomalyRad = Radians(meanAnomaly);
  const Real centre = (1.91946 - 0.004789 * t - 0.000014 * t2) * std::sin(meanAnomalyRad) +
                      (0.020094 - 0.0001 * t) * std::sin(2 * meanAnomalyRad) +
                      0.000293 * std::sin(3 * meanAnomalyRad);
  const Real trueLongitude = meanLongitude + centre;
  const Real trueAnomaly = meanAnomaly + centre;

  // Radius vector (au).
  Real distance = 1.0000002 * (1 - eccentricity * eccentricity) /
                  (1 + eccentricity * std::cos(Radians(trueAnomaly)));

  // Longitude of the Moon's node; aberration and nutation in longitude (degrees).
  const Real moonNode = 259.18 - 1934.142 * t;
  const Real moonNodeRad = Radians(moonNode);
  Real longitude = trueLongitude - 0.00569 - 0.00479 * std::sin(moonNodeRad);

  // Arguments of the periodic corrections of longitude and radius vector (degrees).
  const Real argA = 153.23 + 22518.7541 * t;
  const Real argB = 216.57 + 45037.5082 * t;
  const Real argC = 312.69 + 32964.3577 * t;
  const Real argD = 350.74 + 445267.1142 * t - 0.00144 * t2;
  const Real argE = 231.19 + 20.2 * t;
  const Real argH = 353.4 + 65928.7155 * t;
  const Real radA = Radians(argA);
  const Real radB = Radians(argB);
  const Real radC = Radians(argC);
  const Real radD = Radians(argD);
  const Real radE = Radians(argE);
  const Real radH = Radians(argH);
  longitude = longitude + 0.00134 * std::cos(radA) + 0.00154 * std::cos(radB) +
              0.002 * std::cos(radC) + 0.00179 * std::sin(radD) + 0.00178 * std::sin(radE);
  distance = distance + 0.00000543 * std::sin(radA) + 0.00001575 * std::sin(radB) +
             0.00001627 * std::sin(radC) + 0.00003076 * std::cos(radD) +
             0.00000927 * std::sin(radH);

  // True obliquity of the ecliptic (degrees), with the nutation term of the node.
  const Real obliquity = 23.452294 - 0.0130125 * t - 0.00000164 * t2 + 0.000000503 * t3 +
                         0.00256 * std::cos(moonNodeRad);

  return {longitude, distance, obliquity};
}

}  // namespace

SunPlace SunPosition(double jd) {
  // Julian centuries from 1900 January 0.5.
  const Real t = (jd - 2415020.0) / 36525;
  const EclipticSun ecliptic = EclipticSunAt(t);
  const Real longitude = ecliptic.longitude;
  const Real distance = ecliptic.distance;
  const Real obliquity = ecliptic.obliquity;

  const Real longitudeRad = Radians(longitude);
  const Real obliquityRad = Radians(obliquity);
  const Real sinLongitude = std::sin(longitudeRad);
  const Real cosLongitude = std::cos(longitudeRad);
  const Real sinObliquity = std::sin(obliquityRad);
  const Real cosObliquity = std::cos(obliquityRad);

  // Right ascension within -pi/2..pi/2, and the declination as an arcsine formed with
  // the arctangent.
  const Real alpha0 = std::atan(cosObliquity * sinLongitude / cosLongitude);
  const Real delta =
      std::atan(sinObliquity * sinLongitude /
                std::sqrt(1 - sinObliquity * sinObliquity * sinLongitude * sinLongitude));

  // Quadrant from the signs of sin(alpha) and alpha0; a zero counts as positive.
  const Real cosDelta = std::cos(delta);
  const Real sinAlpha = cosObliquity * sinLongitude / cosDelta;
  const int k1 = sinAlpha >= 0 ? 1 : -1;
  const int k2 = alpha0 >= 0 ? 1 : -1;
  const Real alpha = alpha0 + kPi - (k1 + k2) * kPi / 2;

  SunPlace sun;
  sun.xAu = distance * std::cos(alpha) * cosDelta;
  sun.yAu = distance * std::sin(alpha) * cosDelta;
  sun.zAu = distance * std::sin(delta);
  sun.raHours = RadiansToHours(alpha);
  // An alpha0 a hair below zero can round alpha up to a full turn.
  if (sun.raHours >= 24) sun.raHours = sun.raHours - 24;
  sun.decDeg = Degrees(delta);
  return sun;
}

}  // namespace planetvis
