#include "plan/plan.h"

#include <sys/stat.h>

#include <map>
#include <set>
#include <utility>

#include "io/console.h"
#include "io/file_input.h"
#include "io/file_output.h"
#include "io/text.h"
#include "places/places.h"
#include "request/file_names.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

// The longest file name a file system takes, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

// The largest places file read.
constexpr std::size_t kMaxPlacesFileBytes = std::size_t{256} << 20;

// The wall-clock days of the named zones the places use, each read once for the year.
class ZoneDays {
 public:
  explicit ZoneDays(int year) : year_(year) {}
  const Expected<WallDays>& Of(const std::string& zone) {
    auto it = days_.find(zone);
    if (it == days_.end()) {
      Expected<std::vector<WallDay>> read = WallDaysOfYear(zone, year_);
      it = days_
               .emplace(zone, read ? Expected<WallDays>(WallDays(std::move(*read)))
                                   : Expected<WallDays>(read.failure()))
               .first;
    }
    return it->second;
  }

 private:
  int year_;
  std::map<std::string, Expected<WallDays>> days_;
};

// Whether the request asks for no chart's file, no yearbook and no window.
bool AsksNoChart(const ChartRequest& request) {
  const OutputPaths& outputs = request.outputs;
  return outputs.image.empty() && outputs.table.empty() && outputs.chart.empty() &&
         request.yearbook.empty() && !request.window;
}

// The request with the screen's PNG as its output when it asks for nothing else.
ChartRequest WithDefaultOutputs(const ChartRequest& request) {
  ChartRequest asked = request;
  if (AsksNoChart(asked) && asked.events.empty()) {
    asked.outputs.image =
        asked.placesFile.empty() ? "{planet}-{year}.png" : "{place}-{planet}-{year}.png";
  }
  return asked;
}

// What a run of many places cannot be asked for.
Expected<void> CheckAtlasRequest(const ChartRequest& request) {
  if (request.window) {
    return Failure{"--window shows one chart: not with --places, --shard or --manifest"};
  }
  if (!request.events.empty()) {
    return Failure{"--events is a file of one place: not with --places, --shard or --manifest"};
  }
  if (DrawsSheets(request)) {
    return Failure{
        "--sheet overview and --yearbook are pages of one place: not with --places, --shard or "
        "--manifest"};
  }
  if (request.resume && request.manifestPath.empty()) return Failure{"--resume needs --manifest"};
  if (request.resume && request.manifestPath == "-") {
    return Failure{"--resume reads the manifest back: give --manifest a file, not -"};
  }
  return {};
}

// The request of one place of the file: its coordinates and its zone (else the command
// line's).
ChartRequest PlaceRequest(const ChartRequest& request, const Place& place) {
  ChartRequest placed = request;
  placed.placesFile.clear();
  placed.placeName = place.name;
  placed.placeNames.clear();
  placed.latitudeDeg = place.latitudeDeg;
  placed.longitude = Longitude::FromDegrees(place.longitudeDeg);
  if (place.zoneHours) {
    placed.zoneHours = place.zoneHours;
    placed.timeZoneName.reset();
  } else if (!place.timeZoneName.empty()) {
    placed.timeZoneName = place.timeZoneName;
    placed.zoneHours.reset();
  }
  return placed;
}

// The places of the run, each as a request of its own: those of the places file (the
// lines left out in `skipped`), else the command line's one place.
Expected<std::vector<ChartRequest>> PlaceRequests(const ChartRequest& request, ZoneDays& zones,
                                                  std::vector<std::string>& skipped) {
  if (request.placesFile.empty()) return std::vector<ChartRequest>{request};
  const Expected<std::string> text =
      ReadFileUpTo(request.placesFile, kMaxPlacesFileBytes, "256 MiB, no places file");
  if (!text) return Failure{"--places: " + text.error()};
  PlacesContext context;
  context.fileName = request.placesFile;
  context.zoneKnown = [&zones](const std::string& zone) { return bool(zones.Of(zone)); };
  context.defaultZone = request.zoneHours || request.timeZoneName;
  PlacesList list = ReadPlaces(*text, context);
  skipped = std::move(list.errors);
  if (list.places.empty()) return Failure{"--places " + request.placesFile + ": no places"};
  std::vector<ChartRequest> placed;
  placed.reserve(list.places.size());
  for (const Place& place : list.places) placed.push_back(PlaceRequest(request, place));
  return placed;
}

// The share of the places this run charts: all, or --shard's "K/N".
Expected<Shard> ShardOf(const ChartRequest& request) {
  if (request.shard.empty()) return Shard{};
  if (const std::optional<Shard> shard = ParseShard(request.shard)) return *shard;
  return Failure{"--shard " + request.shard + ": give K/N, the K-th of N parts"};
}

// Several places need {place} in every output's name.
Expected<void> CheckPlaceFields(const OutputPaths& outputs, std::size_t placeCount) {
  if (placeCount < 2) return {};
  for (const auto& [option, pattern] :
       {std::pair{"--output", &outputs.image}, std::pair{"--table", &outputs.table},
        std::pair{"--chart", &outputs.chart}}) {
    if (!pattern->empty() && !HasPlaceField(*pattern)) {
      return Failure{std::string(option) + " " + *pattern +
                     ": several places need {place} in the file name"};
    }
  }
  return {};
}

// The jobs of `places` in `range` by `method`, each named zone's days read once.
Expected<std::vector<ChartJob>> PlacesJobs(const std::vector<ChartRequest>& places,
                                           IndexRange range, Method method, ZoneDays& zones) {
  static const WallDays kFixedZone;
  std::vector<ChartJob> jobs;
  for (std::size_t i = range.first; i < range.last; ++i) {
    const ChartRequest& placed = places[i];
    const WallDays* days = &kFixedZone;
    if (placed.timeZoneName) {
      const Expected<WallDays>& read = zones.Of(*placed.timeZoneName);
      if (!read) return Failure{"--timezone: " + read.error()};
      days = &*read;
    }
    Expected<std::vector<ChartJob>> planned = PlanJobs(placed, method, *days);
    if (!planned) return Failure{planned.error()};
    for (ChartJob& job : *planned) jobs.push_back(std::move(job));
  }
  return jobs;
}

// Why the file name of `path`, an output, cannot be written or listed: a control
// character or a part longer than a file system takes.
Expected<void> CheckFileName(const char* option, const std::string& path) {
  if (const std::string fault = NameFault(path); !fault.empty()) {
    return Failure{std::string(option) + " " + ShownValue(path) + ": the name holds " + fault};
  }
  const std::size_t slash = path.rfind('/');
  const std::size_t length = path.size() - (slash == std::string::npos ? 0 : slash + 1);
  if (length > kMaxFileNameBytes) {
    return Failure{std::string(option) + " " + ShownValue(path) + ": a file name of " +
                   std::to_string(length) + " bytes, more than " +
                   std::to_string(kMaxFileNameBytes)};
  }
  return {};
}

// A file the run reads or lists, which no output may overwrite.
struct GuardedFile {
  const char* option;
  std::string path;
  std::optional<std::pair<dev_t, ino_t>> identity;  // where it exists
};

std::vector<GuardedFile> GuardedFiles(const ChartRequest& request) {
  std::vector<GuardedFile> guarded;
  for (const auto& [option, path] :
       {std::pair{"--places", &request.placesFile}, std::pair{"--config", &request.configFile},
        std::pair{"--manifest", &request.manifestPath}}) {
    if (path->empty() || *path == "-") continue;
    GuardedFile file{option, *path, std::nullopt};
    struct stat info {};
    if (stat(path->c_str(), &info) == 0) file.identity = std::pair{info.st_dev, info.st_ino};
    guarded.push_back(std::move(file));
  }
  return guarded;
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Whether the output `path` would overwrite `file`: the same name, or the file itself
// under another name.
bool Overwrites(const std::string& path, const GuardedFile& file) {
  if (BaseName(path) == BaseName(file.path)) return SameOutputFile(path, file.path);
  struct stat info {};
  return file.identity && stat(path.c_str(), &info) == 0 &&
         std::pair{info.st_dev, info.st_ino} == *file.identity;
}

// No output overwrites the places file, the config file or the manifest, and the
// manifest neither of the other two; standard output serves one of them.
Expected<void> CheckGuarded(const std::vector<GuardedFile>& guarded, const char* option,
                            const std::string& path) {
  for (const GuardedFile& file : guarded) {
    if (path != "-" && option != file.option && Overwrites(path, file)) {
      return Failure{std::string(option) + " " + ShownValue(path) + " and " + file.option +
                     " name the same file"};
    }
  }
  return {};
}

// Every output of the plan, with the option that asked for it.
std::vector<std::pair<const char*, const std::string*>> PlannedFiles(const RunPlan& plan) {
  std::vector<std::pair<const char*, const std::string*>> files;
  for (const ChartJob& job : plan.jobs) {
    for (const auto& [option, path] :
         {std::pair{"--output", &job.paths.image}, std::pair{"--table", &job.paths.table},
          std::pair{"--chart", &job.paths.chart}}) {
      if (!path->empty()) files.emplace_back(option, path);
    }
  }
  for (const auto& [option, path] :
       {std::pair{"--chart", &plan.overviewPath}, std::pair{"--yearbook", &plan.yearbookPath}}) {
    if (!path->empty()) files.emplace_back(option, path);
  }
  if (plan.events) files.emplace_back("--events", &plan.events->path);
  return files;
}

// Every output's name checked, and against the files the run reads or lists.
Expected<void> CheckPlannedFiles(const ChartRequest& request, const RunPlan& plan) {
  const std::vector<GuardedFile> guarded = GuardedFiles(request);
  if (Expected<void> manifest = CheckGuarded(guarded, "--manifest", request.manifestPath);
      !manifest) {
    return manifest;
  }
  for (const auto& [option, path] : PlannedFiles(plan)) {
    if (*path == "-" && request.manifestPath == "-") {
      return Failure{std::string(option) + " - and --manifest - cannot both use standard output"};
    }
    if (*path == "-") continue;
    if (Expected<void> name = CheckFileName(option, *path); !name) return name;
    if (Expected<void> own = CheckGuarded(guarded, option, *path); !own) return own;
    // An atlas writes files, each listed with its bytes: a FIFO in an output's place
    // would hold the run up until something read it.
    struct stat info {};
    if (plan.atlas && stat(path->c_str(), &info) == 0 &&
        (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
      return Failure{std::string(option) + " " + ShownValue(*path) +
                     ": a FIFO, not a file; an atlas writes files it can list"};
    }
  }
  return {};
}

// The outputs checked before any work: in an atlas, every file named once; the first
// place's as a run of one place is (the folders, the chart's format, the links between
// its names and the run's other files).
Expected<void> CheckOutputs(const ChartRequest& request, const std::vector<ChartJob>& jobs,
                            bool atlas) {
  std::set<std::string> names;
  std::vector<OutputPaths> first;
  for (const ChartJob& job : jobs) {
    const OutputPaths& paths = job.paths;
    if (job.place == jobs.front().place) first.push_back(paths);
    if (!atlas) continue;
    for (const std::string* path : {&paths.image, &paths.table, &paths.chart}) {
      if (path->empty() || *path == "-") continue;
      if (!names.insert(*path).second) return Failure{*path + " is named twice"};
    }
  }
  return CheckRequest(request, first, RunFilesOf(request));
}

// The charts of the run in `plan`: its method, its places' jobs, checked.
Expected<void> PlanCharts(const ChartRequest& request, RunPlan& plan) {
  const ChosenMethod chosen = MethodOutsideDialogue(request);
  ZoneDays zones(request.year.value_or(0));
  const Expected<std::vector<ChartRequest>> places =
      PlaceRequests(request, zones, plan.skippedLines);
  if (!places) return Failure{places.error()};
  if (Expected<void> fields = CheckPlaceFields(request.outputs, places->size()); !fields) {
    return fields;
  }
  const Expected<Shard> shard = ShardOf(request);
  if (!shard) return Failure{shard.error()};
  Expected<std::vector<ChartJob>> jobs =
      PlacesJobs(*places, ShardRange(places->size(), *shard), chosen.method, zones);
  if (!jobs) return Failure{jobs.error()};
  if (!jobs->empty()) {
    if (Expected<void> checked = CheckOutputs(request, *jobs, plan.atlas); !checked) {
      return checked;
    }
  }
  plan.jobs = std::move(*jobs);
  plan.methodNote = chosen.note;
  return {};
}

// The run's files beside its charts' in `plan`: the events, the sheets, the manifest.
Expected<void> PlanFiles(const ChartRequest& request, RunPlan& plan) {
  const RunFiles files = RunFilesOf(request);
  // The sheets' place names the events' calendar too, also when the events are alone.
  plan.sheetOptions = PrintOptions(request);
  if (!files.events.empty()) {
    Expected<EventsJob> events = PlanEvents(request);
    if (!events) return Failure{events.error()};
    plan.events = std::move(*events);
    // The events alone need no year's table.
    if (AsksNoChart(request)) {
      plan.jobs.clear();
      plan.methodNote.clear();
      return {};
    }
  }
  plan.overviewPath = files.overview;
  plan.yearbookPath = files.yearbook;
  plan.window = request.window;
  plan.manifestPath = request.manifestPath;
  plan.resume = request.resume;
  if (plan.resume) {
    Expected<std::map<std::string, ManifestEntry>> earlier = ReadManifestFile(plan.manifestPath);
    if (!earlier) return Failure{earlier.error()};
    plan.earlier = std::move(*earlier);
  }
  return {};
}

}  // namespace

bool IsAtlasRun(const ChartRequest& request) {
  return !request.placesFile.empty() || !request.shard.empty() || !request.manifestPath.empty();
}

Expected<RunPlan, PlanFailure> PlanRun(const ChartRequest& request) {
  const ChartRequest asked = WithDefaultOutputs(request);
  RunPlan plan;
  plan.atlas = IsAtlasRun(asked);
  if (plan.atlas) {
    if (Expected<void> checked = CheckAtlasRequest(asked); !checked) {
      return PlanFailure{checked.error(), {}};
    }
  }
  Expected<void> planned = PlanCharts(asked, plan);
  if (planned) planned = PlanFiles(asked, plan);
  if (planned) planned = CheckPlannedFiles(asked, plan);
  if (!planned) return PlanFailure{planned.error(), std::move(plan.skippedLines)};
  return plan;
}

}  // namespace planetvis
