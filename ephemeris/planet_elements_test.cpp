#include "ephemeris/planet_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace planetvis {
namespace {

constexpr std::int16_t kMercury = 1;
constexpr std::int16_t kJupiter = 4;
constexpr std::int16_t kSaturn = 5;
constexpr std::int16_t kNeptune = 7;

// The six output tables of one call, in the order PlanetElements takes them.
struct Elements {
  PlanetTable node, inclination, eccentricity, axis, perihelionArg, meanAnomaly;

  void Compute(const double& jd, const std::int16_t& planetNumber) {
    PlanetElements(jd, node, inclination, eccentricity, axis, perihelionArg, meanAnomaly,
                   planetNumber);
  }
  // Every entry of every table set to a marker that no computation yields.
  void Fill(const Real& marker) {
    for (PlanetTable* table : Tables()) table->entry.fill(marker);
  }
  std::vector<PlanetTable*> Tables() {
    return {&node, &inclination, &eccentricity, &axis, &perihelionArg, &meanAnomaly};
  }
};

enum class Element { kNode, kInclination, kEccentricity, kAxis, kPerihelionArg, kMeanAnomaly };

Real Get(const Elements& e, Element which, std::int16_t planetNumber) {
  switch (which) {
    case Element::kNode: return e.node[planetNumber];
    case Element::kInclination: return e.inclination[planetNumber];
    case Element::kEccentricity: return e.eccentricity[planetNumber];
    case Element::kAxis: return e.axis[planetNumber];
    case Element::kPerihelionArg: return e.perihelionArg[planetNumber];
    case Element::kMeanAnomaly: return e.meanAnomaly[planetNumber];
  }
  return 0;
}

struct ElementCase {
  const char* note;
  double jd;
  std::int16_t planetNumber;
  Element which;
  Real expected;
};

// Known element values; J2000.0 (T = 0) gives each polynomial's constant term.
const ElementCase kElementCases[] = {
    {"Mercury node, T = 0", 2451545.0, kMercury, Element::kNode, 48.330893055555556},
    {"Mercury inclination, T = 0", 2451545.0, kMercury, Element::kInclination, 7.004986388888889},
    {"Mercury eccentricity, T = 0", 2451545.0, kMercury, Element::kEccentricity, 0.205631752},
    {"Mercury semi-major axis, T = 0", 2451545.0, kMercury, Element::kAxis, 0.38709830982},
    {"Mercury perihelion argument, T = 0", 2451545.0, kMercury, Element::kPerihelionArg,
     29.12522611111111},
    {"Mercury mean anomaly, T = 0", 2451545.0, kMercury, Element::kMeanAnomaly, 174.7947863888889},
    {"Saturn mean anomaly, T = 0: negative, not wrapped to 317.02", 2451545.0, kSaturn,
     Element::kMeanAnomaly, -42.97931583333334},
    {"Saturn perihelion argument, T = 0", 2451545.0, kSaturn, Element::kPerihelionArg,
     -20.608736388888886},
    {"Jupiter perihelion argument, T = 0", 2451545.0, kJupiter, Element::kPerihelionArg,
     -86.13313138888888},
    {"Jupiter mean anomaly, T = 0", 2451545.0, kJupiter, Element::kMeanAnomaly, 20.02017472222222},
    {"Jupiter node, T = 0", 2451545.0, kJupiter, Element::kNode, 100.46444055555556},
    {"Jupiter semi-major axis, T = 0", 2451545.0, kJupiter, Element::kAxis, 5.20260319132},
    {"Neptune mean anomaly, T = 0", 2451545.0, kNeptune, Element::kMeanAnomaly, 256.224975},
    {"Mercury mean anomaly, T = 1: not reduced", 2488070.0, kMercury, Element::kMeanAnomaly,
     149647.3105664},
    {"Mercury semi-major axis, T = 1: constant", 2488070.0, kMercury, Element::kAxis,
     0.38709830982},
};

TEST(PlanetElements, KnownValues) {
  for (const ElementCase& c : kElementCases) {
    SCOPED_TRACE(c.note);
    Elements e;
    e.Compute(c.jd, c.planetNumber);
    // About ten significant digits.
    EXPECT_NEAR(Get(e, c.which, c.planetNumber), c.expected, 1e-10 * std::fabs(c.expected));
  }
}

// Mercury's mean anomaly at the start of 1993 is about -10287 degrees: many turns, kept.
TEST(PlanetElements, MercuryMeanAnomalyIsNotReduced) {
  Elements e;
  e.Compute(2448988.5, kMercury);
  EXPECT_NEAR(e.meanAnomaly[kMercury], -10287.0, 0.5);
}

// A call writes entry planetNumber of each table and nothing else; a number without
// elements writes nothing at all.
TEST(PlanetElements, WritesOnlyTheRequestedEntry) {
  const Real marker = -12345.0;
  for (std::int16_t planet = 0; planet <= 10; ++planet) {
    Elements e;
    e.Fill(marker);
    e.Compute(2449000.5, planet);
    for (PlanetTable* table : e.Tables()) {
      for (std::int16_t i = 0; i <= 10; ++i) {
        const bool written = i == planet && IsPlanetNumber(planet);
        EXPECT_EQ((*table)[i] != marker, written) << "planet " << planet << ", entry " << i;
      }
    }
  }
}

TEST(PlanetElements, NumberOutsideOneToSevenWritesNothing) {
  const Real marker = 7.25;
  for (const std::int16_t planet : {std::int16_t{0}, std::int16_t{8}, std::int16_t{-1},
                                    std::int16_t{32767}, std::int16_t{-32768}}) {
    Elements e;
    e.Fill(marker);
    e.Compute(2451545.0, planet);
    for (PlanetTable* table : e.Tables()) {
      for (const Real& value : table->entry) EXPECT_EQ(value, marker) << "planet " << planet;
    }
  }
}

// Calls for two planets into the same tables leave both planets' entries in place.
TEST(PlanetElements, SecondPlanetKeepsTheFirst) {
  Elements both;
  both.Compute(2451545.0, kMercury);
  both.Compute(2451545.0, kSaturn);
  Elements mercury;
  mercury.Compute(2451545.0, kMercury);
  Elements saturn;
  saturn.Compute(2451545.0, kSaturn);
  for (const Element which : {Element::kNode, Element::kInclination, Element::kEccentricity,
                              Element::kAxis, Element::kPerihelionArg, Element::kMeanAnomaly}) {
    EXPECT_EQ(Get(both, which, kMercury), Get(mercury, which, kMercury));
    EXPECT_EQ(Get(both, which, kSaturn), Get(saturn, which, kSaturn));
  }
}

}  // namespace
}  // namespace planetvis
