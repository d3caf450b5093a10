#include "ephemeris/planet_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephemeris/planet_position.h"

namespace planetvis {
namespace {

// ---- Places against PyEphem (ephemeris/reference, see its README) ----

// A heliocentric place in the mean ecliptic and equinox of date.
struct EclipticPlace {
  Real longitudeDeg = 0;
  Real latitudeDeg = 0;
  Real distanceAu = 0;
};

struct ReferenceRow {
  Planet planet = Planet::kMercury;
  double ttJD = 0;
  EclipticPlace place;
};

std::optional<Planet> PlanetOfFileName(const std::string& name) {
  for (const Planet planet : kAllPlanets) {
    if (PlanetFileName(planet) == name) return planet;
  }
  return std::nullopt;
}

std::vector<ReferenceRow> ReadReference() {
  const char* source = std::getenv("PLANETVIS_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/ephemeris/reference/heliocentric.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::getline(fields, name, ',');
    const std::optional<Planet> planet = PlanetOfFileName(name);
    ReferenceRow row;
    char comma = 0;
    if (!planet || !(fields >> row.ttJD >> comma >> row.place.longitudeDeg >> comma >>
                     row.place.latitudeDeg >> comma >> row.place.distanceAu)) {
      throw std::runtime_error("bad reference row: " + line);
    }
    row.planet = *planet;
    rows.push_back(row);
  }
  return rows;
}

// The place the elements of `planet` give at ttJD: the orbit turned into equatorial axes
// by the program, then back into the ecliptic of date about the same obliquity.
EclipticPlace PlaceOfElements(Planet planet, double ttJD) {
  const Real obliquity = MeanObliquityRad(ttJD);
  const RectangularAu h =
      HeliocentricPosition(PointOnOrbit(PlanetElements(planet, ttJD)), obliquity);
  const Real y = h.y * std::cos(obliquity) + h.z * std::sin(obliquity);
  const Real z = -h.y * std::sin(obliquity) + h.z * std::cos(obliquity);
  const Real longitude = Degrees(std::atan2(y, h.x));
  return {longitude < 0 ? longitude + 360 : longitude, Degrees(std::atan2(z, std::hypot(h.x, y))),
          std::hypot(h.x, y, z)};
}

// How far mean elements may stray from the full theory, which adds the planets'
// perturbations: longitude and latitude in degrees, distance relative. Jupiter's and
// Saturn's great inequality alone moves them by 0.33 and 0.8 degrees; Uranus and Neptune
// are perturbed by each other by as much.
struct Tolerance {
  Real longitudeDeg;
  Real latitudeDeg;
  Real distance;
};
constexpr std::array<Tolerance, 7> kTolerances = {{
    {0.01, 0.002, 1e-4},  // Mercury
    {0.01, 0.002, 1e-4},  // Venus
    {0.05, 0.005, 3e-4},  // Mars
    {0.5, 0.02, 2e-3},    // Jupiter
    {1.5, 0.1, 6e-3},     // Saturn
    {1.5, 0.03, 5e-3},    // Uranus
    {1.0, 0.03, 4e-3},    // Neptune
}};

// Ten dates from 1000 to 3000 a planet: each place within what mean elements without
// perturbations allow, the largest differences printed.
TEST(PlanetElements, PlacesAgreeWithPyEphem) {
  const std::vector<ReferenceRow> reference = ReadReference();
  ASSERT_EQ(reference.size(), 70u);
  std::array<EclipticPlace, 8> worst{};
  for (const ReferenceRow& r : reference) {
    SCOPED_TRACE(PlanetFileName(r.planet) + " at TT " + std::to_string(r.ttJD));
    const EclipticPlace place = PlaceOfElements(r.planet, r.ttJD);
    const Tolerance& tolerance = kTolerances[static_cast<std::size_t>(PlanetNumber(r.planet) - 1)];
    const Real longitude = std::abs(std::remainder(place.longitudeDeg - r.place.longitudeDeg, 360));
    const Real latitude = std::abs(place.latitudeDeg - r.place.latitudeDeg);
    const Real distance = std::abs(place.distanceAu / r.place.distanceAu - 1);
    EXPECT_LE(longitude, tolerance.longitudeDeg);
    EXPECT_LE(latitude, tolerance.latitudeDeg);
    EXPECT_LE(distance, tolerance.distance);
    EclipticPlace& w = worst[static_cast<std::size_t>(PlanetNumber(r.planet))];
    w = {std::max(w.longitudeDeg, longitude), std::max(w.latitudeDeg, latitude),
         std::max(w.distanceAu, distance)};
  }
  for (const Planet planet : kAllPlanets) {
    const EclipticPlace& w = worst[static_cast<std::size_t>(PlanetNumber(planet))];
    std::printf("%-8s largest differences: longitude %.4f deg, latitude %.4f deg, distance %.1e\n",
                PlanetFileName(planet).c_str(), w.longitudeDeg, w.latitudeDeg, w.distanceAu);
  }
}

// ---- What the polynomials keep ----

// The angles are not reduced to one turn: Mercury's mean anomaly is about -10287 degrees
// at the start of 1993 and 149647.3105664 a century after J2000.0 (the published
// description of the method); Mercury's semi-major axis stays constant.
TEST(PlanetElements, AnglesNotReducedMercurysAxisConstant) {
  EXPECT_NEAR(PlanetElements(Planet::kMercury, 2448988.5).meanAnomalyDeg, -10287.0, 0.5);
  EXPECT_NEAR(PlanetElements(Planet::kMercury, 2488070.0).meanAnomalyDeg, 149647.3105664, 1e-5);
  EXPECT_EQ(PlanetElements(Planet::kMercury, 2488070.0).semiMajorAxisAu,
            PlanetElements(Planet::kMercury, 2451545.0).semiMajorAxisAu);
}

TEST(PlanetElements, OnlyThePlanetsHaveElements) {
  EXPECT_THROW(PlanetElements(Body::kSun, 2451545.0), std::out_of_range);
  EXPECT_THROW(PlanetElements(Body::kMoon, 2451545.0), std::out_of_range);
}

}  // namespace
}  // namespace planetvis
