#pragma once
// Shared numeric types and helpers of the astronomy code: the real type, pi and the one
// home of the degree/radian factor.

#include <cmath>

namespace planetvis {

// The ordinary real quantity. A double carries a 53-bit significand, well beyond the
// 12 significant digits the computations need, and the hardware's own sine and cosine
// keep a whole year's sweep in the low milliseconds.
using Real = double;

// pi, as the extended-precision constant 3.14159265358979323851 (in double the same as
// std::numbers::pi).
inline constexpr Real kPi = 3.14159265358979323851;

// Radians in one degree and degrees in one radian, the doubles nearest pi/180 (ERFA's
// ERFA_DD2R) and 180/pi: a factor applied in one multiplication (or division).
inline constexpr Real kRadiansPerDegree = kPi / 180.0;
inline constexpr Real kDegreesPerRadian = 180.0 / kPi;

// Integer part of x, truncated toward zero, as a real: Int(-2.5) = -2.0.
inline Real Int(Real x) {
  return std::trunc(x);
}

// Degrees to radians, as degrees * pi / 180 in that order. The classic method's times
// follow these two roundings to the bit; degrees * kRadiansPerDegree, one rounding, can
// differ in the last bit.
constexpr Real Radians(Real degrees) {
  return degrees * kPi / 180.0;
}

// Radians to degrees, as radians * 180 / pi in that order.
constexpr Real Degrees(Real radians) {
  return radians * 180.0 / kPi;
}

// Radians to hours of right ascension or hour angle (15 degrees an hour), as
// radians * 180 / pi / 15 in that order.
constexpr Real RadiansToHours(Real radians) {
  return Degrees(radians) / 15.0;
}

}  // namespace planetvis
