#pragma once
// Julian dates of calendar dates and zone clock times.

#include <cstdint>

#include "timescales/real.h"

namespace planetvis {

// Julian date of 0h UT of a calendar date (day 1..31, month 1..12, full year).
// Julian calendar before the 1582 reform, Gregorian after it; out-of-range days and
// months continue the day count. Result in days; a value ending in .5 is 0h UT.
double CalendarToJD(const std::int16_t& day, const std::int16_t& month, const std::int16_t& year);

// Julian date of a zone clock time (hour, minute, seconds) on a calendar date, in a
// time zone `zone` hours ahead of UT, less a further `extraHours`. The day fraction is
// not reduced, so the result stays continuous across midnight. No input is changed.
double JulianDate(const std::int16_t& hour, const std::int16_t& minute, const Real& zone,
                  const std::int16_t& extraHours, const std::int16_t& day,
                  const std::int16_t& month, const std::int16_t& year, const Real& seconds);

// Julian date of the 0h UT that starts the UT day containing jd, days, ending in .5.
// A jd ending in .5 is its own result. Negative dates (before -4712) are counted from
// the 0h UT below them as well.
double JDOfMidnight(const double& jd);

}  // namespace planetvis
