#pragma once
// The year by a modern ephemeris: apparent topocentric places from ERFA, every event
// found by a bracketing search and refined to a tenth of a second.

#include "table/year_table.h"

namespace planetvis {

// The years the planetary theory holds for.
inline constexpr int kPreciseFirstYear = 1000;
inline constexpr int kPreciseLastYear = 3000;

inline bool PreciseYearSupported(int year) {
  return year >= kPreciseFirstYear && year <= kPreciseLastYear;
}

// The year's table of `request` (a year inside the range above) computed precisely:
// sunrise and sunset at the Sun's centre 50' below the horizon, astronomical twilight at
// 18 degrees, the planet's centre at 34'; each day's value is the first event of its
// kind in the zone day from 0 h to 24 h.
YearTable ComputePreciseYear(const YearRequest& request);

}  // namespace planetvis
