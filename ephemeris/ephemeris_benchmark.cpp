#include <benchmark/benchmark.h>

#include <cstdint>

#include "ephemeris/planet_elements.h"
#include "ephemeris/planet_position.h"
#include "ephemeris/sun_position.h"

namespace planetvis {
namespace {

// Julian dates stepping through 1993 a little over a day at a time, as the annual sweep does.
void NextDate(double& jd) {
  jd = jd + 1.0007;
  if (jd > 2449353.5) jd = 2448988.5;
}

void BM_SunPosition(benchmark::State& state) {
  double jd = 2448988.5;
  for (auto _ : state) {
    NextDate(jd);
    Real x, y, z, ra, dec;
    SunPosition(jd, x, y, z, ra, dec);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
  }
}
BENCHMARK(BM_SunPosition)->Name("SunPosition");

void BM_PlanetElements(benchmark::State& state) {
  const std::int16_t planet = static_cast<std::int16_t>(state.range(0));
  PlanetTable node, inclination, eccentricity, axis, perihelionArg, meanAnomaly;
  double jd = 2448988.5;
  for (auto _ : state) {
    NextDate(jd);
    PlanetElements(jd, node, inclination, eccentricity, axis, perihelionArg, meanAnomaly, planet);
    benchmark::DoNotOptimize(node);
    benchmark::DoNotOptimize(inclination);
    benchmark::DoNotOptimize(eccentricity);
    benchmark::DoNotOptimize(axis);
    benchmark::DoNotOptimize(perihelionArg);
    benchmark::DoNotOptimize(meanAnomaly);
  }
}
BENCHMARK(BM_PlanetElements)->Name("PlanetElements")->ArgName("planet")->Arg(1)->Arg(7);

// The place at one date from elements and Sun worked out beforehand: 1 Mercury early in
// 1993 (ten Kepler updates), 7 Neptune.
void BM_PlanetPosition(benchmark::State& state) {
  const std::int16_t planet = static_cast<std::int16_t>(state.range(0));
  const double jd = 2448988.5;
  PlanetTable node, inclination, eccentricity, axis, perihelionArg, meanAnomaly;
  PlanetElements(jd, node, inclination, eccentricity, axis, perihelionArg, meanAnomaly, planet);
  Real sunX, sunY, sunZ, sunRa, sunDec;
  SunPosition(jd, sunX, sunY, sunZ, sunRa, sunDec);
  for (auto _ : state) {
    benchmark::DoNotOptimize(meanAnomaly);
    benchmark::DoNotOptimize(sunX);
    Real ra, dec;
    PlanetPosition(axis, eccentricity, perihelionArg, node, inclination, jd, sunX, sunY, sunZ, ra,
                   dec, meanAnomaly, planet);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
  }
}
BENCHMARK(BM_PlanetPosition)->Name("PlanetPosition")->ArgName("planet")->Arg(1)->Arg(7);

}  // namespace
}  // namespace planetvis
