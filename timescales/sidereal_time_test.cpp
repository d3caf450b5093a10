#include "timescales/sidereal_time.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

#include "timescales/julian_date.h"

namespace planetvis {
namespace {

// The reductions done the slow way, one step of 24 hours at a time.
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

// Local sidereal time with the stepwise reductions, formula for formula.
Real StepwiseLocalSiderealTime(const double& jd, const Real& longitude) {
  Real u = jd - std::floor(jd) - 0.5;
  if (u < 0.0) u = u + 1.0;
  u = 24.0 * u;
  const double j0 = JDOfMidnight(jd);
  const Real t = (j0 - 2451545.0) / 36525.0;
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real s = 24110.54841 + 8640184.812866 * t + 0.093104 * t2 - 0.0000062 * t3;
  const Real mjd = j0 - 2400000.5;
  const Real d = mjd - 33282.0;
  const Real node = 12.1128 - 0.052954 * d;
  const Real sunLongitude = 280.0812 + 0.985647 * d;
  const Real moonLongitude = 64.3824 + 13.176398 * d;
  Real q = -0.004392 * std::sin(Radians(node)) + 0.000053 * std::sin(Radians(2.0 * node)) -
           0.000325 * std::sin(Radians(2.0 * sunLongitude)) -
           0.00005 * std::sin(Radians(2.0 * moonLongitude));
  q = q / 15.0;
  const Real g = StepwiseSiderealHours(s / 3600.0 + q);
  return StepwiseSiderealHours(g + 1.0027379093 * u + longitude);
}

// The zone time of an event from the stepwise sidereal time g0 at the day's 0h UT.
Real StepwiseSiderealToLocalTime(const Real& g0, const Real& longitude, const Real& eventLST,
                                 const std::int16_t& zone) {
  if (eventLST == NoEvent) return NoEvent;
  const Real greenwich = eventLST - longitude;
  const Real difference = greenwich - g0;
  return StepwiseZoneHours(difference / 1.0027379093 + zone);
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

// Each to the six decimals given (tolerance half a unit of the last digit).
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

TEST(ReduceZoneHours, OneSidedLoops) {
  for (const ReductionCase& c : kZoneReductions) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(Bits(ReduceZoneHours(c.value)), Bits(c.reduced)) << ReduceZoneHours(c.value);
  }
}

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

TEST(ReduceSiderealHours, Loops) {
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

TEST(LocalSiderealTime, EqualsTheStepwiseLoopsOverAllYears) {
  for (double jd : ProbeDates()) {
    for (Real longitude : {0.0, 1.7397541, -7.5, 11.99}) {
      const Real lst = LocalSiderealTime(jd, longitude);
      ASSERT_EQ(Bits(lst), Bits(StepwiseLocalSiderealTime(jd, longitude)))
          << std::setprecision(17) << jd << " " << longitude;
      ASSERT_GE(lst, 0.0);
      ASSERT_LT(lst, 24.0);
    }
  }
}

TEST(SiderealToLocalTime, EqualsTheStepwiseLoopsOverAllYears) {
  for (double jd : ProbeDates()) {
    const Real g0 = StepwiseLocalSiderealTime(JDOfMidnight(jd), 0.0);
    for (Real eventLST : {-30.0, -6.077779, -1.726511, 0.0, 6.0, 13.813138, 24.0, 29.9, 55.0}) {
      for (std::int16_t zone : {std::int16_t{-12}, std::int16_t{0}, std::int16_t{2}}) {
        Real local = -1.0;
        SiderealToLocalTime(jd, 1.7397541, eventLST, local, zone);
        ASSERT_EQ(Bits(local), Bits(StepwiseSiderealToLocalTime(g0, 1.7397541, eventLST, zone)))
            << std::setprecision(17) << jd << " " << eventLST << " " << zone;
        ASSERT_GE(local, 0.0);
        ASSERT_LE(local, 24.0);
      }
    }
  }
}

TEST(SiderealToLocalTime, NoEventPassesThrough) {
  for (double jd : {2449160.6041667, -1.0e7, 1.3e7}) {
    Real local = 0.0;
    SiderealToLocalTime(jd, 1.7397541, NoEvent, local, std::int16_t{2});
    EXPECT_EQ(local, NoEvent);
  }
}

TEST(SiderealToLocalTime, DifferenceIsScaledBeforeTheDayReduction) {
  // 1993 June 22, 4h 30m zone time at Bucharest, the sunrise sidereal time of that day:
  // G - g0 = -21.478846 sidereal hours. Reducing it first would give 4.514270 hours.
  Real local = 0.0;
  SiderealToLocalTime(2449160.6041667, 1.7397541, -1.726511, local, std::int16_t{2});
  EXPECT_NEAR(local, 4.579801, 5e-7);
}

}  // namespace
}  // namespace planetvis
