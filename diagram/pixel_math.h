#pragma once
// Integer pixel arithmetic shared by the diagram's drawing code. Positions are worked out
// in int (or extended-precision reals) so that no margin a user may type can overflow;
// a result is clamped to the 16-bit range only where it is handed on as a coordinate.
// The graphics screen clips whatever lies off it, so a clamped coordinate draws the same
// visible pixels for the horizontal and vertical lines and the texts used here.

#include <cmath>
#include <cstdint>
#include <limits>

namespace planetvis {

// Nearest integer of v, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
// The program keeps the default rounding mode (to nearest, ties to even) throughout, in
// which rint rounds exactly so. Infinities and NaN come back unchanged.
inline long double NearestEven(long double v) {
  return std::rint(v);
}

// v clamped to the 16-bit range.
inline std::int16_t ClampToInt16(long long v) {
  constexpr long long lowest = std::numeric_limits<std::int16_t>::min();
  constexpr long long highest = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(v < lowest ? lowest : (v > highest ? highest : v));
}

// A whole-numbered real clamped to the 16-bit range; NaN gives 0.
inline std::int16_t ClampToInt16(long double v) {
  if (std::isnan(v)) return 0;
  constexpr long double lowest = std::numeric_limits<std::int16_t>::min();
  constexpr long double highest = std::numeric_limits<std::int16_t>::max();
  if (v <= lowest) return std::numeric_limits<std::int16_t>::min();
  if (v >= highest) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(v);
}

inline std::int16_t ClampToInt16(int v) {
  return ClampToInt16(static_cast<long long>(v));
}

}  // namespace planetvis
