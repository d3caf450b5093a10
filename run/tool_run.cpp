/*
 * Turns command-line options into finished charts without the dialogue. RunWithOptions has
 * PlanCharts make one job per planet, checks features, zone and folders, lets ComputeCharts work
 * out every job in memory on several threads, and then writes the results one after another on the
 * calling thread. An empty path in a job means that output is not wanted, and "-" means standard
 * output. Errors travel as strings in the plan or in a job's result, and RunWithOptions turns them
 * into messages and the exit status.
 */
#include "run/tool_run.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <iostream>
#include <memory>
#include <thread>
#include <tuple>

#include "platform/console.h"
#include "platform/file_output.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "platform/time_zone.h"
#include "precise/precise.h"
#include "run/optional_features.h"
#include "run/screen_window.h"
#include "sweep/sweep.h"
#include "table/csv.h"

namespace planetvis {
namespace {

// The screen's colours when the options name none: those of the README's example with
// hatching; without it, the dialogue's colours of a chart whose hatching answer was
// neither yes nor no.
constexpr std::int16_t kHatchColour = 14;
constexpr std::int16_t kHatchFrameColour = 15;
constexpr std::int16_t kHatchTwilightColour = 11;
constexpr std::int16_t kFrameColour = 15;
constexpr std::int16_t kSunColour = 14;
constexpr std::int16_t kTwilightColour = 11;
constexpr std::int16_t kPlanetColour = 12;
constexpr std::int16_t kMarginX = 137;
constexpr std::int16_t kMarginY = 60;

// Used when no image, table, chart or window is asked for. It contains {planet}, so it also passes
// AssignPaths when there are several planets.
constexpr const char* kDefaultImagePattern = "{planet}-{year}.png";

// Only {planet} counts: the jobs of one run share their year, so {year} alone would give them all
// the same name.
bool HasPlanetField(const std::string& pattern) {
  return pattern.find("{planet}") != std::string::npos;
}

// The output paths of every job from one pattern, or the reason they cannot be.
std::string AssignPaths(const std::string& option, const std::string& pattern,
                        std::vector<ChartJob>& jobs, std::string ChartJob::*path) {
  // The jobs' paths stay empty, which later steps read as "not wanted".
  if (pattern.empty()) return {};
  if (jobs.size() > 1 && pattern == "-") {
    return option + " -: several planets cannot share standard output";
  }
  if (jobs.size() > 1 && !HasPlanetField(pattern)) {
    return option + " " + pattern + ": several planets need {planet} in the file name";
  }
  for (ChartJob& job : jobs) {
    job.*path = pattern == "-" ? pattern
                               : ExpandPattern(pattern, job.request.planetNumber, job.request.year);
  }
  return {};
}

std::string PlanetTitle(int planetNumber) {
  std::string name = PlanetFileName(planetNumber);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// Runs on a worker thread, so it reads only its arguments and reports through the result instead
// of printing. On an error it returns at once, and RunWithOptions then writes none of this job's
// outputs, even those already made.
ChartOutputs ComputeJob(const ChartJob& job, const ToolOptions& options) {
  ChartOutputs result;
  YearTable& table = result.table;
  if (options.precise) {
    std::optional<YearTable> precise = PreciseYearTable(job.request);
    if (!precise) {
      result.error = "--precise is not available in this build";
      return result;
    }
    table = std::move(*precise);
  } else {
    table = SweepYear(job.request);
  }
  if (!job.imagePath.empty()) {
    // Each chart draws on a screen of its own (300 kB, so not on the thread's stack).
    auto graphics = std::make_unique<Graphics>();
    // No display is passed, so the drawing stays in the frame in memory, from which the PNG is
    // encoded.
    InitGraph(*graphics);
    DrawScreenDiagram(table, job.style, *graphics);
    PngBytes png = EncodePngBytes(graphics->frame);
    CloseGraph(*graphics);
    if (!png.error.empty()) {
      result.error = "cannot write " + job.imagePath + ": " + png.error;
      return result;
    }
    result.png = std::move(png.bytes);
  }
  if (!job.tablePath.empty()) result.csv = YearTableCsv(table, options.tableFormat);
  if (!job.chartPath.empty()) {
    ChartBytes chart = RenderChartFile(table, options.chart, job.chartPath);
    if (!chart.error.empty()) {
      result.error = chart.error;
      return result;
    }
    result.chart = std::move(chart.bytes);
  }
  return result;
}

// Writes one output; false (after its message) when it could not be written.
bool WriteOutput(const std::string& path, const std::string& bytes, const char* what) {
  const std::string failure =
      path == "-" ? WriteToStandardOutput(bytes) : WriteFileWhole(path, bytes);
  if (!failure.empty()) {
    std::cerr << "planetvis: " << failure << '\n';
    return false;
  }
  // Messages go to stderr, which keeps standard output free for the data when another output uses
  // "-".
  if (path != "-") std::cerr << "planetvis: " << what << " written to " << path << '\n';
  return true;
}

// Shows a finished chart in the window until Enter, Esc, q or the window's close.
void ShowInWindow(const ChartJob& job, const YearTable& table) {
  auto graphics = std::make_unique<Graphics>();
  // Neither an empty path nor "-" names a file, so a fixed name stands in for them.
  graphics->savePath =
      job.imagePath.empty() || job.imagePath == "-" ? "planetvis.png" : job.imagePath;
  InitGraph(*graphics, OpenScreenWindow("planetvis: " + PlanetTitle(job.request.planetNumber) +
                                        " " + std::to_string(job.request.year)));
  // A missing window is reported but does not change the exit status; the outputs have been
  // written by then.
  if (graphics->display == nullptr) {
    std::cerr << "planetvis: no window: no display is available\n";
    CloseGraph(*graphics);
    return;
  }
  DrawScreenDiagram(table, job.style, *graphics);
  Console console;
  WaitForEnter(console, *graphics);
  CloseGraph(*graphics);
}

}  // namespace

// Result i belongs to job i, whichever worker computed it and in whatever order they finish.
std::vector<ChartOutputs> ComputeCharts(const std::vector<ChartJob>& jobs,
                                        const ToolOptions& options) {
  // One worker a core, each taking the next chart; every chart's state is its own.
  std::vector<ChartOutputs> results(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // next++ hands out each index once. With 3 jobs and 2 workers, 0, 1 and 2 go to whoever asks
    // first; each worker then draws a number past the end (3 or 4) and stops.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      // No lock is needed: the vector already has its full size, and each worker writes only the
      // elements whose index it drew.
      results[i] = ComputeJob(jobs[i], options);
    }
  };
  // hardware_concurrency may return 0, hence the lower bound of 1. Three jobs on eight cores get 3
  // workers; a single job runs on the calling thread.
  const std::size_t workers =
      std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
  if (workers <= 1) {
    work();
  } else {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    // The workers hold references to results and next, so all must end before this function
    // returns.
    for (std::thread& thread : threads) thread.join();
  }
  return results;
}

// Decides everything that follows from the options alone, without touching files. When error is
// set, jobs is empty.
RunPlan PlanCharts(const ToolOptions& options) {
  RunPlan plan;
  const ParameterOptions& p = options.parameters;
  // Must come first: year, latitude and longitude are dereferenced further down without another
  // test.
  if (const std::string missing = MissingParameterOptions(p); !missing.empty()) {
    plan.error = "missing options: " + missing;
    return plan;
  }
  ScreenStyle style;
  style.hatching = p.hatching.value_or(true);
  style.marginX = p.marginX.value_or(kMarginX);
  style.marginY = p.marginY.value_or(kMarginY);
  if (style.hatching) {
    const std::vector<std::int16_t> colours =
        p.colours.empty() ? std::vector<std::int16_t>{kHatchFrameColour, kHatchTwilightColour}
                          : p.colours;
    if (colours.size() != 2) {
      plan.error =
          "--colours: with hatching give FRAME,TWILIGHT (the Sun and the planet take the "
          "frame's colour); without it (--no-hatch) FRAME,SUN,TWILIGHT,PLANET";
      return plan;
    }
    style.hatchColour = p.hatchColour.value_or(kHatchColour);
    // With colours 15,11 the frame, Sun and planet get 15 and the twilight 11.
    style.frameColour = style.sunColour = style.planetColour = colours[0];
    style.twilightColour = colours[1];
  } else {
    const std::vector<std::int16_t> colours =
        p.colours.empty()
            ? std::vector<std::int16_t>{kFrameColour, kSunColour, kTwilightColour, kPlanetColour}
            : p.colours;
    if (colours.size() != 4) {
      plan.error = "--colours: without hatching give FRAME,SUN,TWILIGHT,PLANET";
      return plan;
    }
    style.frameColour = colours[0];
    style.sunColour = colours[1];
    style.twilightColour = colours[2];
    style.planetColour = colours[3];
  }
  if (options.precise && !PreciseYearSupported(*p.year)) {
    plan.error = "--precise: the year " + std::to_string(*p.year) + " is outside " +
                 std::to_string(kPreciseFirstYear) + " to " + std::to_string(kPreciseLastYear);
    return plan;
  }
  if (options.window && p.planets.size() > 1) {
    plan.error = "--window shows one chart: give one planet";
    return plan;
  }
  // AssignPaths sees one option at a time, so a clash between two options has to be caught here.
  if (options.outputPattern == "-" && options.tablePattern == "-") {
    plan.error = "--output - and --table - cannot both use standard output";
    return plan;
  }

  for (const std::int16_t planet : p.planets) {
    ChartJob job;
    job.request.year = *p.year;
    job.request.planetNumber = planet;
    job.request.latitudeDeg = *p.latitudeDeg;
    job.request.longitudeHours = *p.longitudeHours;
    job.request.zoneHours = p.zoneHours.value_or(0);
    job.request.timeZoneName = p.timeZoneName.value_or("");
    job.style = style;
    plan.jobs.push_back(job);
  }
  std::string imagePattern = options.outputPattern;
  if (imagePattern.empty() && options.tablePattern.empty() && options.chartPattern.empty() &&
      !options.window) {
    imagePattern = kDefaultImagePattern;
  }
  // The member pointer tells AssignPaths which path to fill, so one loop serves all three outputs.
  for (const auto& [option, pattern, path] :
       {std::tuple{"--output", imagePattern, &ChartJob::imagePath},
        std::tuple{"--table", options.tablePattern, &ChartJob::tablePath},
        std::tuple{"--chart", options.chartPattern, &ChartJob::chartPath}}) {
    if (std::string error = AssignPaths(option, pattern, plan.jobs, path); !error.empty()) {
      plan.error = std::move(error);
      // Earlier options may already have filled their paths; clearing keeps a half-assigned plan
      // from being used.
      plan.jobs.clear();
      return plan;
    }
  }
  return plan;
}

// Returns 2 when the request is refused before any chart is computed, 1 when a chart or an output
// failed, and 0 otherwise.
int RunWithOptions(const ToolOptions& options) {
  RunPlan plan = PlanCharts(options);
  if (!plan.error.empty()) {
    std::cerr << "planetvis: " << plan.error << '\n';
    return 2;
  }
  // Everything that can be checked before the work: the features, the zone, the folders.
  if (options.precise && !PreciseAvailable()) {
    std::cerr << "planetvis: --precise is not available in this build\n";
    return 2;
  }
  if (!options.chartPattern.empty()) {
    if (const std::string problem = CheckChartPath(options.chartPattern); !problem.empty()) {
      std::cerr << "planetvis: " << problem << '\n';
      return 2;
    }
  }
  if (const auto& name = options.parameters.timeZoneName; name) {
    // Looked up once, since all jobs share the zone and the year. The year is present because
    // PlanCharts has succeeded.
    const DayOffsets offsets = OffsetsAtLocalNoon(*name, *options.parameters.year);
    if (!offsets.error.empty()) {
      std::cerr << "planetvis: --timezone: " << offsets.error << '\n';
      return 2;
    }
    for (ChartJob& job : plan.jobs) job.request.dayZoneHours = offsets.zoneHours;
  }
  // The paths are already expanded here, so a folder with {planet} in its name is checked for each
  // planet.
  for (const ChartJob& job : plan.jobs) {
    for (const std::string* path : {&job.imagePath, &job.tablePath, &job.chartPath}) {
      if (path->empty() || *path == "-") continue;
      if (const std::string failure = CheckOutputFolder(*path); !failure.empty()) {
        std::cerr << "planetvis: " << failure << '\n';
        return 2;
      }
    }
  }

  const std::vector<ChartOutputs> results = ComputeCharts(plan.jobs, options);

  int status = 0;
  for (std::size_t i = 0; i < plan.jobs.size(); ++i) {
    const ChartJob& job = plan.jobs[i];
    const ChartOutputs& result = results[i];
    // A failed chart is skipped but the others are still written; the status stays 1 whatever
    // follows.
    if (!result.error.empty()) {
      std::cerr << "planetvis: " << result.error << '\n';
      status = 1;
      continue;
    }
    if (!job.imagePath.empty() && !WriteOutput(job.imagePath, result.png, "diagram")) status = 1;
    if (!job.tablePath.empty() && !WriteOutput(job.tablePath, result.csv, "table")) status = 1;
    if (!job.chartPath.empty() && !WriteOutput(job.chartPath, result.chart, "chart")) status = 1;
  }
  // The window opens only after everything has been written without error. PlanCharts refuses
  // --window with several planets, so the front job is the one to show.
  if (status == 0 && options.window) ShowInWindow(plan.jobs.front(), results.front().table);
  return status;
}

}  // namespace planetvis
