#pragma once
// Sidereal times at which a body crosses a fixed altitude near the horizon.

#include <cstdint>
#include <optional>

#include "timescales/real.h"

namespace planetvis {

// What crosses the altitude: the Sun's upper limb, the Sun 18 degrees down for
// astronomical twilight, or a planet.
enum class BodyKind : std::int8_t { kSun, kTwilight, kPlanet };

// Depression h0 of each kind below the horizon, radians. These are the old program's
// stored values: each lies a few units in the thirteenth digit above the arc times pi/180
// (50' gives 0.01454441043328608, 18 degrees 0.3141592653589793, 34' 0.009890199094634533
// in double), and the times follow them to the bit.
inline constexpr Real kSunDepressionRad = 0.014544410433288135;  // 50': refraction, semi-diameter
inline constexpr Real kTwilightDepressionRad = 0.31415926535919425;  // 18 degrees
inline constexpr Real kPlanetDepressionRad = 0.009890199094641616;   // 34': refraction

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
