#include "ephemeris/sun_position.h"

#include <gtest/gtest.h>

#include <cmath>

namespace planetvis {
namespace {

struct SunPlaceCase {
  const char* note;
  double jd;
  Real ra;  // hours
  Real raTolerance;
  Real dec;  // degrees
  Real decTolerance;
};

// Known places, each to the digits given (tolerance half a unit of the last digit).
const SunPlaceCase kSunPlaces[] = {
    {"2000 January 1.5, T = 1", 2451545.0, 18.7518, 5e-5, -23.0329, 5e-5},
    {"1900 January 0.5, T = 0", 2415020.0, 18.6994, 5e-5, -23.1012, 5e-5},
    {"1993 March 21 0h, just past the equinox: not 24.02, not negative", 2449067.5, 0.02365, 5e-6,
     0.1538, 5e-5},
    {"1993 June 22 0h, longitude 90.6: second quadrant", 2449160.5, 6.0433, 5e-5, 23.4380, 5e-5},
};

TEST(SunPosition, KnownPlaces) {
  for (const SunPlaceCase& c : kSunPlaces) {
    SCOPED_TRACE(c.note);
    Real x, y, z, ra, dec;
    SunPosition(c.jd, x, y, z, ra, dec);
    EXPECT_NEAR(ra, c.ra, c.raTolerance);
    EXPECT_NEAR(dec, c.dec, c.decTolerance);
  }
}

struct SunRectangularCase {
  const char* note;
  double jd;
  Real x, y, z;  // au
  Real tolerance;
};

// Rectangular coordinates: to five digits at J2000.0, and to ten digits at the dates the
// planet places below are worked for.
const SunRectangularCase kSunRectangular[] = {
    {"2000 January 1.5, five digits", 2451545.0, 0.17696, -0.88746, -0.38473, 5e-6},
    {"2000 January 1.5, ten digits", 2451545.0, 0.1769617270, -0.8874571393, -0.3847325172, 5e-11},
    {"1993 January 1 0h", 2448988.5, 0.1806466275, -0.8868043842, -0.3844854681, 5e-11},
    {"1993 April 1 0h", 2449078.5, 0.9799776606, 0.1793208180, 0.0777459578, 5e-11},
};

TEST(SunPosition, RectangularCoordinates) {
  for (const SunRectangularCase& c : kSunRectangular) {
    SCOPED_TRACE(c.note);
    Real x, y, z, ra, dec;
    SunPosition(c.jd, x, y, z, ra, dec);
    EXPECT_NEAR(x, c.x, c.tolerance);
    EXPECT_NEAR(y, c.y, c.tolerance);
    EXPECT_NEAR(z, c.z, c.tolerance);
  }
}

TEST(SunPosition, DistanceAtJ2000) {
  Real x, y, z, ra, dec;
  SunPosition(2451545.0, x, y, z, ra, dec);
  EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 0.98332, 5e-6);
}

// Over two centuries, every few days: ra stays within 0 <= ra < 24, the coordinates agree
// with ra and dec, and the distance stays within the Earth's orbit.
TEST(SunPosition, CoordinatesAgreeWithTheAnglesOverTwoCenturies) {
  const Real degree = kPi / 180;
  for (double jd = 2415020.0; jd < 2488070.0; jd += 3.37) {
    Real x, y, z, ra, dec;
    SunPosition(jd, x, y, z, ra, dec);
    ASSERT_GE(ra, 0.0) << jd;
    ASSERT_LT(ra, 24.0) << jd;
    ASSERT_LE(std::fabs(dec), 23.5) << jd;
    const Real r = std::sqrt(x * x + y * y + z * z);
    ASSERT_GT(r, 0.983) << jd;
    ASSERT_LT(r, 1.017) << jd;
    ASSERT_NEAR(z / r, std::sin(dec * degree), 1e-14) << jd;
    ASSERT_NEAR(std::remainder(std::atan2(y, x) - ra * 15 * degree, 2 * kPi), 0.0, 1e-13) << jd;
  }
}

}  // namespace
}  // namespace planetvis
