#include "timescales/julian_date.h"

#include <cmath>

namespace planetvis {

namespace {

// First uncorrected day sum that takes the Gregorian correction: 1582 October 6 on.
constexpr double kGregorianStart = 2299161.0;

}  // namespace

double CalendarToJD(const std::int16_t& day, const std::int16_t& month, const std::int16_t& year) {
  // Own copies, wider than 16 bits so that January of year -32768 does not wrap.
  int y = year;
  int m = month;
  if (m <= 2) {
    y = y - 1;
    m = m + 12;
  }
  const Real a = Int(y / 100);
  // The sum in extended precision, truncations toward zero also for negative years.
  const long double sum =
      std::trunc(365.25L * y) + std::trunc(30.6001L * (m + 1)) + day + 1720994.5L;
  double s = static_cast<double>(sum);
  // The test is made on the uncorrected sum.
  if (s >= kGregorianStart) {
    s = s + 2 - a + Int(a / 4);
  }
  return s;
}

double JulianDate(const std::int16_t& hour, const std::int16_t& minute, const Real& zone,
                  const std::int16_t& extraHours, const std::int16_t& day,
                  const std::int16_t& month, const std::int16_t& year, const Real& seconds) {
  // Day fraction from the clock time, not reduced into 0..1.
  const Real fraction =
      static_cast<Real>((hour + minute / 60.0L + seconds / 3600.0L - zone - extraHours) / 24.0L);
  return CalendarToJD(day, month, year) + fraction;
}

double JDOfMidnight(const double& jd) {
  // Fraction of the day counted from the integer below jd (exact), so that a negative
  // jd also falls in the UT day that contains it.
  const Real f = jd - std::floor(jd);
  if (f >= 0.5) {
    return jd - f + 0.5;
  }
  return jd - f - 0.5;
}

}  // namespace planetvis
