#include <benchmark/benchmark.h>

#include <cstdint>

#include "sweep/sweep.h"

namespace planetvis {
namespace {

// One whole year's sweep for Venus at Bucharest. The argument is the year.
void BM_SweepYear(benchmark::State& benchState) {
  YearRequest request;
  request.year = static_cast<std::int16_t>(benchState.range(0));
  request.planet = Planet::kVenus;
  request.latitudeDeg = 44.413888;
  request.longitude = Longitude::FromHours(1.7397541);
  request.zoneHours = 2;
  std::size_t days = 0;
  for (auto _ : benchState) {
    const YearTable table = SweepYear(request);
    benchmark::DoNotOptimize(table.days.data());
    days = table.days.size();
  }
  benchState.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_SweepYear)->Arg(1993)->Arg(32767)->Arg(-4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planetvis
