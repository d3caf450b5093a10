#pragma once
// Shared numeric types and helpers of the astronomy code.

#include <cmath>

namespace planetvis {

// The ordinary real quantity. A double carries a 53-bit significand, well beyond the
// 12 significant digits the computations need, and the hardware's own sine and cosine
// keep a whole year's sweep in the low milliseconds.
using Real = double;

// pi, as the extended-precision constant 3.14159265358979323851.
inline constexpr Real kPi = 3.14159265358979323851;

// Integer part of x, truncated toward zero, as a real: Int(-2.5) = -2.0.
inline Real Int(Real x) {
  return std::trunc(x);
}

// Degrees to radians, as x * pi / 180.
inline Real Radians(Real degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace planetvis
