// The series' cost: one planet's place at one date, a year's states every half day, and
// the Earth's year as the precise year asks for it.

#include <benchmark/benchmark.h>

#include "vsop87/vsop87.h"

namespace planetvis {
namespace {

void BM_Vsop87State(benchmark::State& state) {
  const Planet planet = *PlanetOfNumber(static_cast<int>(state.range(0)));
  double jd = 2460676.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vsop87HeliocentricState(planet, jd));
    jd += 0.37;
  }
}
BENCHMARK(BM_Vsop87State)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

void BM_Vsop87YearOfStates(benchmark::State& state) {
  const Planet planet = *PlanetOfNumber(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vsop87HeliocentricStates(planet, 2460670.5, 0.5, 740));
  }
}
BENCHMARK(BM_Vsop87YearOfStates)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

// The Earth's states every 4 days, as the precise year takes them.
void BM_Vsop87EarthYearOfStates(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vsop87EarthHeliocentricStates(2460666.5, 4, 97));
  }
}
BENCHMARK(BM_Vsop87EarthYearOfStates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planetvis
