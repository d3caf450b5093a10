#include "ephemeris/planet_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/planet_elements.h"
#include "ephemeris/sun_position.h"

namespace planetvis {
namespace {

// ---------------------------------------------------------------------------------------
// Kepler's equation.

struct KeplerCase {
  const char* note;
  Real meanAnomaly;  // degrees
  Real eccentricity;
  Real expected;  // radians
  Real tolerance;
  int updates;
};

// The published examples of the method; the second rows of M = 0 and of e = 0 follow
// exactly (M = 0 is a fixed point for any e, and with e = 0 the first update repeats M in
// radians however many turns it is).
const KeplerCase kKeplerCases[] = {
    {"Mercury at J2000.0", 174.7947863888889, 0.205631752, 3.066227377, 5e-10, 9},
    {"Jupiter at J2000.0", 20.02017472222222, 0.048494851, 0.36681014, 5e-9, 5},
    {"M = 0: zero after one update", 0.0, 0.7, 0.0, 0.0, 1},
    {"M = 0, e = 0.99", 0.0, 0.99, 0.0, 0.0, 1},
    {"e = 0: M in radians after one update", 123.4, 0.0, Radians(123.4), 0.0, 1},
    {"e = 0, M not reduced", -10287.25, 0.0, Radians(-10287.25), 0.0, 1},
    {"M = 1, e = 0.99: the 98-update limit, short of the root 0.4315470", 1.0, 0.99, 0.4315038,
     5e-8, 98},
};

TEST(SolveKepler, Cases) {
  for (const KeplerCase& c : kKeplerCases) {
    SCOPED_TRACE(c.note);
    const KeplerSolution solution = SolveKepler(c.meanAnomaly, c.eccentricity);
    EXPECT_NEAR(solution.eccentricAnomalyRad, c.expected, c.tolerance);
    EXPECT_EQ(solution.updates, c.updates);
  }
}

// ---------------------------------------------------------------------------------------
// Geocentric places.

struct PlaceCase {
  const char* note;
  double jd;
  Planet planet;
  Real sunX, sunY, sunZ;  // au, to ten digits
  Real ra;                // hours
  Real dec;               // degrees
};

// The published examples of the method: elements of the same date, the Sun's coordinates
// to ten digits, places to eight decimals.
const PlaceCase kPlaceCases[] = {
    {"Jupiter at J2000.0", 2451545.0, Planet::kJupiter, 0.1769617270, -0.8874571393, -0.3847325172,
     1.59697898, 8.63116012},
    {"Mars 1993 January 1 0h: x < 0, y > 0", 2448988.5, Planet::kMars, 0.1806466275, -0.8868043842,
     -0.3844854681, 7.51096874, 25.72734982},
    {"Venus 1993 April 1 0h, near inferior conjunction", 2449078.5, Planet::kVenus, 0.9799776606,
     0.1793208180, 0.0777459578, 0.53563330, 12.09217524},
    {"Mercury 1993 January 1 0h: x < 0, y < 0", 2448988.5, Planet::kMercury, 0.1806466275,
     -0.8868043842, -0.3844854681, 17.82147620, -23.85121954},
    {"Uranus at J2000.0: x > 0, y < 0", 2451545.0, Planet::kUranus, 0.1769617270, -0.8874571393,
     -0.3847325172, 21.21847154, -16.79023687},
};

SunPlace SunAt(Real x, Real y, Real z) {
  SunPlace sun;
  sun.xAu = x;
  sun.yAu = y;
  sun.zAu = z;
  return sun;
}

TEST(PlanetPosition, KnownPlaces) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(c.note);
    const EquatorialPlace place =
        PlanetPosition(PlanetElements(c.planet, c.jd), c.jd, SunAt(c.sunX, c.sunY, c.sunZ));
    EXPECT_NEAR(place.raHours, c.ra, 5e-9);
    EXPECT_NEAR(place.decDeg, c.dec, 5e-9);
  }
}

// The published example of the method: the intermediate values of the Jupiter place at
// J2000.0.
TEST(PlanetPosition, JupiterIntermediates) {
  const double jd = 2451545.0;
  const OrbitalElements el = PlanetElements(Planet::kJupiter, jd);
  EXPECT_NEAR(Degrees(MeanObliquityRad(jd)), 23.439281, 5e-7);
  const KeplerSolution kepler = SolveKepler(el.meanAnomalyDeg, el.eccentricity);
  EXPECT_NEAR(kepler.eccentricAnomalyRad, 0.36681014, 5e-9);
  EXPECT_EQ(kepler.updates, 5);
  const RectangularAu h = HeliocentricPosition(PointOnOrbit(el), MeanObliquityRad(jd));
  EXPECT_NEAR(h.x, 3.99847963, 5e-9);
  EXPECT_NEAR(h.y, 2.74252781, 5e-9);
  EXPECT_NEAR(h.z, 1.07826797, 5e-9);
}

// The published example of the method: Mercury early in 1993, the mean anomaly is many
// turns, and so is E.
TEST(PlanetPosition, MercuryEccentricAnomalyIsNotReduced) {
  const OrbitalElements el = PlanetElements(Planet::kMercury, 2448988.5);
  const KeplerSolution kepler = SolveKepler(el.meanAnomalyDeg, el.eccentricity);
  EXPECT_NEAR(kepler.eccentricAnomalyRad, -179.467141, 5e-7);
  EXPECT_EQ(kepler.updates, 10);
}

// The same point on the orbit at two dates: the heliocentric position changes only
// through the obliquity, a turn about the x axis, so xh and the length of (yh, zh) stay.
TEST(PlanetPosition, TwoDatesDifferOnlyThroughTheObliquity) {
  const OrbitPoint point = PointOnOrbit(PlanetElements(Planet::kMars, 2449000.5));
  const RectangularAu h1 = HeliocentricPosition(point, MeanObliquityRad(2449000.0));
  const RectangularAu h2 = HeliocentricPosition(point, MeanObliquityRad(2449001.0));
  EXPECT_EQ(h1.x, h2.x);
  EXPECT_NE(h1.y, h2.y);
  EXPECT_NE(h1.z, h2.z);
  EXPECT_NEAR(std::hypot(h1.y, h1.z), std::hypot(h2.y, h2.z), 1e-15);
}

// The published rule of the method for the place: the single-argument arctangent of
// y / x, the quadrant taken from the signs of y and of that arctangent.
EquatorialPlace QuadrantRulePlace(const RectangularAu& g) {
  const Real alpha0 = Degrees(std::atan(g.y / g.x));
  const int s1 = g.y >= 0 ? 1 : -1;
  const int s2 = alpha0 >= 0 ? 1 : -1;
  return {(alpha0 + 180 - 90 * (s1 + s2)) / 15,
          Degrees(std::atan(g.z / std::sqrt(g.x * g.x + g.y * g.y)))};
}

// Away from the degenerate geometry the two-argument arctangent gives the quadrant rule's
// values to the last few bits: every planet, every 23 days over two centuries, the
// elements at the mean of two instants half a day apart as the refinement uses them.
TEST(PlanetPosition, AgreesWithTheQuadrantRule) {
  Real largestRaError = 0;
  Real largestDecError = 0;
  int quadrants[4] = {0, 0, 0, 0};
  for (const Planet planet : kAllPlanets) {
    for (double jd = 2415020.0; jd < 2488070.0; jd += 23.0) {
      const OrbitPoint point = PointOnOrbit(PlanetElements(planet, jd + 0.25));
      const SunPlace sun = SunPosition(jd);
      const EquatorialPlace place = PlanetPosition(point, jd, sun);
      const RectangularAu h = HeliocentricPosition(point, MeanObliquityRad(jd));
      const EquatorialPlace rule = QuadrantRulePlace({h.x + sun.xAu, h.y + sun.yAu, h.z + sun.zAu});
      ASSERT_GE(place.raHours, 0.0);
      ASSERT_LT(place.raHours, 24.0);
      largestRaError = std::fmax(largestRaError, std::fabs(place.raHours - rule.raHours));
      largestDecError = std::fmax(largestDecError, std::fabs(place.decDeg - rule.decDeg));
      ++quadrants[static_cast<int>(place.raHours / 6)];
    }
  }
  for (const int count : quadrants) EXPECT_GT(count, 0);
  // A few units in the last place of values up to 24 h and 90 degrees (the largest seen
  // is about 7e-15 in both).
  const Real ulp = std::numeric_limits<Real>::epsilon();
  EXPECT_LE(largestRaError, 4 * ulp * 24) << "largest ra difference";
  EXPECT_LE(largestDecError, 4 * ulp * 90) << "largest dec difference";
}

// ---------------------------------------------------------------------------------------
// Degenerate geometry and planet numbers without elements.

// A circular orbit of radius 1 au in the equator, the body at its node: the heliocentric
// position is exactly (1, 0, 0), so the Sun's coordinates set the geocentric ones.
OrbitalElements UnitOrbit() {
  OrbitalElements el;
  el.semiMajorAxisAu = 1.0;
  return el;
}

struct DegenerateCase {
  const char* note;
  Real x, y, z;  // geocentric, au
  Real ra;       // hours
  Real dec;      // degrees
};

// Exact geometry: the axes and the poles, where the quadrant rule would divide by zero.
const DegenerateCase kDegenerateCases[] = {
    {"x = 0, y > 0", 0.0, 1.0, 0.0, 6.0, 0.0},
    {"x = 0, y < 0", 0.0, -1.0, 0.5, 18.0, 26.56505117707799},
    {"y = 0, x < 0: 12 h, where the sign rule gives 0 h", -1.0, 0.0, 0.0, 12.0, 0.0},
    {"y = 0, x > 0", 2.0, 0.0, -2.0, 0.0, -45.0},
    {"y a hair below 0, x > 0: 0 h, never 24 h", 1.0, -1e-300, 0.0, 0.0, 0.0},
    {"x = y = 0, z > 0: the north pole", 0.0, 0.0, 1.0, 0.0, 90.0},
    {"x = y = 0, z < 0: the south pole", 0.0, 0.0, -2.0, 0.0, -90.0},
    {"x = y = z = 0", 0.0, 0.0, 0.0, 0.0, 0.0},
};

TEST(PlanetPosition, DegenerateGeometry) {
  for (const DegenerateCase& c : kDegenerateCases) {
    SCOPED_TRACE(c.note);
    const EquatorialPlace place =
        PlanetPosition(UnitOrbit(), 2451545.0, SunAt(c.x - 1.0, c.y, c.z));
    EXPECT_NEAR(place.raHours, c.ra, 1e-13);
    EXPECT_NEAR(place.decDeg, c.dec, 1e-13);
    EXPECT_FALSE(std::signbit(place.raHours));
  }
}

}  // namespace
}  // namespace planetvis
