#include "timescales/sidereal_time.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "timescales/julian_date.h"

namespace planetvis {
namespace {

// The reductions as the method states them, one step of 24 hours at a time: the
// reference that the one-step forms must meet to the bit.
Real StepwiseSiderealHours(Real g) {
  while (g >= 24.0) g = g - 24.0;
  while (g < 0.0) g = g + 24.0;
  return g;
}

Real StepwiseZoneHours(Real t) {
  if (t > 24.0) {
    t = t - 24.0;
    while (t >= 24.0) t = t - 24.0;
  }
  if (t < 0.0) {
    t = t + 24.0;
    while (t <= 0.0) t = t + 24.0;
  }
  return t;
}

// Bit patterns, so that 24.0 against 0.0 and -0.0 against 0.0 both show.
std::uint64_t Bits(Real x) {
  return std::bit_cast<std::uint64_t>(x);
}

struct SiderealCase {
  const char* note;
  double jd;
  Real longitude;  // hours east
  Real lst;        // hours
};

// The published examples of the method, each to the six decimals given (tolerance half a
// unit of the last digit).
const SiderealCase kSiderealCases[] = {
    {"2000 January 1, 0h UT", 2451544.5, 0.0, 6.664281},
    {"2000 January 1, 12h UT: 12.032855 sidereal hours later", 2451545.0, 0.0, 18.697136},
    {"2000 January 1, 12h UT at Bucharest", 2451545.0, 1.7397541, 20.436890},
    {"1993 January 1, 0h UT: seven additions of 24", 2448988.5, 0.0, 6.710505},
    {"1993 June 22, 0h UT", 2449160.5, 0.0, 18.012581},
};

TEST(LocalSiderealTime, KnownValues) {
  for (const SiderealCase& c : kSiderealCases) {
    SCOPED_TRACE(c.note);
    EXPECT_NEAR(LocalSiderealTime(c.jd, c.longitude), c.lst, 5e-7);
  }
}

// A sidereal day runs 1.0027379093 sidereal hours to the hour of UT.
TEST(LocalSiderealTime, NegativeDatesCountUTFromTheirOwnMidnight) {
  // jd -10.7 is 19.2h UT of the day that starts at -11.5.
  const Real atMidnight = LocalSiderealTime(-11.5, 0.0);
  const Real expected = std::fmod(atMidnight + 1.0027379093 * 19.2, 24.0);
  EXPECT_NEAR(LocalSiderealTime(-10.7, 0.0), expected, 1e-9);
}

struct ReductionCase {
  const char* note;
  Real value, reduced;  // hours
};

// The first six rows are the published examples of the method; the rest follow from the
// rule of the one-sided steps.
const ReductionCase kZoneReductions[] = {
    {"above 24", 30.5, 6.5},
    {"exactly 24 stays", 24.0, 24.0},
    {"48 goes down to 0", 48.0, 0.0},
    {"negative", -0.5, 23.5},
    {"-24 lands on 0 and takes one more 24", -24.0, 24.0},
    {"-48 likewise", -48.0, 24.0},
    {"0 stays", 0.0, 0.0},
    {"many days above", 24.0 * 1000 + 1.25, 1.25},
    {"many days below", -24.0 * 1000 + 1.25, 1.25},
    {"a tiny negative value rounds up to 24", -1e-16, 24.0},
};

TEST(ReduceZoneHours, OneSidedSteps) {
  for (const ReductionCase& c : kZoneReductions) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(Bits(ReduceZoneHours(c.value)), Bits(c.reduced)) << ReduceZoneHours(c.value);
  }
}

// From the rule of the steps (24 off while 24 or more, then 24 on while negative); the
// 1993 row is the value of the published example of 1993 January 1.
const ReductionCase kSiderealReductions[] = {
    {"24 goes to 0", 24.0, 0.0},
    {"48 goes to 0", 48.0, 0.0},
    {"-24 lands on +0", -24.0, 0.0},
    {"negative", -0.5, 23.5},
    {"0 stays", 0.0, 0.0},
    {"-0 stays -0: it is not below 0", -0.0, -0.0},
    {"1993 January 1: seven additions", -161.289495, -161.289495 + 7 * 24.0},
    {"a tiny negative value rounds up to 24", -1e-16, 24.0},
};

TEST(ReduceSiderealHours, StepsOfADay) {
  for (const ReductionCase& c : kSiderealReductions) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(Bits(ReduceSiderealHours(c.value)), Bits(c.reduced)) << ReduceSiderealHours(c.value);
  }
}

// Values on and next to every kind of boundary, and spread over the magnitudes that
// sidereal and zone hours of any 16-bit year reach.
std::vector<Real> ReductionProbes() {
  std::vector<Real> probes = {0.0,     -0.0,     1e-300,         -1e-300,
                              1e-16,   -1e-16,   0x1p-49,        -0x1p-49,
                              0x1p-48, -0x1p-48, 24.0 - 0x1p-48, -24.0 + 0x1p-48};
  for (int k = -40000; k <= 40000; k += 997) {
    for (int n : {k, k + 1, k - 1, 1, -1, 2, -2, 3, -3}) {
      const Real m = 24.0 * n;
      probes.push_back(m);
      probes.push_back(std::nextafter(m, std::numeric_limits<Real>::infinity()));
      probes.push_back(std::nextafter(m, -std::numeric_limits<Real>::infinity()));
    }
  }
  std::mt19937_64 random(19930622);
  std::uniform_real_distribution<Real> exponent(-20.0, 20.0);
  for (int i = 0; i < 2000; ++i) {
    const Real magnitude = std::exp2(exponent(random));
    probes.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  return probes;
}

TEST(ReduceSiderealHours, EqualsTheStepwiseLoopsBitForBit) {
  for (Real v : ReductionProbes()) {
    ASSERT_EQ(Bits(ReduceSiderealHours(v)), Bits(StepwiseSiderealHours(v))) << std::hexfloat << v;
  }
}

TEST(ReduceZoneHours, EqualsTheStepwiseLoopsBitForBit) {
  for (Real v : ReductionProbes()) {
    ASSERT_EQ(Bits(ReduceZoneHours(v)), Bits(StepwiseZoneHours(v))) << std::hexfloat << v;
  }
}

// Dates over the whole 16-bit year range, with the far years named, at several
// instants of the day.
std::vector<double> ProbeDates() {
  std::vector<int> years = {-32768, -4000, 1000, 1900, 1993, 2000, 3000, 32767};
  for (int year = -32768; year <= 32767; year += 331) years.push_back(year);
  std::vector<double> dates;
  for (int year : years) {
    for (std::int16_t month : {std::int16_t{1}, std::int16_t{6}, std::int16_t{11}}) {
      const double midnight = CalendarToJD(std::int16_t{1}, month, static_cast<std::int16_t>(year));
      for (double fraction : {0.0, 0.25, 0.5, 0.7, 0.9999}) dates.push_back(midnight + fraction);
    }
  }
  return dates;
}

// Over the whole 16-bit year range: the result stays within 0 <= lst < 24, and an
// instant of the UT day lies ahead of that day's 0h by its UT in sidereal hours (1.0027379093
// to the hour) plus the longitude, modulo 24. A reduction of whole days that slips, or an
// elapsed UT counted from the wrong midnight, shows as a difference of hours.
TEST(LocalSiderealTime, StaysInTheDayAndRunsWithUTOverAllYears) {
  Real largest = 0;
  for (double jd : ProbeDates()) {
    const double midnight = JDOfMidnight(jd);
    const Real atMidnight = LocalSiderealTime(midnight, 0.0);
    for (Real longitude : {0.0, 1.7397541, -7.5, 11.99}) {
      const Real lst = LocalSiderealTime(jd, longitude);
      ASSERT_GE(lst, 0.0) << std::setprecision(17) << jd << " " << longitude;
      ASSERT_LT(lst, 24.0) << std::setprecision(17) << jd << " " << longitude;
      const Real advance = 1.0027379093 * 24.0 * (jd - midnight) + longitude;
      largest = std::fmax(largest, std::fabs(std::remainder(lst - atMidnight - advance, 24.0)));
    }
  }
  // Rounding only: the largest seen is about 7e-15 h, in year -32768.
  EXPECT_LT(largest, 1e-12) << "largest difference, hours";
}

// Over the whole year range, for events before, within and after the UT day: a zone time
// within 0 <= t <= 24; and an event one sidereal day (24 sidereal hours) later comes
// 24 x (1 - 1/1.0027379093) = 0.065530 h earlier on the clock, modulo 24, because the
// difference from the day's 0h is scaled before it is reduced.
TEST(SiderealToLocalTime, ScalesBeforeReducingOverAllYears) {
  const Real shift = 24.0 * (1.0 - 1.0 / 1.0027379093);
  ASSERT_NEAR(shift, 0.065530, 5e-7);
  for (double jd : ProbeDates()) {
    for (Real eventLST : {-30.0, -6.077779, -1.726511, 0.0, 6.0, 13.813138, 29.9}) {
      for (Real zone : {-12.0, 0.0, 2.0, 5.5}) {
        const std::optional<Real> local = SiderealToLocalTime(jd, 1.7397541, eventLST, zone);
        const std::optional<Real> dayLater =
            SiderealToLocalTime(jd, 1.7397541, eventLST + 24.0, zone);
        ASSERT_TRUE(local && dayLater);
        ASSERT_GE(*local, 0.0);
        ASSERT_LE(*local, 24.0);
        ASSERT_NEAR(std::remainder(*dayLater - *local + shift, 24.0), 0.0, 1e-9)
            << std::setprecision(17) << jd << " " << eventLST << " " << zone;
      }
    }
  }
}

TEST(SiderealToLocalTime, NoEventPassesThrough) {
  for (double jd : {2449160.6041667, -1.0e7, 1.3e7}) {
    EXPECT_FALSE(SiderealToLocalTime(jd, 1.7397541, std::nullopt, 2.0));
  }
}

// The published example of the method: 1993 June 22, 4h 30m zone time at Bucharest, the
// sunrise sidereal time of that day; G - g0 = -21.478846 sidereal hours. Reducing it first
// would give 4.514270 hours.
TEST(SiderealToLocalTime, DifferenceIsScaledBeforeTheDayReduction) {
  EXPECT_NEAR(SiderealToLocalTime(2449160.6041667, 1.7397541, -1.726511, 2.0).value_or(-1),
              4.579801, 5e-7);
  // From the sidereal time at the day's 0h (18.012581 h in the published example).
  const Real gst0 = LocalSiderealTime(JDOfMidnight(2449160.6041667), 0.0);
  EXPECT_NEAR(gst0, 18.012581, 5e-7);
  EXPECT_NEAR(ZoneTimeOfSidereal(-1.726511, 1.7397541, gst0, 2.0), 4.579801, 5e-7);
}

}  // namespace
}  // namespace planetvis
