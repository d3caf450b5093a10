#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

#include "diagram/diagram.h"
#include "run/annual_sweep.h"

namespace planetvis {
namespace {

// One whole year's sweep for Venus at Bucharest, drawn on a headless screen, the progress
// lines going to /dev/null. The argument is the year.
void BM_AnnualSweep(benchmark::State& benchState) {
  auto graphics = std::make_unique<Graphics>();
  graphics->windowAllowed = false;
  std::int16_t driver = 0, mode = 0;
  InitGraph(*graphics, driver, mode, "bgi");
  Console console;
  console.inFd = -1;
  console.outFd = open("/dev/null", O_WRONLY);

  auto state = std::make_unique<ProgramState>();
  Parameters& p = state->parameters;
  p.year = static_cast<std::int16_t>(benchState.range(0));
  p.planetNumber = 2;
  p.latitude = 44.413888;
  p.longitude = 1.7397541;
  p.zone = 2;
  p.hatchAnswer = 'n';
  p.sunColour = 14;
  p.twilightColour = 11;
  p.planetColour = 12;
  p.frameColour = 15;
  p.marginX = 137;
  p.marginY = 60;

  for (auto _ : benchState) {
    ResetHatchBookkeeping(state->pixels);
    AnnualSweep(*state, *graphics, console);
    benchmark::DoNotOptimize(state->yearTable.data());
  }
  benchState.counters["days"] = static_cast<double>(state->yearTable.size());
  close(console.outFd);
}
BENCHMARK(BM_AnnualSweep)->Arg(1993)->Arg(32767)->Arg(-4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planetvis
