#include "timescales/sidereal_time.h"

#include <cmath>

#include "timescales/julian_date.h"

namespace planetvis {

namespace {

constexpr Real kSiderealPerSolar = 1.0027379093;  // sidereal hours per hour of UT

}  // namespace

// Taking 24 off a value of 24 or more, or adding 24 to one of -24 or less, is exact while
// the value's last bit is worth at most 8 (|value| < 2^56; sidereal values of any 16-bit
// year stay below 10^6). So every step of the loop is exact but the addition that
// brings a negative value above -24 into 0..24, which rounds. fmod gives exactly the
// value the exact steps reach, and that last addition is then made as the loop makes it.
Real ReduceSiderealHours(const Real& hours) {
  if (hours >= 24.0) {
    return std::fmod(hours, 24.0);  // 0 <= r < 24
  }
  if (hours < 0.0) {
    const Real r = std::fmod(hours, 24.0);  // -24 < r <= 0, exact
    // r == 0 (a multiple of 24): the loop ends on -24 + 24, which is +0.0.
    return r == 0.0 ? 0.0 : r + 24.0;
  }
  return hours;
}

Real ReduceZoneHours(const Real& hours) {
  Real t = hours;
  if (t > 24.0) {
    t = std::fmod(t, 24.0);  // 0 <= t < 24: 48.0 gives 0.0
  }
  if (t < 0.0) {
    // The loop adds 24 while t <= 0, so a multiple of 24 (r == -0.0) ends on 24.0.
    t = std::fmod(t, 24.0) + 24.0;
  }
  return t;
}

Real LocalSiderealTime(const double& jd, const Real& longitude) {
  // Elapsed UT of the day in hours; the fraction counted from the integer below jd, so
  // that negative dates are right too.
  Real u = jd - std::floor(jd) - 0.5;
  if (u < 0.0) {
    u = u + 1.0;
  }
  u = 24.0 * u;

  const double j0 = JDOfMidnight(jd);
  const Real t = (j0 - 2451545.0) / 36525.0;  // Julian centuries from J2000.0

  // Greenwich mean sidereal time at 0h UT, seconds of time (IAU 1982).
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real s = 24110.54841 + 8640184.812866 * t + 0.093104 * t2 - 0.0000062 * t3;

  // Days from 1950 January 1, 0h UT.
  const Real mjd = j0 - 2400000.5;
  const Real d = mjd - 33282.0;

  // Moon's node, Sun's and Moon's mean longitudes, degrees.
  const Real node = 12.1128 - 0.052954 * d;
  const Real sunLongitude = 280.0812 + 0.985647 * d;
  const Real moonLongitude = 64.3824 + 13.176398 * d;

  // Equation of the equinoxes, degrees, then hours.
  Real q = -0.004392 * std::sin(Radians(node)) + 0.000053 * std::sin(Radians(2.0 * node)) -
           0.000325 * std::sin(Radians(2.0 * sunLongitude)) -
           0.00005 * std::sin(Radians(2.0 * moonLongitude));
  q = q / 15.0;

  // Apparent sidereal time at 0h UT, then at the instant and longitude.
  const Real g = ReduceSiderealHours(s / 3600.0 + q);
  return ReduceSiderealHours(g + kSiderealPerSolar * u + longitude);
}

void SiderealToLocalTime(const double& jd, const Real& longitude, const Real& eventLST,
                         Real& localTime, const Real& zone) {
  if (eventLST == NoEvent) {
    localTime = NoEvent;
    return;
  }
  const Real greenwich = eventLST - longitude;
  const double j0 = JDOfMidnight(jd);
  const Real g0 = LocalSiderealTime(j0, 0.0);
  // The difference is scaled as sidereal time before any reduction: each 24-hour step
  // below is then 24 solar hours, as the sweep's own corrections expect.
  const Real difference = greenwich - g0;
  localTime = ReduceZoneHours(difference / kSiderealPerSolar + zone);
}

}  // namespace planetvis
