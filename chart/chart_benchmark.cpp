// The print chart of a computed year as SVG, PDF and PNG at 300 dpi, beside the sweep
// that computes the year; the overview sheet of seven planets and the yearbook's PDF.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "chart/chart_page.h"
#include "chart/test_tables.h"

namespace planetvis {
namespace {

const YearTable& VenusYear() {
  static const YearTable table = chart_test::ComputedYear(1993, 2);
  return table;
}

void BM_SweepYear(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(chart_test::ComputedYear(1993, 2));
}
BENCHMARK(BM_SweepYear)->Unit(benchmark::kMillisecond);

void BM_ChartPage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildChartPage(VenusYear(), ChartOptions{}));
}
BENCHMARK(BM_ChartPage)->Unit(benchmark::kMillisecond);

void BM_ChartSvg(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(RenderChart(VenusYear(), ChartOptions{}, ChartFormat::kSvg));
  }
}
BENCHMARK(BM_ChartSvg)->Unit(benchmark::kMillisecond);

void BM_ChartPdf(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(RenderChart(VenusYear(), ChartOptions{}, ChartFormat::kPdf));
  }
}
BENCHMARK(BM_ChartPdf)->Unit(benchmark::kMillisecond);

void BM_ChartPng300(benchmark::State& state) {
  for (auto _ : state) {
    const std::string png = RenderChart(VenusYear(), ChartOptions{}, ChartFormat::kPng);
    state.counters["bytes"] = static_cast<double>(png.size());
  }
}
BENCHMARK(BM_ChartPng300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest page: drawn in bands, its peak memory (the process's, in MB) stays small.
void BM_ChartPng1200(benchmark::State& state) {
  ChartOptions options;
  options.dotsPerInch = kMaxDotsPerInch;
  for (auto _ : state) {
    const std::string png = RenderChart(VenusYear(), options, ChartFormat::kPng);
    state.counters["bytes"] = static_cast<double>(png.size());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_ChartPng1200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The seven planets of 2024 and forty phenomena spread over the year, for the overview
// and the yearbook.
const std::vector<YearTable>& SevenPlanets() {
  static const std::vector<YearTable> tables = [] {
    std::vector<YearTable> seven;
    for (int planet = 1; planet <= 7; ++planet) {
      seven.push_back(chart_test::ComputedYear(2024, planet));
    }
    return seven;
  }();
  return tables;
}

const std::vector<Phenomenon>& FortyPhenomena() {
  static const std::vector<Phenomenon> phenomena = [] {
    std::vector<Phenomenon> forty;
    for (int i = 0; i < 40; ++i) {
      const auto kind = static_cast<PhenomenonKind>(i % 9);
      forty.push_back({2460310.5 + i * 9.1, *PlanetOfNumber(i % 7 + 1), kind, 20.0 + i, 1.0,
                       i % 9 == 8 ? std::optional<Planet>(Planet::kNeptune) : std::nullopt, 0.4});
    }
    return forty;
  }();
  return phenomena;
}

void BM_OverviewSvg(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        RenderOverview(SevenPlanets(), ChartOptions{}, FortyPhenomena(), ChartFormat::kSvg));
  }
}
BENCHMARK(BM_OverviewSvg)->Unit(benchmark::kMillisecond);

void BM_OverviewPdf(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        RenderOverview(SevenPlanets(), ChartOptions{}, FortyPhenomena(), ChartFormat::kPdf));
  }
}
BENCHMARK(BM_OverviewPdf)->Unit(benchmark::kMillisecond);

// The whole section: the overview, seven charts and the table, one PDF.
void BM_YearbookPdf(benchmark::State& state) {
  for (auto _ : state) {
    const std::string pdf = RenderYearbookPdf(SevenPlanets(), ChartOptions{}, FortyPhenomena());
    state.counters["bytes"] = static_cast<double>(pdf.size());
  }
}
BENCHMARK(BM_YearbookPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planetvis
