#include "plan/plan.h"

#include <map>
#include <set>
#include <utility>

#include "io/file_input.h"
#include "places/places.h"
#include "request/file_names.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

// The largest places file read.
constexpr std::size_t kMaxPlacesFileBytes = std::size_t{256} << 20;

// The wall-clock days of the named zones the places use, each read once for the year.
class ZoneDays {
 public:
  explicit ZoneDays(int year) : year_(year) {}
  const Expected<std::vector<WallDay>>& Of(const std::string& zone) {
    auto it = days_.find(zone);
    if (it == days_.end()) it = days_.emplace(zone, WallDaysOfYear(zone, year_)).first;
    return it->second;
  }

 private:
  int year_;
  std::map<std::string, Expected<std::vector<WallDay>>> days_;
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
  return {};
}

// The request of one place of the file: its coordinates and its zone (else the command
// line's).
ChartRequest PlaceRequest(const ChartRequest& request, const Place& place) {
  ChartRequest placed = request;
  placed.placesFile.clear();
  placed.placeName = place.name;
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
  static const std::vector<WallDay> kFixedZone;
  std::vector<ChartJob> jobs;
  for (std::size_t i = range.first; i < range.last; ++i) {
    const ChartRequest& placed = places[i];
    const std::vector<WallDay>* days = &kFixedZone;
    if (placed.timeZoneName) {
      const Expected<std::vector<WallDay>>& read = zones.Of(*placed.timeZoneName);
      if (!read) return Failure{"--timezone: " + read.error()};
      days = &*read;
    }
    Expected<std::vector<ChartJob>> planned = PlanJobs(placed, method, *days);
    if (!planned) return Failure{planned.error()};
    for (ChartJob& job : *planned) jobs.push_back(std::move(job));
  }
  return jobs;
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
  plan.sheetOptions = PrintOptions(request);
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
  if (!planned) return PlanFailure{planned.error(), std::move(plan.skippedLines)};
  return plan;
}

}  // namespace planetvis
