#include "cli/atlas_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "cli/tool_run.h"
#include "io/file_output.h"
#include "manifest/manifest.h"
#include "parallel/parallel.h"
#include "places/places.h"
#include "request/file_names.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

constexpr const char* kDefaultAtlasImagePattern = "{place}-{planet}-{year}.png";
// The largest places file read.
constexpr std::streamoff kMaxPlacesFileBytes = 256L << 20;

// One line on standard error at a time, from any worker.
class Messages {
 public:
  void Say(const std::string& line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::cerr << (progressShown_ ? "\n" : "") << "planetvis: " << line << '\n';
    progressShown_ = false;
  }
  // The progress line, rewritten in place.
  void Progress(const std::string& line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::cerr << '\r' << line << "\x1b[K" << std::flush;
    progressShown_ = true;
  }
  void EndProgress() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (progressShown_) std::cerr << '\n';
    progressShown_ = false;
  }

 private:
  std::mutex mutex_;
  bool progressShown_ = false;
};

// The charts done, shown on a terminal at most five times a second.
class Progress {
 public:
  Progress(std::size_t total, Messages& messages)
      : total_(total), messages_(messages), shown_(isatty(STDERR_FILENO) != 0) {}
  void ChartDone() {
    const std::size_t done = ++done_;
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (done != total_ && now - lastShown_ < std::chrono::milliseconds(200)) return;
      lastShown_ = now;
    }
    const std::chrono::duration<double> elapsed = now - start_;
    messages_.Progress(ProgressLine(done, total_, elapsed.count()));
  }

 private:
  std::size_t total_;
  Messages& messages_;
  bool shown_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastShown_{};
};

Expected<std::string> ReadWholeFile(const std::string& path, std::streamoff limit) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return Failure{"cannot read " + path};
  if (in.tellg() > limit) {
    return Failure{"cannot read " + path + ": larger than " + std::to_string(limit) + " bytes"};
  }
  in.seekg(0);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Failure{"cannot read " + path};
  return text.str();
}

// The wall-clock days of the named zones the places use, each worked out once for the year.
class ZoneOffsets {
 public:
  explicit ZoneOffsets(int year) : year_(year) {}
  const Expected<std::vector<WallDay>>& Of(const std::string& zone) {
    auto it = offsets_.find(zone);
    if (it == offsets_.end()) it = offsets_.emplace(zone, WallDaysOfYear(zone, year_)).first;
    return it->second;
  }

 private:
  int year_;
  std::map<std::string, Expected<std::vector<WallDay>>> offsets_;
};

// The request of one place: its coordinates and its zone (else the command line's).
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

// The places of the file, its bad lines reported; every line read counts.
Expected<std::vector<Place>> FilePlaces(const ChartRequest& request, ZoneOffsets& zones,
                                        Messages& messages, int& status) {
  const Expected<std::string> text = ReadWholeFile(request.placesFile, kMaxPlacesFileBytes);
  if (!text) return Failure{"--places: " + text.error()};
  PlacesContext context;
  context.fileName = request.placesFile;
  context.zoneKnown = [&zones](const std::string& zone) { return bool(zones.Of(zone)); };
  context.defaultZone = request.zoneHours || request.timeZoneName;
  PlacesList list = ReadPlaces(*text, context);
  for (const std::string& error : list.errors) messages.Say(error);
  if (!list.errors.empty()) status = 1;
  if (list.places.empty()) return Failure{"--places " + request.placesFile + ": no places"};
  return std::move(list.places);
}

Expected<Shard> ShardOf(const ChartRequest& request) {
  if (request.shard.empty()) return Shard{};
  if (request.shard != "auto") return *ParseShard(request.shard);
  return ShardFromEnvironment([](const char* name) { return std::getenv(name); });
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

// One chart of the atlas: its job and its place's name (for the manifest).
struct AtlasJob {
  ChartJob job;
  std::string place;
};

Expected<void> AddPlaceJobs(const ChartRequest& placed, Method method,
                            std::vector<AtlasJob>& jobs) {
  Expected<std::vector<ChartJob>> planned = PlanJobs(placed, method);
  if (!planned) return Failure{planned.error()};
  for (ChartJob& job : *planned) jobs.push_back({std::move(job), placed.placeName});
  return {};
}

// Every output of every job named once, the first place's checked as a run of one place
// is (the folders, the chart's format, the links between its names).
Expected<void> CheckAtlasOutputs(const ChartRequest& request, const std::vector<AtlasJob>& jobs) {
  std::set<std::string> names;
  std::vector<OutputPaths> first;
  for (const AtlasJob& atlasJob : jobs) {
    const OutputPaths& paths = atlasJob.job.paths;
    if (atlasJob.place == jobs.front().place) first.push_back(paths);
    for (const std::string* path : {&paths.image, &paths.table, &paths.chart}) {
      if (path->empty() || *path == "-") continue;
      if (!names.insert(*path).second) return Failure{*path + " is named twice"};
    }
  }
  return CheckRequest(request, first, RunFilesOf(request));
}

// The jobs of the places this shard charts by `method`, all checked before any work.
Expected<std::vector<AtlasJob>> PlanAtlas(const ChartRequest& request, Method method,
                                          const std::vector<Place>& places) {
  if (Expected<void> fields = CheckPlaceFields(request.outputs, places.size()); !fields) {
    return Failure{fields.error()};
  }
  const Expected<Shard> shard = ShardOf(request);
  if (!shard) return Failure{shard.error()};
  const IndexRange range = ShardRange(places.size(), *shard);
  std::vector<AtlasJob> jobs;
  for (std::size_t i = range.first; i < range.last; ++i) {
    const ChartRequest placed = PlaceRequest(request, places[i]);
    if (Expected<void> added = AddPlaceJobs(placed, method, jobs); !added) {
      return Failure{added.error()};
    }
  }
  if (jobs.empty()) return jobs;
  if (Expected<void> checked = CheckAtlasOutputs(request, jobs); !checked) {
    return Failure{checked.error()};
  }
  return jobs;
}

// The manifest: the entries kept from an earlier run, and the file that gets a line for
// every output as soon as it is written, rewritten whole and sorted at the end.
class ManifestLog {
 public:
  Expected<void> Open(const ChartRequest& request) {
    path_ = request.manifestPath;
    if (path_.empty()) return {};
    if (request.resume) {
      if (const Expected<std::string> text = ReadWholeFile(path_, kMaxPlacesFileBytes); text) {
        for (ManifestEntry& entry : ParseManifest(*text)) earlier_[entry.path] = entry;
      }
    }
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (request.resume ? 0 : O_TRUNC);
    fd_ = open(path_.c_str(), flags, 0666);
    if (fd_ < 0) return Failure{"--manifest: cannot write " + path_};
    if (earlier_.empty()) (void)WriteAll(fd_, ManifestHeader());
    return {};
  }

  // Whether the job's outputs are all listed and unchanged; if so, they are kept.
  bool Keep(const OutputPaths& paths) {
    if (earlier_.empty()) return false;
    std::vector<ManifestEntry> kept;
    for (const std::string* path : {&paths.image, &paths.table, &paths.chart}) {
      if (path->empty()) continue;
      const auto it = earlier_.find(*path);
      if (it == earlier_.end()) return false;
      const Expected<std::string> bytes = ReadWholeFile(*path, 1L << 31);
      if (!bytes || !MatchesEntry(it->second, *bytes)) return false;
      kept.push_back(it->second);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_.insert(entries_.end(), kept.begin(), kept.end());
    return true;
  }

  void Written(const ManifestEntry& entry) {
    if (path_.empty()) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(entry);
    (void)WriteAll(fd_, ManifestLine(entry));
  }

  Expected<void> Close() {
    if (path_.empty()) return {};
    close(fd_);
    return WriteFileWhole(path_, ManifestText(entries_));
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::map<std::string, ManifestEntry> earlier_;
  std::mutex mutex_;
  std::vector<ManifestEntry> entries_;
};

// Writes one chart's outputs, each entered in the manifest; the status it leaves.
int WriteChart(const AtlasJob& atlasJob, const Expected<MadeOutputs>& made, ManifestLog& manifest,
               Messages& messages) {
  if (!made) {
    messages.Say(made.error());
    return 1;
  }
  const OutputPaths& paths = atlasJob.job.paths;
  int status = 0;
  for (const auto& [path, bytes] :
       {std::pair{&paths.image, &made->image}, std::pair{&paths.table, &made->table},
        std::pair{&paths.chart, &made->chart}}) {
    if (path->empty()) continue;
    if (!*bytes) {
      messages.Say(bytes->error());
      status = 1;
      continue;
    }
    // Flushed to the disk all at once at the end; a file a crash empties does not match
    // its line of the manifest, and a resumed run makes it again.
    const Expected<void> written = *path == "-" ? WriteToStandardOutput(**bytes)
                                                : WriteFileWhole(*path, **bytes, FileSync::kLater);
    if (!written) {
      messages.Say(written.error());
      status = 1;
      continue;
    }
    const YearRequest& year = atlasJob.job.year;
    manifest.Written({*path, atlasJob.place, year.planet ? PlanetFileName(*year.planet) : "",
                      year.year, (*bytes)->size(), Sha256Hex(**bytes)});
  }
  return status;
}

// The jobs of the command line's one place by `method`, the first shard's.
Expected<std::vector<AtlasJob>> PlanOnePlace(const ChartRequest& request, Method method) {
  const Expected<Shard> shard = ShardOf(request);
  if (!shard) return Failure{shard.error()};
  std::vector<AtlasJob> jobs;
  if (shard->index > 1) return jobs;
  if (Expected<void> added = AddPlaceJobs(request, method, jobs); !added) {
    return Failure{added.error()};
  }
  if (Expected<void> checked = CheckAtlasOutputs(request, jobs); !checked) {
    return Failure{checked.error()};
  }
  return jobs;
}

std::string DirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Where the runs of consecutive jobs of one place start, and the end of the last.
std::vector<std::size_t> PlaceStarts(const std::vector<AtlasJob>& jobs) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (i == 0 || jobs[i].place != jobs[i - 1].place) starts.push_back(i);
  }
  starts.push_back(jobs.size());
  return starts;
}

// Computes and writes every job not kept from the manifest (with `resume`, those it lists
// unchanged), on all the cores.
int ChartAll(const std::vector<AtlasJob>& jobs, bool resume, ManifestLog& manifest,
             Messages& messages) {
  if (!jobs.empty()) PrepareChartFile(jobs.front().job.paths.chart);
  Progress progress(jobs.size(), messages);
  std::atomic<int> status{0};
  // A worker takes the charts of one place together, their Sun's times worked out once.
  const std::vector<std::size_t> starts = PlaceStarts(jobs);
  ForEachIndex(starts.size() - 1, AvailableCores(), [&](std::size_t group) {
    SolarMemo solar;
    for (std::size_t i = starts[group]; i < starts[group + 1]; ++i) {
      const AtlasJob& atlasJob = jobs[i];
      if (!resume || !manifest.Keep(atlasJob.job.paths)) {
        const ComputedChart chart = ComputeChart(atlasJob.job, &solar);
        status |= WriteChart(atlasJob, chart.outputs, manifest, messages);
      }
      progress.ChartDone();
    }
  });
  messages.EndProgress();
  std::set<std::string> folders;
  for (const AtlasJob& atlasJob : jobs) {
    for (const std::string* path :
         {&atlasJob.job.paths.image, &atlasJob.job.paths.table, &atlasJob.job.paths.chart}) {
      if (!path->empty() && *path != "-" && folders.insert(DirOf(*path)).second) {
        if (Expected<void> synced = SyncFileSystem(*path); !synced) {
          messages.Say(synced.error());
          status = 1;
        }
      }
    }
  }
  return status;
}

// What a run of many places cannot be asked for.
Expected<void> CheckAtlasRequest(const ChartRequest& request) {
  if (request.window) {
    return Failure{"--window shows one chart: not with --places, --shard or --manifest"};
  }
  if (!request.events.empty()) {
    return Failure{"--events is a file of one place: not with --places, --shard or --manifest"};
  }
  if (request.sheet == Sheet::kOverview || !request.yearbook.empty()) {
    return Failure{
        "--sheet overview and --yearbook are pages of one place: not with --places, --shard or "
        "--manifest"};
  }
  if (request.resume && request.manifestPath.empty()) return Failure{"--resume needs --manifest"};
  return {};
}

}  // namespace

bool IsAtlasRun(const ChartRequest& request) {
  return !request.placesFile.empty() || !request.shard.empty() || !request.manifestPath.empty();
}

std::string ProgressLine(std::size_t done, std::size_t total, double elapsedSeconds) {
  std::string line =
      "planetvis: " + std::to_string(done) + " of " + std::to_string(total) + " charts";
  if (done == 0 || elapsedSeconds <= 0) return line;
  const double rate = static_cast<double>(done) / elapsedSeconds;
  char text[64];
  std::snprintf(text, sizeof text, ", %.1f a second", rate);
  line += text;
  if (done >= total) return line;
  const auto left = static_cast<long>(std::ceil(static_cast<double>(total - done) / rate));
  line += ", ";
  if (left >= 60) line += std::to_string(left / 60) + " min ";
  return line + std::to_string(left % 60) + " s left";
}

int RunAtlas(const ChartRequest& request) {
  ChartRequest asked = request;
  OutputPaths& outputs = asked.outputs;
  if (outputs.image.empty() && outputs.table.empty() && outputs.chart.empty()) {
    outputs.image = asked.placesFile.empty() ? "{planet}-{year}.png" : kDefaultAtlasImagePattern;
  }
  Messages messages;
  if (Expected<void> checked = CheckAtlasRequest(asked); !checked) {
    messages.Say(checked.error());
    return 2;
  }
  // Outside the dialogue the precise method is the default for the years it covers; one
  // choice for every place.
  const ChosenMethod chosen = MethodOutsideDialogue(asked);
  int status = 0;
  ZoneOffsets zones(asked.year.value_or(0));
  std::vector<Place> places;
  if (!asked.placesFile.empty()) {
    Expected<std::vector<Place>> read = FilePlaces(asked, zones, messages, status);
    if (!read) {
      messages.Say(read.error());
      return 2;
    }
    places = std::move(*read);
  }
  const Expected<std::vector<AtlasJob>> jobs =
      places.empty() ? PlanOnePlace(asked, chosen.method) : PlanAtlas(asked, chosen.method, places);
  if (!jobs) {
    messages.Say(jobs.error());
    return 2;
  }
  if (!chosen.note.empty()) messages.Say(chosen.note);
  ManifestLog manifest;
  if (Expected<void> opened = manifest.Open(asked); !opened) {
    messages.Say(opened.error());
    return 2;
  }
  status |= ChartAll(*jobs, asked.resume, manifest, messages);
  if (Expected<void> closed = manifest.Close(); !closed) {
    messages.Say(closed.error());
    status = 1;
  }
  return status;
}

}  // namespace planetvis
