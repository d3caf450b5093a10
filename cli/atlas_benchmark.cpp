// The atlas measured as its users run it, whole processes side by side: 7 planets x 1000
// places (tables and screens) in one process against one process a place under xargs
// on every core; a single table; a print chart at 300 dpi; the largest chart's peak
// memory. Each "...Baseline" runs the program named by PLANETVIS_BASELINE (an older
// build, for the ratios) and is skipped without it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "parallel/parallel.h"

namespace planetvis {
namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "planetvis-atlas-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    // 1000 places around the world from 60 degrees south to 60 north, each with its zone.
    std::ofstream places(pattern + "/places.csv");
    std::ofstream arguments(pattern + "/arguments.txt");
    places << "name,latitude,longitude,timezone\n";
    for (int i = 0; i < 1000; ++i) {
      const double latitude = -60.0 + 0.12 * i;
      const double longitude = -179.0 + (i * 37 % 358);
      const int zone = static_cast<int>(longitude / 15);
      places << 'P' << i << ',' << latitude << ',' << longitude << ',' << zone << '\n';
      arguments << "--year 2024 --planet all --latitude " << latitude << " --longitude "
                << longitude << " --zone " << zone << " --output out/P" << i
                << "-{planet}.png --table out/P" << i << "-{planet}.csv\n";
    }
    return pattern;
  }();
  return folder;
}

// Runs a command line of sh in the folder; its peak memory (the largest of its
// processes), kB.
long Run(const std::string& command, benchmark::State& state) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(Folder().c_str()) != 0) _exit(127);
    execl("/bin/sh", "sh", "-c", (command + " >/dev/null 2>&1").c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError(command.c_str());
  return usage.ru_maxrss;
}

std::string Program(bool baseline) {
  if (!baseline) return PLANETVIS_EXE;
  const char* older = std::getenv("PLANETVIS_BASELINE");
  return older != nullptr ? older : "";
}

void FreshOutputs() {
  std::filesystem::remove_all(Folder() + "/out");
  std::filesystem::create_directory(Folder() + "/out");
}

void BM_AtlasOneProcess(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshOutputs();
    state.ResumeTiming();
    Run(Program(false) +
            " --method classic --places places.csv --year 2024 --planet all --output "
            "'out/{place}-{planet}.png'"
            " --table 'out/{place}-{planet}.csv'",
        state);
  }
}
BENCHMARK(BM_AtlasOneProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void ProcessPerPlace(benchmark::State& state, bool baseline) {
  const std::string program = Program(baseline);
  if (program.empty()) return state.SkipWithError("PLANETVIS_BASELINE is not set");
  for (auto _ : state) {
    state.PauseTiming();
    FreshOutputs();
    state.ResumeTiming();
    // The older program knows the classic method alone.
    Run("xargs -P " + std::to_string(AvailableCores()) + " -L 1 " + program +
            (baseline ? "" : " --method classic") + " < arguments.txt",
        state);
  }
}
void BM_AtlasProcessPerPlace(benchmark::State& state) {
  ProcessPerPlace(state, false);
}
void BM_AtlasProcessPerPlaceBaseline(benchmark::State& state) {
  ProcessPerPlace(state, true);
}
BENCHMARK(BM_AtlasProcessPerPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AtlasProcessPerPlaceBaseline)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// One planet, one place, its table alone.
void SingleTable(benchmark::State& state, bool baseline) {
  const std::string program = Program(baseline);
  if (program.empty()) return state.SkipWithError("PLANETVIS_BASELINE is not set");
  for (auto _ : state) {
    Run(program +
            " --year 1993 --planet venus --latitude 44.4139N --longitude 26.0963E"
            " --zone 2 --table venus.csv",
        state);
  }
}
void BM_SingleTable(benchmark::State& state) {
  SingleTable(state, false);
}
void BM_SingleTableBaseline(benchmark::State& state) {
  SingleTable(state, true);
}
BENCHMARK(BM_SingleTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SingleTableBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The print chart as PNG, A4 at `dpi`; the process's peak memory as a counter, MB.
void ChartPng(benchmark::State& state, bool baseline) {
  const std::string program = Program(baseline);
  if (program.empty()) return state.SkipWithError("PLANETVIS_BASELINE is not set");
  long peakKb = 0;
  for (auto _ : state) {
    peakKb = Run(program +
                     " --year 1993 --planet venus --latitude 44.4139N --longitude 26.0963E"
                     " --zone 2 --chart venus.png --dpi " +
                     std::to_string(state.range(0)),
                 state);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
}
void BM_ChartPng(benchmark::State& state) {
  ChartPng(state, false);
}
void BM_ChartPngBaseline(benchmark::State& state) {
  ChartPng(state, true);
}
BENCHMARK(BM_ChartPng)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartPngBaseline)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planetvis
