#include "riseset/rise_set.h"

#include <cmath>

namespace planetvis {

namespace {

// Cosine of the hour angle at which a body of declination decDeg stands h0 below the
// horizon: (-sin h0 - sin dec sin lat) / (cos dec cos lat).
Real CosHourAngle(Real sinDepression, const Latitude& latitude, Real decDeg) {
  const Real dec = Radians(decDeg);
  return (-sinDepression - std::sin(dec) * latitude.sine) / (std::cos(dec) * latitude.cosine);
}

// Whether a cosine of the hour angle gives a crossing: -1 <= x <= 1, both bounds included.
bool Crosses(Real x) {
  return x >= -1.0 && x <= 1.0;
}

}  // namespace

Real DepressionRad(BodyKind kind) {
  switch (kind) {
    case BodyKind::kSun: return kSunDepressionRad;
    case BodyKind::kTwilight: return kTwilightDepressionRad;
    case BodyKind::kPlanet: return kPlanetDepressionRad;
  }
  return kSunDepressionRad;
}

Latitude LatitudeOf(Real degrees) {
  const Real lat = Radians(degrees);
  return {degrees, std::sin(lat), std::cos(lat)};
}

Real HourAngleHours(Real cosHourAngle) {
  // Near 12 hours the quotient below runs towards 1/0; the band takes 12 hours instead.
  if (std::fabs(cosHourAngle + 1.0) < 0.001) {
    return 12.0;
  }
  // The arc cosine through the arctangent, radians to degrees to hours.
  const Real x = cosHourAngle;
  return 2.0 * std::atan(std::sqrt((1.0 - x) / (1.0 + x))) * kDegreesPerRadian / 15.0;
}

RiseSet RiseSetTimes(BodyKind kind, const Latitude& latitude, Real decRiseDeg, Real decSetDeg,
                     Real raRiseHours, Real raSetHours) {
  const Real sinDepression = std::sin(DepressionRad(kind));
  const Real xRise = CosHourAngle(sinDepression, latitude, decRiseDeg);
  const Real xSet = CosHourAngle(sinDepression, latitude, decSetDeg);
  RiseSet times;
  if (Crosses(xRise)) {
    times.rise.lstHours = raRiseHours - HourAngleHours(xRise);
  } else {
    times.rise.aboveAllDay = xRise < -1.0;
  }
  if (Crosses(xSet)) {
    times.set.lstHours = raSetHours + HourAngleHours(xSet);
  } else {
    times.set.aboveAllDay = xSet < -1.0;
  }
  return times;
}

}  // namespace planetvis
