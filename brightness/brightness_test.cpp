#include "brightness/brightness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "timescales/real.h"

namespace planetvis {
namespace {

struct MagnitudeCase {
  const char* name;
  PlanetGeometry geometry;
  double magnitude;  // worked out by hand from the published formulas
};

// Each branch of each planet's formula once, with a distance term.
const MagnitudeCase kCases[] = {
    {"Mercury at 60 degrees", {Planet::kMercury, 0.387, 1.0, 60}, -0.7601718},
    {"Venus at 120 degrees", {Planet::kVenus, 0.7233, 0.5, 120}, -4.4177660},
    {"Venus thin crescent, beyond 163.7 degrees", {Planet::kVenus, 0.72, 0.28, 170}, -4.1922414},
    {"Mars near opposition", {Planet::kMars, 1.52, 0.52, 5}, -2.0016703},
    {"Mars beyond 50 degrees", {Planet::kMars, 1.4, 0.9, 55}, -0.2381848},
    {"Jupiter at opposition", {Planet::kJupiter, 5.2, 4.2, 0}, -2.6987368},
    {"Jupiter beyond 12 degrees", {Planet::kJupiter, 5.0, 4.5, 20}, -2.4626685},
    {"Saturn, rings open 20 degrees", {Planet::kSaturn, 9.5, 8.5, 5, 20, 20}, 0.1275242},
    {"Saturn, Earth 10 and Sun 14 degrees over the rings",
     {Planet::kSaturn, 9.5, 8.5, 0, 10, 14},
     0.1701820},
    {"Saturn, Earth and Sun on opposite faces", {Planet::kSaturn, 9.5, 8.5, 3, 2, -2}, 0.6997127},
    {"Saturn's globe beyond 6.5 degrees", {Planet::kSaturn, 9.5, 8.5, 7, 20, 20}, 0.6100129},
    {"Uranus with its latitude term", {Planet::kUranus, 19.2, 18.5, 2, 30, -20}, 5.6349568},
    {"Neptune before 1980", {Planet::kNeptune, 30.0, 29.0, 1, 0, 0, 1970}, 7.8075963},
    {"Neptune brightening, 1990", {Planet::kNeptune, 30.1, 29.2, 1, 0, 0, 1990}, 7.7757467},
    {"Neptune after 2000", {Planet::kNeptune, 30.0, 29.0, 1, 0, 0, 2010}, 7.6975963},
};

TEST(VisualMagnitude, HandComputedCases) {
  for (const MagnitudeCase& c : kCases) {
    EXPECT_NEAR(VisualMagnitude(c.geometry), c.magnitude, 1e-6) << c.name;
  }
}

TEST(VisualMagnitude, VenusBranchesMeet) {
  const double below = VisualMagnitude({Planet::kVenus, 1, 1, 163.6999});
  const double above = VisualMagnitude({Planet::kVenus, 1, 1, 163.7});
  EXPECT_NEAR(below, above, 0.02);
}

TEST(GeometryOf, TriangleElongationAndPhase) {
  // The Sun 1 AU along x; Jupiter opposite it, then Venus at quadrature east.
  const EclipticXyz sun = {1, 0, 0};
  const PlanetGeometry opposition = GeometryOf(Planet::kJupiter, sun, {-4.2, 0, 0}, 0);
  EXPECT_NEAR(opposition.sunDistanceAu, 5.2, 1e-12);
  EXPECT_NEAR(opposition.earthDistanceAu, 4.2, 1e-12);
  EXPECT_NEAR(opposition.phaseAngleDeg, 0, 1e-6);
  EXPECT_NEAR(std::abs(ElongationDeg(sun, {-4.2, 0, 0})), 180, 1e-6);

  const EclipticXyz venus = {0.5, 0.5, 0};  // 45 degrees east of the Sun
  const PlanetGeometry g = GeometryOf(Planet::kVenus, sun, venus, 0);
  EXPECT_NEAR(g.sunDistanceAu, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(g.phaseAngleDeg, 90, 1e-9);
  EXPECT_NEAR(ElongationDeg(sun, venus), 45, 1e-9);
  EXPECT_NEAR(ElongationDeg(sun, {0.5, -0.5, 0}), -45, 1e-9);
}

TEST(GeometryOf, SaturnLatitudesFollowItsPole) {
  // Saturn's pole lies near ecliptic longitude 79.5, latitude 61.9 (J2000.0): seen from
  // that longitude the rings are open by about 28 degrees, from 90 degrees further on
  // nearly edge on.
  const double c = std::cos(Radians(79.5));
  const double s = std::sin(Radians(79.5));
  const EclipticXyz sun = {0, 0, 0.0001};
  const PlanetGeometry open = GeometryOf(Planet::kSaturn, sun, {9 * c, 9 * s, 0}, 0);
  EXPECT_NEAR(std::abs(open.earthLatitudeDeg), 28.07, 0.05);
  const PlanetGeometry edge = GeometryOf(Planet::kSaturn, sun, {-9 * s, 9 * c, 0}, 0);
  EXPECT_NEAR(edge.earthLatitudeDeg, 0, 0.05);
  // A century later the node has moved by the precession, 1.4 degrees.
  const PlanetGeometry later = GeometryOf(Planet::kSaturn, sun, {-9 * s, 9 * c, 0}, 1.0);
  EXPECT_NEAR(std::abs(later.earthLatitudeDeg), 1.4 * std::sin(Radians(28.07)), 0.1);
}

}  // namespace
}  // namespace planetvis
