// The precise year's cost: one year's six events, at a middle latitude and near the pole,
// with the Moon and the transits, and the year together with its CSV text; and a year's
// sky of all seven planets, which an atlas computes once, against a place's year read
// from it.

#include <benchmark/benchmark.h>

#include "precise/precise.h"
#include "table/csv.h"

namespace planetvis {
namespace {

YearRequest Bucharest1993Venus() {
  YearRequest request;
  request.year = 1993;
  request.planet = Planet::kVenus;
  request.latitudeDeg = 44.413888;
  request.longitude = Longitude::FromHours(1.7397541);
  request.zoneHours = 2;
  return request;
}

void BM_PreciseYear(benchmark::State& state) {
  const YearRequest request = Bucharest1993Venus();
  for (auto _ : state) benchmark::DoNotOptimize(ComputePreciseYear(request));
}
BENCHMARK(BM_PreciseYear)->Unit(benchmark::kMillisecond);

// Each planet's year, Mercury to Neptune: their series differ in length, and Mercury's
// places are computed most often.
void BM_PreciseYearOfPlanet(benchmark::State& state) {
  YearRequest request = Bucharest1993Venus();
  request.planet = PlanetOfNumber(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ComputePreciseYear(request));
}
BENCHMARK(BM_PreciseYearOfPlanet)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

// At latitude 70 the altitude grazes its limits on many days, so extremes are searched.
void BM_PreciseYearPolar(benchmark::State& state) {
  YearRequest request = Bucharest1993Venus();
  request.planet = Planet::kJupiter;
  request.latitudeDeg = 70;
  request.longitude = Longitude::FromDegrees(19.0);
  request.zoneHours = 1;
  for (auto _ : state) benchmark::DoNotOptimize(ComputePreciseYear(request));
}
BENCHMARK(BM_PreciseYearPolar)->Unit(benchmark::kMillisecond);

// The same year with the Moon and the planet's transits: meant to stay within twice the
// cost of the year without them.
void BM_PreciseYearWithMoonAndTransit(benchmark::State& state) {
  YearRequest request = Bucharest1993Venus();
  request.observing.moon = true;
  request.observing.transit = true;
  for (auto _ : state) benchmark::DoNotOptimize(ComputePreciseYear(request));
}
BENCHMARK(BM_PreciseYearWithMoonAndTransit)->Unit(benchmark::kMillisecond);

void BM_PreciseSkyOfAllPlanets(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ComputePreciseSky(1993, kAllPlanets, false));
}
BENCHMARK(BM_PreciseSkyOfAllPlanets)->Unit(benchmark::kMillisecond);

void BM_PreciseYearFromSky(benchmark::State& state) {
  const PreciseSky sky = ComputePreciseSky(1993, kAllPlanets, false);
  const YearRequest request = Bucharest1993Venus();
  for (auto _ : state) benchmark::DoNotOptimize(ComputePreciseYear(request, sky));
}
BENCHMARK(BM_PreciseYearFromSky)->Unit(benchmark::kMillisecond);

void BM_PreciseYearWithCsv(benchmark::State& state) {
  const YearRequest request = Bucharest1993Venus();
  for (auto _ : state) benchmark::DoNotOptimize(YearTableCsv(ComputePreciseYear(request)));
}
BENCHMARK(BM_PreciseYearWithCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planetvis
