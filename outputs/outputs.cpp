#include "outputs/outputs.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "chart/chart.h"
#include "diagram/screen_diagram.h"
#include "io/file_output.h"
#include "parallel/parallel.h"
#include "precise/precise.h"
#include "screen/png_writer.h"
#include "table/csv.h"
#include "table/planets.h"

namespace planetvis {
namespace {

// The chart of `table` for the file `path`, its format from the extension, with the
// phenomena it marks.
Expected<std::string> RenderChartFile(const YearTable& table, const ChartOptions& options,
                                      const std::string& path,
                                      const std::vector<Phenomenon>& phenomena) {
  const std::optional<ChartFormat> format = ChartFormatOfPath(path);
  if (!format)
    return Failure{"cannot write " + path + ": the name ends in none of .svg, .pdf, .png"};
  try {
    return RenderChart(table, options, *format, phenomena);
  } catch (const std::exception& error) {
    return Failure{"cannot write " + path + ": " + error.what()};
  }
}

// Writes one output to its file or to standard output; the status it leaves.
int WriteOutput(const std::string& path, const Expected<std::string>& output, const char* what) {
  if (!output) {
    std::cerr << "planetvis: " << output.error() << '\n';
    return 1;
  }
  const Expected<void> written =
      path == "-" ? WriteToStandardOutput(*output) : WriteFileWhole(path, *output);
  if (!written) {
    std::cerr << "planetvis: " << written.error() << '\n';
    return 1;
  }
  if (path != "-") std::cerr << "planetvis: " << what << " written to " << path << '\n';
  return 0;
}

// When the events file is made, for its DTSTAMP: SOURCE_DATE_EPOCH (seconds since 1970)
// where it is set, so that a file made again has the same bytes; else now. A UT Julian
// date.
double StampJD() {
  double seconds = static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count());
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long given = std::strtoll(epoch, &end, 10);
    if (*end == '\0') seconds = static_cast<double>(given);
  }
  return 2440587.5 + seconds / 86400.0;
}

}  // namespace

int WriteSheets(const std::vector<YearTable>& tables, const RunPlan& plan) {
  int status = 0;
  if (const std::string& path = plan.overviewPath; !path.empty()) {
    status |= WriteOutput(path, MakeOverview(tables, plan.sheetOptions, path), "overview");
  }
  if (const std::string& path = plan.yearbookPath; !path.empty()) {
    status |= WriteOutput(path, MakeYearbook(tables, plan.sheetOptions, path), "yearbook");
  }
  return status;
}

int WriteEvents(const std::string& path, const Expected<std::string>& bytes) {
  return WriteOutput(path, bytes, "events");
}

YearTable ComputeYear(const YearRequest& year, Method method, const MonthDone& monthDone,
                      SolarMemo* solar, int threads) {
  return method == Method::kPrecise ? ComputePreciseYear(year, threads)
                                    : SweepYear(year, monthDone, solar);
}

namespace {

// MakeOutputs with the phenomena the chart marks already found.
MadeOutputs MakeOutputsMarking(const YearTable& table, const std::vector<Phenomenon>& phenomena,
                               const Framebuffer* screen, const OutputPaths& paths,
                               const OutputFormats& formats) {
  MadeOutputs outputs;
  if (!paths.image.empty() && screen != nullptr) {
    Expected<std::string> png = EncodePngBytes(*screen);
    outputs.image =
        png ? std::move(png) : Failure{"cannot write " + paths.image + ": " + png.error()};
  }
  if (!paths.table.empty()) outputs.table = YearTableCsv(table, formats.table);
  if (!paths.chart.empty()) {
    outputs.chart = RenderChartFile(table, WithProgramName(formats.chart), paths.chart, phenomena);
  }
  return outputs;
}

}  // namespace

MadeOutputs MakeOutputs(const YearTable& table, const Framebuffer* screen, const OutputPaths& paths,
                        const OutputFormats& formats) {
  const std::vector<Phenomenon> phenomena =
      paths.chart.empty() ? std::vector<Phenomenon>{} : TablePhenomena(table);
  return MakeOutputsMarking(table, phenomena, screen, paths, formats);
}

void PrepareChartFile(const std::string& path) {
  if (ChartFormatOfPath(path).value_or(ChartFormat::kSvg) == ChartFormat::kSvg) return;
  try {
    PrepareChartFonts();
  } catch (const std::exception&) {
    // RenderChartFile meets the same failure and names the file it could not write.
  }
}

int WriteOutputs(const OutputPaths& paths, const Expected<MadeOutputs>& outputs) {
  if (!outputs) {
    std::cerr << "planetvis: " << outputs.error() << '\n';
    return 1;
  }
  int status = 0;
  if (!paths.image.empty()) status |= WriteOutput(paths.image, outputs->image, "diagram");
  if (!paths.table.empty()) status |= WriteOutput(paths.table, outputs->table, "table");
  if (!paths.chart.empty()) status |= WriteOutput(paths.chart, outputs->chart, "chart");
  return status;
}

ComputedChart ComputeChart(const ChartJob& job, SolarMemo* solar, int threads) {
  ComputedChart result;
  try {
    // The phenomena a chart for print marks need only the job: found beside the year.
    std::vector<Phenomenon> phenomena;
    ForEachIndex(job.paths.chart.empty() ? 1 : 2, threads, [&](std::size_t i) {
      if (i == 0) result.table = ComputeYear(job.year, job.method, {}, solar, threads);
      if (i == 1) phenomena = ChartPhenomena(job.year, job.method, threads);
    });
    std::unique_ptr<Graphics> graphics;
    if (!job.paths.image.empty()) {
      // Each chart draws on a screen of its own (300 kB, so not on the thread's stack).
      graphics = std::make_unique<Graphics>();
      InitGraph(*graphics);
      DrawScreenDiagram(result.table, job.style, *graphics);
    }
    result.outputs = MakeOutputsMarking(
        result.table, phenomena, graphics ? &graphics->frame : nullptr, job.paths, job.formats);
    if (graphics) CloseGraph(*graphics);
  } catch (const std::exception& error) {
    result = {};
    const std::optional<Planet> planet = job.year.planet;
    result.outputs = Failure{"cannot make the chart of " + (planet ? PlanetFileName(*planet) : "") +
                             " " + std::to_string(job.year.year) + ": " + error.what()};
  }
  return result;
}

std::vector<ComputedChart> ComputeCharts(const std::vector<ChartJob>& jobs) {
  // One worker a core, each taking the next chart; every chart's state is its own. A
  // chart that fails is reported with its outputs, and the others go on.
  std::vector<ComputedChart> results(jobs.size());
  const int cores = AvailableCores();
  const int perChart = std::max(1, cores / static_cast<int>(std::max<std::size_t>(jobs.size(), 1)));
  ForEachIndex(jobs.size(), cores,
               [&](std::size_t i) { results[i] = ComputeChart(jobs[i], nullptr, perChart); });
  return results;
}

CarriedOut CarryOut(const RunPlan& plan) {
  if (!plan.methodNote.empty()) std::cerr << "planetvis: " << plan.methodNote << '\n';
  CarriedOut done;
  // The fonts of the charts for print are looked up (once for all) while the years are
  // computed.
  std::vector<std::string> printed = {plan.overviewPath, plan.yearbookPath};
  if (!plan.jobs.empty()) printed.push_back(plan.jobs.front().paths.chart);
  std::erase_if(printed, [](const std::string& path) {
    return ChartFormatOfPath(path).value_or(ChartFormat::kSvg) == ChartFormat::kSvg;
  });
  ForEachIndex(printed.empty() ? 1 : 2, 2, [&](std::size_t i) {
    if (i == 0) done.charts = ComputeCharts(plan.jobs);
    if (i == 1) PrepareChartFile(printed.front());
  });
  for (std::size_t i = 0; i < done.charts.size(); ++i) {
    done.status |= WriteOutputs(plan.jobs[i].paths, done.charts[i].outputs);
  }
  if (!plan.overviewPath.empty() || !plan.yearbookPath.empty()) {
    std::vector<YearTable> tables;
    for (const ComputedChart& chart : done.charts) tables.push_back(chart.table);
    done.status |= WriteSheets(tables, plan);
  }
  if (plan.events) {
    done.status |= WriteEvents(plan.events->path, MakeEvents(*plan.events, StampJD()));
  }
  return done;
}

}  // namespace planetvis
