// Carrying out a run's plan: the charts computed and every output written, each told to
// the run's log.

#include <algorithm>
#include <atomic>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#include "io/file_input.h"
#include "io/file_output.h"
#include "outputs/outputs.h"
#include "outputs/run_log.h"
#include "parallel/parallel.h"
#include "table/planets.h"

namespace planetvis {
namespace {

// The largest output read back to compare it with the manifest.
constexpr std::size_t kMaxKeptOutputBytes = std::size_t{1} << 31;

// Writes one output to its file or to standard output, told to `log`; the status it
// leaves.
int WriteOutput(const std::string& path, const Expected<std::string>& output, std::string_view what,
                const ChartJob* job, RunLog& log, FileSync sync) {
  if (!output) {
    log.Say(output.error());
    return 1;
  }
  const Expected<void> written =
      path == "-" ? WriteToStandardOutput(*output) : WriteFileWhole(path, *output, sync);
  if (!written) {
    log.Say(written.error());
    return 1;
  }
  log.Written({what, path, job, *output});
  return 0;
}

// The manifest's entries of the job's outputs when a resumed run keeps them (each listed,
// its file as listed); none when one is not.
std::optional<std::vector<ManifestEntry>> KeptEntries(
    const ChartJob& job, const std::map<std::string, ManifestEntry>& earlier) {
  if (earlier.empty()) return std::nullopt;
  std::vector<ManifestEntry> kept;
  for (const std::string* path : {&job.paths.image, &job.paths.table, &job.paths.chart}) {
    if (path->empty()) continue;
    const auto it = earlier.find(*path);
    if (it == earlier.end()) return std::nullopt;
    const Expected<std::string> bytes =
        ReadFileUpTo(*path, kMaxKeptOutputBytes, "2 GiB", InputKind::kRegularFile);
    if (!bytes || !MatchesEntry(it->second, *bytes)) return std::nullopt;
    kept.push_back(it->second);
  }
  return kept;
}

// Whether the job's outputs are kept from the earlier run; if so, each told to `log`.
bool Keep(const ChartJob& job, const RunPlan& plan, RunLog& log) {
  const std::optional<std::vector<ManifestEntry>> kept = KeptEntries(job, plan.earlier);
  if (!kept) return false;
  for (const ManifestEntry& entry : *kept) log.Kept(entry);
  return true;
}

// Where the runs of consecutive jobs of one place start, and the end of the last.
std::vector<std::size_t> PlaceStarts(const std::vector<ChartJob>& jobs) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (i == 0 || jobs[i].place != jobs[i - 1].place) starts.push_back(i);
  }
  starts.push_back(jobs.size());
  return starts;
}

FileSync SyncOf(const RunPlan& plan) {
  return plan.atlas ? FileSync::kLater : FileSync::kNow;
}

// The charts of `jobs` but those `kept`, in parallel on the available cores (the cores
// left over from one chart each shared by its work).
std::vector<ComputedChart> ComputeChartsBut(const std::vector<ChartJob>& jobs,
                                            const std::vector<bool>& kept) {
  std::vector<ComputedChart> results(jobs.size());
  const int cores = AvailableCores();
  const auto computed = static_cast<int>(std::count(kept.begin(), kept.end(), false));
  const int perChart = std::max(1, cores / std::max(computed, 1));
  ForEachIndex(jobs.size(), cores, [&](std::size_t i) {
    if (!kept[i]) results[i] = ComputeChart(jobs[i], nullptr, perChart);
  });
  return results;
}

// The charts of a run of one place: computed together, the fonts of the pages for print
// looked up meanwhile, then written in the jobs' order; the status it leaves.
int CarryOutOnePlace(const RunPlan& plan, RunLog& log, std::vector<ComputedChart>& charts) {
  std::vector<bool> kept(plan.jobs.size());
  for (std::size_t i = 0; i < plan.jobs.size(); ++i) kept[i] = Keep(plan.jobs[i], plan, log);
  std::vector<std::string> printed = {plan.overviewPath, plan.yearbookPath};
  if (!plan.jobs.empty()) printed.push_back(plan.jobs.front().paths.chart);
  std::erase_if(printed, [](const std::string& path) {
    return ChartFormatOfPath(path).value_or(ChartFormat::kSvg) == ChartFormat::kSvg;
  });
  ForEachIndex(printed.empty() ? 1 : 2, 2, [&](std::size_t i) {
    if (i == 0) charts = ComputeChartsBut(plan.jobs, kept);
    if (i == 1) PrepareChartFile(printed.front());
  });
  int status = 0;
  for (std::size_t i = 0; i < plan.jobs.size(); ++i) {
    if (!kept[i]) status |= WriteOutputs(plan.jobs[i], charts[i].outputs, log, SyncOf(plan));
    log.ChartDone();
  }
  return status;
}

// The charts of many places: a worker a core, each taking the charts of the next place
// (their Sun's times worked out once) and writing each as soon as it is made.
int CarryOutPlaces(const RunPlan& plan, const std::vector<std::size_t>& starts, RunLog& log) {
  PrepareChartFile(plan.jobs.front().paths.chart);
  std::atomic<int> status{0};
  ForEachIndex(starts.size() - 1, AvailableCores(), [&](std::size_t group) {
    SolarMemo solar;
    for (std::size_t i = starts[group]; i < starts[group + 1]; ++i) {
      const ChartJob& job = plan.jobs[i];
      if (!Keep(job, plan, log)) {
        const ComputedChart chart = ComputeChart(job, &solar);
        status |= WriteOutputs(job, chart.outputs, log, SyncOf(plan));
      }
      log.ChartDone();
    }
  });
  return status;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The file systems of the outputs' folders synced, each once; the status it leaves.
int SyncFolders(const std::vector<ChartJob>& jobs, RunLog& log) {
  std::set<std::string> folders;
  int status = 0;
  for (const ChartJob& job : jobs) {
    for (const std::string* path : {&job.paths.image, &job.paths.table, &job.paths.chart}) {
      if (path->empty() || *path == "-" || !folders.insert(FolderOf(*path)).second) continue;
      if (Expected<void> synced = SyncFileSystem(*path); !synced) {
        log.Say(synced.error());
        status = 1;
      }
    }
  }
  return status;
}

// The overview, the yearbook and the events file the plan names; the status it leaves.
int WriteRunFiles(const RunPlan& plan, const std::vector<ComputedChart>& charts, RunLog& log) {
  int status = 0;
  if (!plan.overviewPath.empty() || !plan.yearbookPath.empty()) {
    std::vector<YearTable> tables;
    for (const ComputedChart& chart : charts) tables.push_back(chart.table);
    for (const auto& [path, make, what] :
         {std::tuple{&plan.overviewPath, &MakeOverview, "overview"},
          std::tuple{&plan.yearbookPath, &MakeYearbook, "yearbook"}}) {
      if (path->empty()) continue;
      status |= WriteOutput(*path, make(tables, plan.sheetOptions, *path), what, nullptr, log,
                            FileSync::kNow);
    }
  }
  if (plan.events) {
    status |= WriteOutput(plan.events->path, MakeEvents(*plan.events, plan.events->stampJD),
                          "events", nullptr, log, FileSync::kNow);
  }
  return status;
}

}  // namespace

void LineLog::Say(const std::string& line) {
  const std::lock_guard<std::mutex> lock(mutex_);
  out_ << "planetvis: " << line << '\n';
}

void LineLog::Written(const WrittenOutput& output) {
  if (output.path == "-") return;
  const std::lock_guard<std::mutex> lock(mutex_);
  out_ << "planetvis: " << output.what << " written to " << output.path << '\n';
}

ManifestEntry EntryOf(const WrittenOutput& output) {
  const YearRequest& year = output.job->year;
  return {output.path, output.job->place,   year.planet ? PlanetFileName(*year.planet) : "",
          year.year,   output.bytes.size(), Sha256Hex(output.bytes)};
}

std::vector<ComputedChart> ComputeCharts(const std::vector<ChartJob>& jobs) {
  return ComputeChartsBut(jobs, std::vector<bool>(jobs.size()));
}

int WriteOutputs(const ChartJob& job, const Expected<MadeOutputs>& outputs, RunLog& log,
                 FileSync sync) {
  if (!outputs) {
    log.Say(outputs.error());
    return 1;
  }
  const OutputPaths& paths = job.paths;
  int status = 0;
  for (const auto& [path, output, what] : {std::tuple{&paths.image, &outputs->image, "diagram"},
                                           std::tuple{&paths.table, &outputs->table, "table"},
                                           std::tuple{&paths.chart, &outputs->chart, "chart"}}) {
    if (!path->empty()) status |= WriteOutput(*path, *output, what, &job, log, sync);
  }
  return status;
}

CarriedOut CarryOut(const RunPlan& plan, RunLog& log) {
  if (!plan.methodNote.empty()) log.Say(plan.methodNote);
  CarriedOut done;
  const std::vector<std::size_t> starts = PlaceStarts(plan.jobs);
  done.status = starts.size() > 2 ? CarryOutPlaces(plan, starts, log)
                                  : CarryOutOnePlace(plan, log, done.charts);
  if (plan.atlas) done.status |= SyncFolders(plan.jobs, log);
  done.status |= WriteRunFiles(plan, done.charts, log);
  return done;
}

}  // namespace planetvis
