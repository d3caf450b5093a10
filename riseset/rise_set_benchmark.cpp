#include <benchmark/benchmark.h>

#include "riseset/rise_set.h"

namespace planetvis {
namespace {

// Sunrise and sunset of 1993 June 22 at latitude 44.413888, and the twilight limits.
void BM_RiseSetTimes(benchmark::State& state) {
  const BodyKind kind = state.range(0) == 0 ? BodyKind::kSun : BodyKind::kTwilight;
  const Latitude latitude = LatitudeOf(44.413888);
  Real decRise = 23.437965, decSet = 23.438;
  Real raRise = 6.043313, raSet = 6.05;
  for (auto _ : state) {
    benchmark::DoNotOptimize(decRise);
    benchmark::DoNotOptimize(raRise);
    benchmark::DoNotOptimize(RiseSetTimes(kind, latitude, decRise, decSet, raRise, raSet));
  }
}
BENCHMARK(BM_RiseSetTimes)->Arg(0)->Arg(1);

}  // namespace
}  // namespace planetvis
