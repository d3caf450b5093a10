#include "riseset/rise_set.h"

#include <cmath>

namespace planetvis {

namespace {

constexpr Real kDegreesPerRadian = 57.29577951308232;

// Cosine of the hour angle at which a body of declination dec (degrees) stands h0 below
// the horizon: (-sin h0 - sin dec sin lat) / (cos dec cos lat).
Real CosHourAngle(const Real& sinDepression, const Real& sinLatitude, const Real& cosLatitude,
                  const Real& declination) {
  const Real dec = Radians(declination);
  return (-sinDepression - std::sin(dec) * sinLatitude) / (std::cos(dec) * cosLatitude);
}

}  // namespace

Real HourAngleHours(const Real& cosHourAngle) {
  // Near 12 hours the quotient below runs towards 1/0; the band takes 12 hours instead.
  if (std::fabs(cosHourAngle + 1.0) < 0.001) {
    return 12.0;
  }
  // The arc cosine through the arctangent, radians to degrees to hours.
  const Real x = cosHourAngle;
  return 2.0 * std::atan(std::sqrt((1.0 - x) / (1.0 + x))) * kDegreesPerRadian / 15.0;
}

void RiseSetTimes(const char& kind, const Real& latitude, const Real& decRise, const Real& decSet,
                  const Real& raRise, const Real& raSet, Real& setLST, Real& riseLST) {
  // Both results are formed before either output is written, so an output may share its
  // variable with an input.
  const RiseSetSidereal times =
      RiseSetSiderealTimes(kind, latitude, decRise, decSet, raRise, raSet);
  riseLST = times.riseLST;
  setLST = times.setLST;
}

RiseSetSidereal RiseSetSiderealTimes(char kind, Real latitude, Real decRise, Real decSet,
                                     Real raRise, Real raSet) {
  Real depression;
  if (kind == kSunKind) {
    depression = kSunDepressionRad;
  } else if (kind == kTwilightKind) {
    depression = kTwilightDepressionRad;
  } else if (kind == kPlanetKind) {
    depression = kPlanetDepressionRad;
  } else {
    // No altitude is known for any other code: its events never happen.
    return {};
  }

  const Real sinDepression = std::sin(depression);
  const Real lat = Radians(latitude);
  const Real sinLatitude = std::sin(lat);
  const Real cosLatitude = std::cos(lat);
  const Real xRise = CosHourAngle(sinDepression, sinLatitude, cosLatitude, decRise);
  const Real xSet = CosHourAngle(sinDepression, sinLatitude, cosLatitude, decSet);

  // Outside -1..1 the body stays above (x < -1) or below (x > 1) the altitude all day.
  RiseSetSidereal times;
  times.riseLST = (xRise >= -1.0 && xRise <= 1.0) ? raRise - HourAngleHours(xRise) : NoEvent;
  times.setLST = (xSet >= -1.0 && xSet <= 1.0) ? raSet + HourAngleHours(xSet) : NoEvent;
  times.riseAboveAllDay = xRise < -1.0;
  times.setAboveAllDay = xSet < -1.0;
  return times;
}

}  // namespace planetvis
