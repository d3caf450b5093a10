#pragma once
// Sidereal times at which a body crosses a fixed altitude near the horizon.

#include <cstdint>
#include <optional>

#include "table/horizon.h"
#include "timescales/real.h"

namespace planetvis {

// What crosses the altitude: the Sun's upper limb, the Sun 18 degrees down for
// astronomical twilight, or a planet.
enum class BodyKind : std::int8_t { kSun, kTwilight, kPlanet };

// Depression h0 of each kind below the horizon, radians: the altitudes of table/horizon.h
// as the old program stored them, each a few units in the thirteenth digit above its arc
// (50' is 0.01454441043328608 radians in double, 18 degrees 0.3141592653589793, 34'
// 0.009890199094634533); the times follow them to the bit. Each is its arc, from
// `degrees`, plus the old value's excess `excessRad`.
constexpr Real StoredDepressionRad(Real degrees, Real excessRad) {
  return Radians(degrees) + excessRad;
}
inline constexpr Real kSunDepressionRad =
    StoredDepressionRad(kSunRiseSetDepressionArcmin / 60.0, 2.0556473190325164e-15);
// 18 degrees
inline constexpr Real kTwilightDepressionRad =
    StoredDepressionRad(TwilightDepthDeg(TwilightDepth::kAstronomical), 2.149391775674303e-13);
// 34': refraction
inline constexpr Real kPlanetDepressionRad =
    StoredDepressionRad(kPlanetRiseSetDepressionArcmin / 60.0, 7.082875952413303e-15);

// Depression of `kind`, radians.
Real DepressionRad(BodyKind kind);

// A place's latitude with its sine and cosine, worked out once for every call at the place.
struct Latitude {
  Real degrees = 0;  // north positive, -90 to +90
  Real sine = 0;
  Real cosine = 1;
};

// The latitude of `degrees` (north positive, -90 to +90) with its sine and cosine.
Latitude LatitudeOf(Real degrees);

// Hour angle (hours, 0 to 12) whose cosine is cosHourAngle, for -1 <= cosHourAngle <= 1;
// exactly 12 hours when cosHourAngle lies within 0.001 of -1. Not a number beyond 1.
Real HourAngleHours(Real cosHourAngle);

// One crossing of the altitude: its local sidereal time, or none when the body stays on
// one side all day.
struct SiderealCrossing {
  std::optional<Real> lstHours;  // not reduced to 0..24: may be negative or above 24
  // Without a crossing: the body stays above the altitude all day (the hour angle's
  // cosine below -1), else below it (above 1, or not a number).
  bool aboveAllDay = false;
};

// Rising before setting.
struct RiseSet {
  SiderealCrossing rise;
  SiderealCrossing set;
};

// Local sidereal times at which a body of kind `kind` rises and sets at `latitude`, from
// its declination (degrees) and right ascension (hours) at the provisional rise instant
// and at the provisional set instant; each event on its own.
RiseSet RiseSetTimes(BodyKind kind, const Latitude& latitude, Real decRiseDeg, Real decSetDeg,
                     Real raRiseHours, Real raSetHours);

}  // namespace planetvis
