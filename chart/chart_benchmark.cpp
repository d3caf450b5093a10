// The print chart of a year as SVG, PDF and PNG at 300 dpi.

#include <benchmark/benchmark.h>

#include "chart/chart.h"
#include "chart/test_tables.h"

namespace planetvis {
namespace {

const YearTable& VenusYear() {
  static const YearTable table = chart_test::SmoothYear(2, 10, -0.03);
  return table;
}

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
    benchmark::DoNotOptimize(RenderChart(VenusYear(), ChartOptions{}, ChartFormat::kPng));
  }
}
BENCHMARK(BM_ChartPng300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planetvis
