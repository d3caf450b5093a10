// A year through the library's interface, the figure its Python module is measured
// against (api/python/benchmarks/year_benchmark.py computes the same years).

#include <benchmark/benchmark.h>

#include "planetvis/planetvis.h"

namespace {

namespace api = planetvis::api;

api::YearQuery Saturn(api::Method method) {
  api::YearQuery query;
  query.year = 2024;
  query.planet = api::Planet::kSaturn;
  query.place = {40.71, -74.01, 0, "America/New_York"};
  query.method = method;
  return query;
}

void BM_PreciseYear(benchmark::State& state) {
  const api::YearQuery query = Saturn(api::Method::kPrecise);
  for (auto _ : state) benchmark::DoNotOptimize(api::ComputeYear(query));
}
BENCHMARK(BM_PreciseYear)->Unit(benchmark::kMillisecond);

void BM_ClassicYear(benchmark::State& state) {
  const api::YearQuery query = Saturn(api::Method::kClassic);
  for (auto _ : state) benchmark::DoNotOptimize(api::ComputeYear(query));
}
BENCHMARK(BM_ClassicYear)->Unit(benchmark::kMillisecond);

}  // namespace
