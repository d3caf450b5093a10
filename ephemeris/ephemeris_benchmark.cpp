#include <benchmark/benchmark.h>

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
    benchmark::DoNotOptimize(SunPosition(jd));
  }
}
BENCHMARK(BM_SunPosition)->Name("SunPosition");

void BM_PlanetElements(benchmark::State& state) {
  const Planet planet = *PlanetOfNumber(static_cast<int>(state.range(0)));
  double jd = 2448988.5;
  for (auto _ : state) {
    NextDate(jd);
    benchmark::DoNotOptimize(PlanetElements(planet, jd));
  }
}
BENCHMARK(BM_PlanetElements)->Name("PlanetElements")->ArgName("planet")->Arg(1)->Arg(7);

// The place at one date from elements and Sun worked out beforehand: 1 Mercury early in
// 1993 (ten Kepler updates), 7 Neptune.
void BM_PlanetPosition(benchmark::State& state) {
  const Planet planet = *PlanetOfNumber(static_cast<int>(state.range(0)));
  const double jd = 2448988.5;
  OrbitalElements elements = PlanetElements(planet, jd);
  SunPlace sun = SunPosition(jd);
  for (auto _ : state) {
    benchmark::DoNotOptimize(elements);
    benchmark::DoNotOptimize(sun);
    benchmark::DoNotOptimize(PlanetPosition(elements, jd, sun));
  }
}
BENCHMARK(BM_PlanetPosition)->Name("PlanetPosition")->ArgName("planet")->Arg(1)->Arg(7);

}  // namespace
}  // namespace planetvis
