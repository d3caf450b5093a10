#include <benchmark/benchmark.h>

#include "phenomena/phenomena.h"

namespace planetvis {
namespace {

// A year's phenomena of the seven planets, their conjunctions with each other included.
void BM_YearOfSevenPlanets(benchmark::State& state) {
  YearRequest request;
  request.year = 2024;
  request.zoneHours = 2;
  for (auto _ : state) benchmark::DoNotOptimize(YearPhenomena(request, kAllPlanets));
}
BENCHMARK(BM_YearOfSevenPlanets)->Unit(benchmark::kMillisecond);

// One planet's year, as a planet chart asks for it.
void BM_YearOfOnePlanet(benchmark::State& state) {
  YearRequest request;
  request.year = 2024;
  const Planet venus[] = {Planet::kVenus};
  for (auto _ : state) benchmark::DoNotOptimize(YearPhenomena(request, venus));
}
BENCHMARK(BM_YearOfOnePlanet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planetvis
