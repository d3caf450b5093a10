// Carrying out a run's plan: the charts computed and every output written, each told to
// the run's log.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#include "io/file_input.h"
#include "io/file_output.h"
#include "outputs/outputs.h"
#include "outputs/run_log.h"
#include "parallel/parallel.h"
#include "precise/precise.h"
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

// What a resumed run does with a job the manifest may list.
enum class Resumed : std::int8_t {
  kKept,          // every output listed, made with the same options, its file as listed
  kOtherOptions,  // listed, but made with other options (or by an earlier version)
  kChanged,       // listed, but a file is missing or not as listed
  kNotListed,     // made for the first time
};

// The counts of a resumed run, for the line that says what it kept.
struct ResumeCounts {
  std::atomic<std::size_t> each[4] = {};
  void Count(Resumed resumed) { ++each[static_cast<int>(resumed)]; }
  std::size_t Of(Resumed resumed) const { return each[static_cast<int>(resumed)]; }
};

// What a resumed run does with the job's outputs, the manifest's entries in `kept` when
// it keeps them.
Resumed ResumeOf(const ChartJob& job, const std::map<std::string, ManifestEntry>& earlier,
                 std::vector<ManifestEntry>& kept) {
  const std::string options = OptionsDigest(job);
  for (const std::string* path : {&job.paths.image, &job.paths.table, &job.paths.chart}) {
    if (path->empty()) continue;
    const auto it = earlier.find(*path);
    if (it == earlier.end()) return Resumed::kNotListed;
    if (it->second.options != options) return Resumed::kOtherOptions;
    const Expected<std::string> bytes =
        ReadFileUpTo(*path, kMaxKeptOutputBytes, "2 GiB", InputKind::kRegularFile);
    if (!bytes || !MatchesEntry(it->second, *bytes)) return Resumed::kChanged;
    kept.push_back(it->second);
  }
  return Resumed::kKept;
}

// Whether the job's outputs are kept from the earlier run; if so, each told to `log`.
bool Keep(const ChartJob& job, const RunPlan& plan, RunLog& log, ResumeCounts& counts) {
  if (!plan.resume) return false;
  std::vector<ManifestEntry> kept;
  const Resumed resumed = ResumeOf(job, plan.earlier, kept);
  counts.Count(resumed);
  if (resumed != Resumed::kKept) return false;
  for (const ManifestEntry& entry : kept) log.Kept(entry);
  return true;
}

// The line of a resumed run: "--resume: 12 of 14 charts kept as the manifest lists them;
// made again: 2 made with other options".
std::string ResumeLine(const ResumeCounts& counts, std::size_t charts) {
  std::string line = "--resume: " + std::to_string(counts.Of(Resumed::kKept)) + " of " +
                     std::to_string(charts) + " charts kept as the manifest lists them";
  std::string again;
  for (const auto& [resumed, why] : {std::pair{Resumed::kOtherOptions, " made with other options"},
                                     std::pair{Resumed::kChanged, " changed or missing"},
                                     std::pair{Resumed::kNotListed, " not listed"}}) {
    if (counts.Of(resumed) == 0) continue;
    again += (again.empty() ? "" : ", ") + std::to_string(counts.Of(resumed)) + why;
  }
  return again.empty() ? line : line + "; made again: " + again;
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
// The sky every precise chart of the run shares: the year's places of the Sun, of the
// planets asked and of the Moon when it is asked, computed once on all the cores; none
// when fewer than two charts are precise or the year is not the precise method's (each
// chart then says so itself).
std::optional<PreciseSky> SharedSky(const std::vector<ChartJob>& jobs,
                                    const std::vector<bool>& kept) {
  std::vector<Planet> planets;
  bool moon = false;
  std::size_t precise = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const YearRequest& year = jobs[i].year;
    if (kept[i] || jobs[i].method != Method::kPrecise || year.year != jobs.front().year.year) {
      continue;
    }
    ++precise;
    moon = moon || year.observing.moon;
    if (year.planet && std::find(planets.begin(), planets.end(), *year.planet) == planets.end()) {
      planets.push_back(*year.planet);
    }
  }
  if (precise < 2 || !PreciseYearSupported(jobs.front().year.year)) return std::nullopt;
  return ComputePreciseSky(jobs.front().year.year, planets, moon, AvailableCores());
}

// The shared sky a job computes from, when it is precise and of the sky's year; else null.
const PreciseSky* SkyOf(const ChartJob& job, const std::optional<PreciseSky>& sky) {
  return sky && job.method == Method::kPrecise && job.year.year == sky->year ? &*sky : nullptr;
}

std::vector<ComputedChart> ComputeChartsBut(const std::vector<ChartJob>& jobs,
                                            const std::vector<bool>& kept) {
  std::vector<ComputedChart> results(jobs.size());
  const int cores = AvailableCores();
  const auto computed = static_cast<int>(std::count(kept.begin(), kept.end(), false));
  const int perChart = std::max(1, cores / std::max(computed, 1));
  const std::optional<PreciseSky> sky = SharedSky(jobs, kept);
  ForEachIndex(jobs.size(), cores, [&](std::size_t i) {
    if (!kept[i]) results[i] = ComputeChart(jobs[i], nullptr, perChart, SkyOf(jobs[i], sky));
  });
  return results;
}

// The charts of a run of one place: computed together, the fonts of the pages for print
// looked up meanwhile, then written in the jobs' order; the status it leaves.
int CarryOutOnePlace(const RunPlan& plan, RunLog& log, std::vector<ComputedChart>& charts,
                     ResumeCounts& counts) {
  std::vector<bool> kept(plan.jobs.size());
  for (std::size_t i = 0; i < plan.jobs.size(); ++i) {
    kept[i] = Keep(plan.jobs[i], plan, log, counts);
  }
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
int CarryOutPlaces(const RunPlan& plan, const std::vector<std::size_t>& starts, RunLog& log,
                   ResumeCounts& counts) {
  PrepareChartFile(plan.jobs.front().paths.chart);
  const std::optional<PreciseSky> sky = SharedSky(plan.jobs, std::vector<bool>(plan.jobs.size()));
  std::atomic<int> status{0};
  ForEachIndex(starts.size() - 1, AvailableCores(), [&](std::size_t group) {
    SolarMemo solar;
    for (std::size_t i = starts[group]; i < starts[group + 1]; ++i) {
      const ChartJob& job = plan.jobs[i];
      if (!Keep(job, plan, log, counts)) {
        const ComputedChart chart = ComputeChart(job, &solar, 1, SkyOf(job, sky));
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
    status |=
        WriteOutput(plan.events->path,
                    MakeEvents(*plan.events, plan.sheetOptions.placeName, plan.events->stampJD),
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
  return {output.path,
          output.job->place,
          year.planet ? PlanetFileName(*year.planet) : "",
          year.year,
          output.bytes.size(),
          Sha256Hex(output.bytes),
          OptionsDigest(*output.job)};
}

std::string OptionsText(const ChartJob& job) {
  const YearRequest& year = job.year;
  const ObservingRequest& observing = year.observing;
  const ChartOptions& chart = job.formats.chart;
  const ScreenStyle& style = job.style;
  char text[512];
  std::snprintf(text, sizeof text,
                "planetvis %s; year %d; planet %s; latitude %.17g; longitude %.17g %s; zone %.17g; "
                "method %d; minimum altitude %.17g; twilight %d; moon %d; transit %d; table %d; "
                "page %d %d; dpi %d; language %d; theme %d; screen %d %d %d %d %d %d %d %d",
                PLANETVIS_VERSION, year.year,
                year.planet ? PlanetFileName(*year.planet).c_str() : "none", year.latitudeDeg,
                year.longitude.value, year.longitude.unit == Longitude::Unit::kHours ? "h" : "deg",
                year.zoneHours, static_cast<int>(job.method),
                observing.minAltitudeDeg.value_or(-999), static_cast<int>(observing.twilight),
                observing.moon, observing.transit, static_cast<int>(job.formats.table),
                static_cast<int>(chart.page), static_cast<int>(chart.orientation),
                chart.dotsPerInch, static_cast<int>(chart.language), static_cast<int>(chart.theme),
                style.marginX, style.marginY, style.frameColour, style.sunColour,
                style.twilightColour, style.planetColour, style.hatching, style.hatchColour);
  // The names last, whole: the zone's, the title's place and the caption's program.
  return std::string(text) + "; time zone " + year.timeZoneName + "; place name " +
         chart.placeName + "; caption " + chart.programNameAndVersion + "; made " +
         (chart.pdfCreationTime ? std::to_string(*chart.pdfCreationTime) : "now");
}

std::string OptionsDigest(const ChartJob& job) {
  return Sha256Hex(OptionsText(job)).substr(0, 16);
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
  ResumeCounts counts;
  done.status = starts.size() > 2 ? CarryOutPlaces(plan, starts, log, counts)
                                  : CarryOutOnePlace(plan, log, done.charts, counts);
  if (plan.resume) log.Say(ResumeLine(counts, plan.jobs.size()));
  if (plan.atlas) done.status |= SyncFolders(plan.jobs, log);
  done.status |= WriteRunFiles(plan, done.charts, log);
  return done;
}

}  // namespace planetvis
