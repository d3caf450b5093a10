#include "phenomena/phenomena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "precise/precise.h"
#include "timescales/real.h"

namespace planetvis {
namespace {

// The planet of a file name ("venus"); none for an empty field.
std::optional<Planet> PlanetOfName(const std::string& name) {
  for (const Planet planet : kAllPlanets) {
    if (name == PlanetFileName(planet)) return planet;
  }
  return std::nullopt;
}

// The planet's name in a message, "" for none.
std::string NameOf(std::optional<Planet> planet) {
  return planet ? PlanetFileName(*planet) : std::string();
}

// ---- Reference phenomena from PyEphem (phenomena/reference, see its README) ----

struct ReferenceRow {
  double utJD = 0;
  std::optional<Planet> planet;
  std::string kind;
  double elongationDeg = 0;
  double engineMagnitude = 0;  // Astronomy Engine's
  std::optional<Planet> other;
  double separationDeg = 0;
};

std::vector<ReferenceRow> ReadReference() {
  const char* source = std::getenv("PLANETVIS_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/phenomena/reference/phenomena.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line + ",");
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() != 9) throw std::runtime_error("bad reference row: " + line);
    rows.push_back({std::stod(f[1]), PlanetOfName(f[2]), f[3], std::stod(f[4]), std::stod(f[6]),
                    PlanetOfName(f[7]), f[8].empty() ? 0.0 : std::stod(f[8])});
  }
  return rows;
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// How far a computed phenomenon may lie from the reference's, minutes.
double ToleranceMinutes(const std::string& kind) {
  if (StartsWith(kind, "greatest-elongation")) return 20;
  if (StartsWith(kind, "stationary")) return 120;
  return 2;
}

// A conjunction whose longitudes part slowly (Uranus and Neptune in 1993, 0.01 degrees a
// day) may lie further than 2 minutes from the reference's, as long as the two
// longitudes then differ by no more than this, arcseconds.
constexpr double kSlowPartingArcsec = 2;

// The rate at which the longitudes of `planet` and `other` (the Sun; for an opposition
// the Sun's opposite point moves alike) part at utJD, arcseconds a minute.
double PartingArcsecPerMinute(Planet planet, Body other, double utJD) {
  const Body bodies[] = {planet, other};
  const auto tracks = ComputeEclipticTracks(bodies, utJD - 1, utJD + 1);
  auto apart = [&](double t) {
    const EclipticXyz a = tracks[0].At(t);
    const EclipticXyz b = tracks[1].At(t);
    return std::atan2(a.y, a.x) - std::atan2(b.y, b.x);
  };
  const double h = 0.01;
  const double rad = std::remainder(apart(utJD + h) - apart(utJD - h), 2 * std::numbers::pi);
  return Degrees(std::abs(rad) / (2 * h)) * 3600 / 1440;
}

// Every reference phenomenon of 1993 and 2020-2027 found, none extra; each within its
// time; greatest elongations within 0.01 degrees, separations likewise; magnitudes within
// 0.3 of Astronomy Engine's (older formulas) where both hold.
TEST(Phenomena, AgreeWithPyEphem) {
  const std::vector<ReferenceRow> reference = ReadReference();
  ASSERT_GT(reference.size(), 400u);
  std::map<int, std::vector<const ReferenceRow*>> byYear;
  for (const ReferenceRow& r : reference) {
    byYear[static_cast<int>(std::floor((r.utJD - 2451544.5) / 365.2425 + 2000))].push_back(&r);
  }
  double worstMinutes[3] = {};  // conjunctions and oppositions, elongations, stations
  for (const auto& [year, rows] : byYear) {
    SCOPED_TRACE(year);
    YearRequest request;
    request.year = static_cast<std::int16_t>(year);
    const std::vector<Phenomenon> found = YearPhenomena(request, kAllPlanets);
    std::vector<bool> used(found.size(), false);
    for (const ReferenceRow* r : rows) {
      const std::string name = NameOf(r->planet) + " " + r->kind + " " + NameOf(r->other) +
                               " at JD " + std::to_string(r->utJD);
      ASSERT_TRUE(r->planet) << name;
      std::size_t best = found.size();
      for (std::size_t i = 0; i < found.size(); ++i) {
        const Phenomenon& p = found[i];
        if (used[i] || p.body != r->planet || PhenomenonKindName(p.kind) != r->kind ||
            p.otherPlanet != r->other)
          continue;
        if (best == found.size() ||
            std::abs(p.utJD - r->utJD) < std::abs(found[best].utJD - r->utJD))
          best = i;
      }
      ASSERT_NE(best, found.size()) << "missing: " << name;
      used[best] = true;
      const Phenomenon& p = found[best];
      const double minutes = std::abs(p.utJD - r->utJD) * 1440;
      if (minutes > ToleranceMinutes(r->kind)) {
        ASSERT_EQ(ToleranceMinutes(r->kind), 2) << name << ": " << minutes << " min";
        const double arcsec =
            minutes * PartingArcsecPerMinute(*r->planet, r->other.value_or(Body::kSun), r->utJD);
        EXPECT_LE(arcsec, kSlowPartingArcsec) << name << ": " << minutes << " min";
      }
      if (StartsWith(r->kind, "greatest-elongation")) {
        EXPECT_NEAR(p.elongationDeg, r->elongationDeg, 0.01) << name;
      }
      EXPECT_NEAR(p.separationDeg, r->separationDeg, 0.01) << name;
      // Venus or Mercury within a degree of the Sun's centre (phase angle beyond 175
      // degrees) is beyond the observations either set of formulas was fitted to.
      if (!(r->kind == "inferior-conjunction" && std::abs(r->elongationDeg) < 1)) {
        EXPECT_NEAR(p.magnitude, r->engineMagnitude, 0.3) << name;
      }
      const int group = StartsWith(r->kind, "greatest") ? 1 : StartsWith(r->kind, "stat") ? 2 : 0;
      worstMinutes[group] = std::max(worstMinutes[group], minutes);
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_TRUE(used[i]) << "extra: " << PlanetFileName(found[i].body) << " "
                           << PhenomenonKindName(found[i].kind) << " at JD " << found[i].utJD;
    }
  }
  std::printf(
      "largest differences: conjunctions and oppositions %.1f min, greatest "
      "elongations %.1f min, stationary points %.1f min\n",
      worstMinutes[0], worstMinutes[1], worstMinutes[2]);
}

}  // namespace
}  // namespace planetvis

namespace planetvis {
namespace {

TEST(Phenomena, PlanetsAskedTwiceCountOnceTheSunAndTheMoonNotAtAll) {
  YearRequest request;
  request.year = 2024;
  const Planet venus[] = {Planet::kVenus};
  const Body again[] = {Body::kVenus, Body::kMoon, Body::kVenus, Body::kSun};
  const std::vector<Phenomenon> once = YearPhenomena(request, venus);
  const std::vector<Phenomenon> twice = YearPhenomena(request, again);
  ASSERT_EQ(once.size(), twice.size());
  // Venus alone in 2024: its superior conjunction on 4 June, nothing with another planet.
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0].kind, PhenomenonKind::kSuperiorConjunction);
  EXPECT_EQ(once[0].utJD, twice[0].utJD);
  EXPECT_NEAR(once[0].utJD, 2460466.15, 0.01);
}

TEST(Phenomena, YearsOutsideThePreciseRangeAreRefused) {
  YearRequest request;
  const Planet mars[] = {Planet::kMars};
  for (const std::int16_t year : {999, 3001}) {
    request.year = year;
    EXPECT_THROW(YearPhenomena(request, mars), std::invalid_argument) << year;
  }
}

// The planets' places computed on several threads give the same instants and values.
TEST(Phenomena, TheSameOnAnyNumberOfThreads) {
  YearRequest request;
  request.year = 2024;
  const std::vector<Phenomenon> alone = YearPhenomena(request, kAllPlanets, 1);
  ASSERT_GT(alone.size(), 40u);
  for (int threads : {3, 16}) {
    const std::vector<Phenomenon> shared = YearPhenomena(request, kAllPlanets, threads);
    ASSERT_EQ(shared.size(), alone.size()) << threads;
    for (std::size_t i = 0; i < alone.size(); ++i) {
      EXPECT_EQ(shared[i].utJD, alone[i].utJD) << threads << " threads, event " << i;
      EXPECT_EQ(shared[i].elongationDeg, alone[i].elongationDeg);
      EXPECT_EQ(shared[i].magnitude, alone[i].magnitude);
    }
  }
}

// A stretch includes its first instant and stops short of its last: Mercury's superior
// conjunction of 1 January 2027, 17:07 UT, in one of two stretches that meet at it.
TEST(Phenomena, StretchesMeetWithoutOverlap) {
  const Planet mercury[] = {Planet::kMercury};
  const std::vector<Phenomenon> around = FindPhenomena(2461406.5, 2461408.5, mercury);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0].kind, PhenomenonKind::kSuperiorConjunction);
  const double t = around[0].utJD;
  EXPECT_NEAR(t, 2461407.2135, 0.002);
  const double justAfter = t + 1e-4;
  EXPECT_EQ(FindPhenomena(t - 1e-4, t + 1, mercury).size(), 1u);
  EXPECT_EQ(FindPhenomena(justAfter, t + 1, mercury).size(), 0u);
  EXPECT_EQ(FindPhenomena(t - 1, justAfter, mercury).size(), 1u);
  EXPECT_EQ(FindPhenomena(t - 1, t - 1e-4, mercury).size(), 0u);
}

// The Moon's phases of a year computed with the Moon become phenomena of the Moon, named
// as in the events file, at the table's instants: the full Moon of 25 January 2024,
// 17:54 UT.
TEST(Phenomena, MoonPhasesOfTheYearsTable) {
  YearRequest request;
  request.year = 2024;
  request.latitudeDeg = 44.4139;
  request.longitude = Longitude::FromDegrees(26.0961);
  request.zoneHours = 2;
  request.observing.moon = true;
  const YearTable table = ComputePreciseYear(request);
  const std::vector<Phenomenon> phases = MoonPhasePhenomena(table);
  ASSERT_EQ(phases.size(), table.moonPhases.size());
  ASSERT_GE(phases.size(), 48u);
  const std::string_view kNames[] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
  const double kElongations[] = {0, 90, 180, -90};
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const auto quarter = static_cast<std::size_t>(table.moonPhases[i].kind);
    EXPECT_EQ(PhenomenonKindName(phases[i].kind), kNames[quarter]);
    EXPECT_EQ(phases[i].body, Body::kMoon);
    EXPECT_EQ(phases[i].elongationDeg, kElongations[quarter]);
    EXPECT_EQ(phases[i].utJD, table.moonPhases[i].utJD);
    if (i > 0) {
      EXPECT_LT(phases[i - 1].utJD, phases[i].utJD);
    }
  }
  const auto full = std::find_if(phases.begin(), phases.end(), [](const Phenomenon& p) {
    return p.kind == PhenomenonKind::kFullMoon;
  });
  ASSERT_NE(full, phases.end());
  EXPECT_NEAR(full->utJD, 2460335.246, 0.002);
}

}  // namespace
}  // namespace planetvis
