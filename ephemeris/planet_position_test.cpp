#include "ephemeris/planet_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ephemeris/planet_elements.h"
#include "ephemeris/sun_position.h"

namespace planetvis {
namespace {

constexpr std::int16_t kMercury = 1;
constexpr std::int16_t kVenus = 2;
constexpr std::int16_t kMars = 3;
constexpr std::int16_t kJupiter = 4;
constexpr std::int16_t kUranus = 6;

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

const KeplerCase kKeplerCases[] = {
    {"Mercury at J2000.0", 174.7947863888889, 0.205631752, 3.066227377, 5e-10, 9},
    {"Jupiter at J2000.0", 20.02017472222222, 0.048494851, 0.36681014, 5e-9, 5},
    {"M = 0: zero after one update", 0.0, 0.7, 0.0, 0.0, 1},
    {"M = 0, e = 0.99", 0.0, 0.99, 0.0, 0.0, 1},
    {"e = 0: M in radians after one update", 123.4, 0.0, 123.4 * kPi / 180, 0.0, 1},
    {"e = 0, M not reduced", -10287.25, 0.0, -10287.25 * kPi / 180, 0.0, 1},
    {"M = 1, e = 0.99: the 98-update limit, short of the root 0.4315470", 1.0, 0.99, 0.4315038,
     5e-8, 98},
};

TEST(SolveKepler, Cases) {
  for (const KeplerCase& c : kKeplerCases) {
    SCOPED_TRACE(c.note);
    int updates = -1;
    const Real e = SolveKepler(c.meanAnomaly, c.eccentricity, updates);
    EXPECT_NEAR(e, c.expected, c.tolerance);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(SolveKepler(c.meanAnomaly, c.eccentricity), e);
  }
}

// ---------------------------------------------------------------------------------------
// Geocentric places.

// The six element tables with the entry of one planet filled.
struct Elements {
  PlanetTable node, inclination, eccentricity, axis, perihelionArg, meanAnomaly;

  Elements() = default;
  Elements(const double& jd, const std::int16_t& planetNumber) {
    PlanetElements(jd, node, inclination, eccentricity, axis, perihelionArg, meanAnomaly,
                   planetNumber);
  }
  void Place(const std::int16_t& planetNumber, const double& jd, const Real& sunX, const Real& sunY,
             const Real& sunZ, Real& ra, Real& dec) const {
    PlanetPosition(axis, eccentricity, perihelionArg, node, inclination, jd, sunX, sunY, sunZ, ra,
                   dec, meanAnomaly, planetNumber);
  }
};

struct PlaceCase {
  const char* note;
  double jd;
  std::int16_t planetNumber;
  Real sunX, sunY, sunZ;  // au, to ten digits
  Real ra;                // hours
  Real dec;               // degrees
};

// Elements of the same date; places to eight decimals.
const PlaceCase kPlaceCases[] = {
    {"Jupiter at J2000.0", 2451545.0, kJupiter, 0.1769617270, -0.8874571393, -0.3847325172,
     1.59697898, 8.63116012},
    {"Mars 1993 January 1 0h: x < 0, y > 0", 2448988.5, kMars, 0.1806466275, -0.8868043842,
     -0.3844854681, 7.51096874, 25.72734982},
    {"Venus 1993 April 1 0h, near inferior conjunction", 2449078.5, kVenus, 0.9799776606,
     0.1793208180, 0.0777459578, 0.53563330, 12.09217524},
    {"Mercury 1993 January 1 0h: x < 0, y < 0", 2448988.5, kMercury, 0.1806466275, -0.8868043842,
     -0.3844854681, 17.82147620, -23.85121954},
    {"Uranus at J2000.0: x > 0, y < 0", 2451545.0, kUranus, 0.1769617270, -0.8874571393,
     -0.3847325172, 21.21847154, -16.79023687},
};

TEST(PlanetPosition, KnownPlaces) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(c.note);
    const Elements elements(c.jd, c.planetNumber);
    Real ra, dec;
    elements.Place(c.planetNumber, c.jd, c.sunX, c.sunY, c.sunZ, ra, dec);
    EXPECT_NEAR(ra, c.ra, 5e-9);
    EXPECT_NEAR(dec, c.dec, 5e-9);
  }
}

// The intermediate values of the Jupiter place at J2000.0.
TEST(PlanetPosition, JupiterIntermediates) {
  const double jd = 2451545.0;
  const Elements el(jd, kJupiter);
  EXPECT_NEAR(MeanObliquityRad(jd) * 180 / kPi, 23.439281, 5e-7);
  int updates = 0;
  const Real e = SolveKepler(el.meanAnomaly[kJupiter], el.eccentricity[kJupiter], updates);
  EXPECT_NEAR(e, 0.36681014, 5e-9);
  EXPECT_EQ(updates, 5);
  Real xh, yh, zh;
  HeliocentricPosition(el.axis[kJupiter], el.eccentricity[kJupiter], el.perihelionArg[kJupiter],
                       el.node[kJupiter], el.inclination[kJupiter], MeanObliquityRad(jd), e, xh, yh,
                       zh);
  EXPECT_NEAR(xh, 3.99847963, 5e-9);
  EXPECT_NEAR(yh, 2.74252781, 5e-9);
  EXPECT_NEAR(zh, 1.07826797, 5e-9);
}

// Mercury early in 1993: the mean anomaly is many turns, and so is E.
TEST(PlanetPosition, MercuryEccentricAnomalyIsNotReduced) {
  const Elements el(2448988.5, kMercury);
  int updates = 0;
  EXPECT_NEAR(SolveKepler(el.meanAnomaly[kMercury], el.eccentricity[kMercury], updates),
              -179.467141, 5e-7);
  EXPECT_EQ(updates, 10);
}

// The same elements at two dates: the heliocentric position changes only through the
// obliquity, a turn about the x axis, so xh and the length of (yh, zh) stay.
TEST(PlanetPosition, TwoDatesDifferOnlyThroughTheObliquity) {
  const Elements el(2449000.5, kMars);
  const Real e = SolveKepler(el.meanAnomaly[kMars], el.eccentricity[kMars]);
  Real h1[3], h2[3];
  HeliocentricPosition(el.axis[kMars], el.eccentricity[kMars], el.perihelionArg[kMars],
                       el.node[kMars], el.inclination[kMars], MeanObliquityRad(2449000.0), e, h1[0],
                       h1[1], h1[2]);
  HeliocentricPosition(el.axis[kMars], el.eccentricity[kMars], el.perihelionArg[kMars],
                       el.node[kMars], el.inclination[kMars], MeanObliquityRad(2449001.0), e, h2[0],
                       h2[1], h2[2]);
  EXPECT_EQ(h1[0], h2[0]);
  EXPECT_NE(h1[1], h2[1]);
  EXPECT_NE(h1[2], h2[2]);
  EXPECT_NEAR(std::hypot(h1[1], h1[2]), std::hypot(h2[1], h2[2]), 1e-15);
}

// The place by the single-argument arctangent of y / x, with the quadrant taken from
// the signs of y and of that arctangent, one formula at a time.
void QuadrantRulePlace(const Elements& el, const std::int16_t& p, const double& jd,
                       const Real& sunX, const Real& sunY, const Real& sunZ, Real& ra, Real& dec) {
  const Real bigE = SolveKepler(el.meanAnomaly[p], el.eccentricity[p]);
  const Real node = el.node[p] * kPi / 180;
  const Real peri = el.perihelionArg[p] * kPi / 180;
  const Real incl = el.inclination[p] * kPi / 180;
  const Real d = jd - 2415020.0;
  const Real eps =
      (23.452294 - 0.013012 * d / 36525 - 0.000001 * ((d / 36525) * (d / 36525))) * kPi / 180;
  const Real n[3] = {std::cos(node), std::sin(node) * std::cos(eps),
                     std::sin(node) * std::sin(eps)};
  const Real u[3] = {
      -std::cos(incl) * std::sin(node),
      std::cos(incl) * std::cos(node) * std::cos(eps) - std::sin(incl) * std::sin(eps),
      std::cos(incl) * std::cos(node) * std::sin(eps) + std::sin(incl) * std::cos(eps)};
  const Real a = el.axis[p];
  const Real e = el.eccentricity[p];
  const Real sun[3] = {sunX, sunY, sunZ};
  Real g[3];
  for (int k = 0; k < 3; ++k) {
    const Real pk = n[k] * std::cos(peri) + u[k] * std::sin(peri);
    const Real qk = u[k] * std::cos(peri) - n[k] * std::sin(peri);
    const Real hk = a * pk * (std::cos(bigE) - e) + a * qk * std::sqrt(1 - e * e) * std::sin(bigE);
    g[k] = hk + sun[k];
  }
  const Real alpha0 = std::atan(g[1] / g[0]) * 180 / kPi;
  const int s1 = g[1] >= 0 ? 1 : -1;
  const int s2 = alpha0 >= 0 ? 1 : -1;
  ra = (alpha0 + 180 - 90 * (s1 + s2)) / 15;
  dec = std::atan(g[2] / std::sqrt(g[0] * g[0] + g[1] * g[1])) * 180 / kPi;
}

// Away from the degenerate geometry the two-argument arctangent gives the quadrant rule's
// values to the last few bits: every planet, every 23 days over two centuries, the
// elements at the mean of two instants half a day apart as the refinement uses them.
TEST(PlanetPosition, AgreesWithTheQuadrantRule) {
  Real largestRaError = 0;
  Real largestDecError = 0;
  int quadrants[4] = {0, 0, 0, 0};
  for (std::int16_t p = kFirstPlanet; p <= kLastPlanet; ++p) {
    for (double jd = 2415020.0; jd < 2488070.0; jd += 23.0) {
      const Elements el(jd + 0.25, p);
      Real sunX, sunY, sunZ, sunRa, sunDec;
      SunPosition(jd, sunX, sunY, sunZ, sunRa, sunDec);
      Real ra, dec, refRa, refDec;
      el.Place(p, jd, sunX, sunY, sunZ, ra, dec);
      QuadrantRulePlace(el, p, jd, sunX, sunY, sunZ, refRa, refDec);
      ASSERT_GE(ra, 0.0);
      ASSERT_LT(ra, 24.0);
      largestRaError = std::fmax(largestRaError, std::fabs(ra - refRa));
      largestDecError = std::fmax(largestDecError, std::fabs(dec - refDec));
      ++quadrants[static_cast<int>(ra / 6)];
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
Elements UnitOrbit(const std::int16_t& planetNumber) {
  Elements el;
  el.axis[planetNumber] = 1.0;
  return el;
}

struct DegenerateCase {
  const char* note;
  Real x, y, z;  // geocentric, au
  Real ra;       // hours
  Real dec;      // degrees
};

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
  const std::int16_t p = kMars;
  const Elements el = UnitOrbit(p);
  for (const DegenerateCase& c : kDegenerateCases) {
    SCOPED_TRACE(c.note);
    Real ra = -1.0, dec = -1.0;
    el.Place(p, 2451545.0, c.x - 1.0, c.y, c.z, ra, dec);
    EXPECT_NEAR(ra, c.ra, 1e-13);
    EXPECT_NEAR(dec, c.dec, 1e-13);
    EXPECT_FALSE(std::signbit(ra));
  }
}

// Every table entry holds a real element set, so any read of an entry would show in the
// outputs; a number outside 1 to 7 leaves ra and dec as they were.
TEST(PlanetPosition, NumberOutsideOneToSevenWritesNothing) {
  const Elements jupiter(2451545.0, kJupiter);
  Elements el;
  el.node.entry.fill(jupiter.node[kJupiter]);
  el.inclination.entry.fill(jupiter.inclination[kJupiter]);
  el.eccentricity.entry.fill(jupiter.eccentricity[kJupiter]);
  el.axis.entry.fill(jupiter.axis[kJupiter]);
  el.perihelionArg.entry.fill(jupiter.perihelionArg[kJupiter]);
  el.meanAnomaly.entry.fill(jupiter.meanAnomaly[kJupiter]);
  for (const std::int16_t planet : {std::int16_t{0}, std::int16_t{8}, std::int16_t{-1},
                                    std::int16_t{32767}, std::int16_t{-32768}}) {
    Real ra = -7.0, dec = -7.0;
    el.Place(planet, 2451545.0, 0.1769617270, -0.8874571393, -0.3847325172, ra, dec);
    EXPECT_EQ(ra, -7.0) << "planet " << planet;
    EXPECT_EQ(dec, -7.0) << "planet " << planet;
  }
  // The same tables with a planet number in range do give Jupiter's place.
  Real ra = -7.0, dec = -7.0;
  el.Place(kJupiter, 2451545.0, 0.1769617270, -0.8874571393, -0.3847325172, ra, dec);
  EXPECT_NEAR(ra, 1.59697898, 5e-9);
}

}  // namespace
}  // namespace planetvis
