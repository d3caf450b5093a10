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

// The published examples of the method, each to the digits given (tolerance half a unit
// of the last digit).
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
    const SunPlace sun = SunPosition(c.jd);
    EXPECT_NEAR(sun.raHours, c.ra, c.raTolerance);
    EXPECT_NEAR(sun.decDeg, c.dec, c.decTolerance);
  }
}

struct SunRectangularCase {
  const char* note;
  double jd;
  Real x, y, z;  // au
  Real tolerance;
};

// The published examples of the method: to five digits at J2000.0, and to ten digits
// as the published planet places (planet_position_test.cpp) take them at their dates.
const SunRectangularCase kSunRectangular[] = {
    {"2000 January 1.5, five digits", 2451545.0, 0.17696, -0.88746, -0.38473, 5e-6},
    {"2000 January 1.5, ten digits", 2451545.0, 0.1769617270, -0.8874571393, -0.3847325172, 5e-11},
    {"1993 January 1 0h", 2448988.5, 0.1806466275, -0.8868043842, -0.3844854681, 5e-11},
    {"1993 April 1 0h", 2449078.5, 0.9799776606, 0.1793208180, 0.0777459578, 5e-11},
};

TEST(SunPosition, RectangularCoordinates) {
  for (const SunRectangularCase& c : kSunRectangular) {
    SCOPED_TRACE(c.note);
    const SunPlace sun = SunPosition(c.jd);
    EXPECT_NEAR(sun.xAu, c.x, c.tolerance);
    EXPECT_NEAR(sun.yAu, c.y, c.tolerance);
    EXPECT_NEAR(sun.zAu, c.z, c.tolerance);
  }
}

// The published example of the method: R = 0.98332 au at J2000.0.
TEST(SunPosition, DistanceAtJ2000) {
  const SunPlace sun = SunPosition(2451545.0);
  EXPECT_NEAR(std::sqrt(sun.xAu * sun.xAu + sun.yAu * sun.yAu + sun.zAu * sun.zAu), 0.98332, 5e-6);
}

// Over two centuries, every few days: ra stays within 0 <= ra < 24, the coordinates agree
// with ra and dec, and the distance stays within the Earth's orbit.
TEST(SunPosition, CoordinatesAgreeWithTheAnglesOverTwoCenturies) {
  for (double jd = 2415020.0; jd < 2488070.0; jd += 3.37) {
    const SunPlace sun = SunPosition(jd);
    ASSERT_GE(sun.raHours, 0.0) << jd;
    ASSERT_LT(sun.raHours, 24.0) << jd;
    ASSERT_LE(std::fabs(sun.decDeg), 23.5) << jd;
    const Real r = std::sqrt(sun.xAu * sun.xAu + sun.yAu * sun.yAu + sun.zAu * sun.zAu);
    ASSERT_GT(r, 0.983) << jd;
    ASSERT_LT(r, 1.017) << jd;
    ASSERT_NEAR(sun.zAu / r, std::sin(sun.decDeg * kRadiansPerDegree), 1e-14) << jd;
    ASSERT_NEAR(std::remainder(std::atan2(sun.yAu, sun.xAu) - sun.raHours * 15 * kRadiansPerDegree,
                               2 * kPi),
                0.0, 1e-13)
        << jd;
  }
}

}  // namespace
}  // namespace planetvis
