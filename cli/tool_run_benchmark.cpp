// Charts computed in one process: a batch of the seven planets for one place, and the
// seven planets for twenty places; each chart's table, screen and PNG. Compare with
// dev/benchmark-batch, which times the same work as one process per chart.

#include <benchmark/benchmark.h>

#include <vector>

#include "cli/tool_run.h"
#include "outputs/outputs.h"

namespace planetvis {
namespace {

std::vector<ChartJob> Jobs(int places) {
  std::vector<ChartJob> jobs;
  for (int place = 0; place < places; ++place) {
    ChartRequest request;
    request.year = 1993;
    request.planets.assign(kAllPlanets.begin(), kAllPlanets.end());
    // Twenty places from 60 degrees south to 54 north, around the world.
    request.latitudeDeg = -60.0 + 6.0 * place;
    request.longitude = Longitude::FromHours(-11.0 + 1.1 * place);
    request.zoneHours = static_cast<double>(static_cast<int>(-11.0 + 1.1 * place));
    request.outputs.image = "{planet}.png";
    const std::vector<ChartJob> planned = PlanJobs(request, Method::kLowPrecision).value();
    jobs.insert(jobs.end(), planned.begin(), planned.end());
  }
  return jobs;
}

void BM_Charts(benchmark::State& state) {
  const std::vector<ChartJob> jobs = Jobs(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ComputeCharts(jobs));
  state.counters["charts"] = static_cast<double>(jobs.size());
}
BENCHMARK(BM_Charts)
    ->Arg(1)
    ->Arg(20)
    ->ArgName("places")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace planetvis
