#include "vsop87/vsop87.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "timescales/real.h"

namespace planetvis {
namespace {

constexpr double kArcsecRad = kRadiansPerDegree / 3600;

std::array<double, 3> Rectangular(double l, double b, double r) {
  return {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}

// The angle between two heliocentric places as seen from the Sun, with the difference of
// their distances counted as an angle at the nearer one: arcseconds.
double SeparationArcsec(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  const double r = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  return std::sqrt(dx * dx + dy * dy + dz * dz) / r / kArcsecRad;
}

// The series of the reference file's bodies: 0 the Earth, 1 Mercury .. 7 Neptune.
constexpr int kEarth = 0;
constexpr int kLastBody = PlanetNumber(Planet::kNeptune);

Planet PlanetOfBody(int body) {
  const std::optional<Planet> planet = PlanetOfNumber(body);
  if (!planet) throw std::out_of_range("no planet " + std::to_string(body));
  return *planet;
}
Vsop87Place PlaceOfBody(int body, double ttJD) {
  return body == kEarth ? Vsop87EarthHeliocentric(ttJD)
                        : Vsop87Heliocentric(PlanetOfBody(body), ttJD);
}
Vsop87State StateOfBody(int body, double ttJD) {
  return body == kEarth ? Vsop87EarthHeliocentricState(ttJD)
                        : Vsop87HeliocentricState(PlanetOfBody(body), ttJD);
}
std::vector<Vsop87State> StatesOfBody(int body, double firstTT, double stepDays,
                                      std::size_t count) {
  return body == kEarth ? Vsop87EarthHeliocentricStates(firstTT, stepDays, count)
                        : Vsop87HeliocentricStates(PlanetOfBody(body), firstTT, stepDays, count);
}

struct ReferencePlace {
  int planet;
  double ttJD;
  Vsop87Place place;
};

// The full series' places evaluated by the package the coefficients come from.
std::vector<ReferencePlace> ReadReference() {
  const char* source = std::getenv("PLANETVIS_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/vsop87/reference_positions.csv");
  std::vector<ReferencePlace> places;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    ReferencePlace p{};
    char comma = 0;
    fields >> p.planet >> comma >> p.ttJD >> comma >> p.place.longitudeRad >> comma >>
        p.place.latitudeRad >> comma >> p.place.radiusAu;
    places.push_back(p);
  }
  return places;
}

TEST(Vsop87, WithinATenthOfAnArcsecondOfTheFullSeries) {
  const std::vector<ReferencePlace> reference = ReadReference();
  ASSERT_EQ(reference.size(), 8u * 101u);
  std::array<double, 8> worst{};
  for (const ReferencePlace& r : reference) {
    const Vsop87Place p = PlaceOfBody(r.planet, r.ttJD);
    const double arcsec =
        SeparationArcsec(Rectangular(r.place.longitudeRad, r.place.latitudeRad, r.place.radiusAu),
                         Rectangular(p.longitudeRad, p.latitudeRad, p.radiusAu));
    EXPECT_LT(arcsec, 0.1) << "planet " << r.planet << " at TT " << r.ttJD;
    EXPECT_GE(p.longitudeRad, 0);
    EXPECT_LT(p.longitudeRad, 2 * std::numbers::pi);
    worst[static_cast<std::size_t>(r.planet)] =
        std::max(worst[static_cast<std::size_t>(r.planet)], arcsec);
  }
  for (int body = kEarth; body <= kLastBody; ++body) {
    std::printf("body %d: largest difference %.4f\"\n", body,
                worst[static_cast<std::size_t>(body)]);
  }
}

// The rectangular state agrees with the place, its velocity with the change of the
// position and its acceleration with the change of the velocity over a quarter of an hour
// either side.
TEST(Vsop87, StateIsThePlaceAndItsDerivative) {
  constexpr double kHalfStep = 1.0 / 96;  // days
  for (const double ttJD : {2086307.5, 2451545.0, 2460676.25, 2817151.5}) {
    for (int body = kEarth; body <= kLastBody; ++body) {
      SCOPED_TRACE("body " + std::to_string(body) + " at TT " + std::to_string(ttJD));
      const Vsop87Place p = PlaceOfBody(body, ttJD);
      const Vsop87State s = StateOfBody(body, ttJD);
      EXPECT_LT(
          SeparationArcsec(Rectangular(p.longitudeRad, p.latitudeRad, p.radiusAu), s.positionAu),
          1e-6);
      const Vsop87State before = StateOfBody(body, ttJD - kHalfStep);
      const Vsop87State after = StateOfBody(body, ttJD + kHalfStep);
      double speed = 0, acceleration = 0;
      for (int c = 0; c < 3; ++c) {
        speed += s.velocityAuPerDay[c] * s.velocityAuPerDay[c];
        acceleration += s.accelerationAuPerDay2[c] * s.accelerationAuPerDay2[c];
      }
      for (int c = 0; c < 3; ++c) {
        const double central = (after.positionAu[c] - before.positionAu[c]) / (2 * kHalfStep);
        EXPECT_NEAR(s.velocityAuPerDay[c], central, 1e-7 * std::sqrt(speed)) << "axis " << c;
        const double change =
            (after.velocityAuPerDay[c] - before.velocityAuPerDay[c]) / (2 * kHalfStep);
        EXPECT_NEAR(s.accelerationAuPerDay2[c], change, 1e-6 * std::sqrt(acceleration))
            << "axis " << c;
      }
    }
  }
}

// A run of dates gives each date's state, at its end as at its start: the rotations that
// advance the terms' angles do not drift.
TEST(Vsop87, RunOfDatesAgreesWithEachDate) {
  constexpr double kFirstTT = 2817151.5 - 400;
  constexpr std::size_t kCount = 801;
  for (int body = kEarth; body <= kLastBody; ++body) {
    const std::vector<Vsop87State> run = StatesOfBody(body, kFirstTT, 0.5, kCount);
    ASSERT_EQ(run.size(), kCount);
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{417}, kCount - 1}) {
      SCOPED_TRACE("body " + std::to_string(body) + ", date " + std::to_string(i));
      const Vsop87State one = StateOfBody(body, kFirstTT + 0.5 * i);
      EXPECT_LT(SeparationArcsec(one.positionAu, run[i].positionAu), 1e-4);
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(run[i].velocityAuPerDay[c], one.velocityAuPerDay[c], 1e-12) << "axis " << c;
        EXPECT_NEAR(run[i].accelerationAuPerDay2[c], one.accelerationAuPerDay2[c], 1e-14)
            << "axis " << c;
      }
    }
  }
  EXPECT_TRUE(Vsop87HeliocentricStates(Planet::kMercury, kFirstTT, 1, 0).empty());
}

TEST(Vsop87, OnlyMercuryToNeptuneHaveSeries) {
  for (const Body body : {Body::kSun, Body::kMoon}) {
    SCOPED_TRACE(PlanetFileName(body));
    EXPECT_THROW(Vsop87Heliocentric(body, 2451545.0), std::out_of_range);
    EXPECT_THROW(Vsop87HeliocentricState(body, 2451545.0), std::out_of_range);
    EXPECT_THROW(Vsop87HeliocentricStates(body, 2451545.0, 1, 3), std::out_of_range);
  }
}

}  // namespace
}  // namespace planetvis
