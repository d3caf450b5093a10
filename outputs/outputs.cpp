#include "outputs/outputs.h"

#include <exception>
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

}  // namespace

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

ComputedChart ComputeChart(const ChartJob& job, SolarMemo* solar, int threads,
                           const PreciseSky* sky) {
  ComputedChart result;
  try {
    // The phenomena a chart for print marks need only the job: found beside the year.
    std::vector<Phenomenon> phenomena;
    ForEachIndex(job.paths.chart.empty() ? 1 : 2, threads, [&](std::size_t i) {
      if (i == 0) result.table = ComputeYear(job.year, job.method, {}, solar, threads, sky);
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

}  // namespace planetvis
