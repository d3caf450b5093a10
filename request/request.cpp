#include "request/request.h"

#include <unistd.h>

#include <chrono>
#include <tuple>

#include "io/file_output.h"
#include "precise/precise.h"
#include "request/file_names.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

// With hatching off and no colours: the colours of a printed chart on a dark screen,
// as the dialogue takes them for an answer that is neither yes nor no.
constexpr std::int16_t kPlainSunColour = 14;
constexpr std::int16_t kPlainPlanetColour = 12;

bool HasField(const std::string& text) {
  return text.find("{planet}") != std::string::npos || text.find("{year}") != std::string::npos ||
         HasPlaceField(text);
}

// One planned output: the option that asked for it and its path.
struct Planned {
  const char* option;
  const std::string* path;
};

std::vector<Planned> PlannedOutputs(const std::vector<OutputPaths>& charts) {
  std::vector<Planned> planned;
  for (const OutputPaths& paths : charts) {
    for (const Planned output :
         {Planned{"--output", &paths.image}, Planned{"--table", &paths.table},
          Planned{"--chart", &paths.chart}}) {
      if (!output.path->empty()) planned.push_back(output);
    }
  }
  return planned;
}

// The options required for a run that are still missing, named as options
// ("--year, --latitude"); empty when none is.
std::string MissingOptions(const ChartRequest& request) {
  std::vector<std::string> missing;
  if (!request.year) missing.emplace_back("--year");
  if (request.planets.empty() && !DrawsSheets(request)) missing.emplace_back("--planet");
  if (!request.latitudeDeg) missing.emplace_back("--latitude");
  if (!request.longitude) missing.emplace_back("--longitude");
  if (!request.zoneHours && !request.timeZoneName) missing.emplace_back("--zone or --timezone");
  std::string text;
  for (const std::string& name : missing) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The output paths of every job from one pattern.
Expected<void> AssignPaths(const std::string& option, const std::string& pattern,
                           const std::string& placeName, std::vector<ChartJob>& jobs,
                           std::string OutputPaths::*path) {
  if (pattern.empty()) return {};
  const std::string place = SafeFileName(placeName);
  if (HasPlaceField(pattern) && place.empty()) {
    return Failure{option + " " + pattern + ": {place} needs --places or --city"};
  }
  if (jobs.size() > 1 && pattern == "-") {
    return Failure{option + " -: several planets cannot share standard output"};
  }
  if (jobs.size() > 1 && pattern.find("{planet}") == std::string::npos) {
    return Failure{option + " " + pattern + ": several planets need {planet} in the file name"};
  }
  for (ChartJob& job : jobs) {
    job.paths.*path =
        pattern == "-" ? pattern : ExpandPattern(pattern, job.year.planet, job.year.year, place);
  }
  return {};
}

// The year of one planet of a request whose place, year and clock are all given.
YearRequest YearOf(const ChartRequest& request, std::optional<Planet> planet) {
  YearRequest year;
  year.year = *request.year;
  year.planet = planet;
  year.latitudeDeg = *request.latitudeDeg;
  year.longitude = *request.longitude;
  year.zoneHours = request.zoneHours.value_or(0);
  year.timeZoneName = request.timeZoneName.value_or("");
  year.observing = request.observing;
  return year;
}

}  // namespace

Expected<ScreenStyle> ScreenStyleOf(const ScreenRequest& screen) {
  ScreenStyle style;
  style.hatching = screen.hatching.value_or(style.hatching);
  style.marginX = screen.marginX.value_or(style.marginX);
  style.marginY = screen.marginY.value_or(style.marginY);
  const std::vector<std::int16_t>& colours = screen.colours;
  if (style.hatching) {
    if (!colours.empty() && colours.size() != 2) {
      return Failure{
          "--colours: with hatching give FRAME,TWILIGHT (the Sun and the planet take the "
          "frame's colour); without it (--no-hatch) FRAME,SUN,TWILIGHT,PLANET"};
    }
    style.hatchColour = screen.hatchColour.value_or(style.hatchColour);
    if (!colours.empty()) {
      style.frameColour = style.sunColour = style.planetColour = colours[0];
      style.twilightColour = colours[1];
    }
  } else if (colours.empty()) {
    style.sunColour = kPlainSunColour;
    style.planetColour = kPlainPlanetColour;
  } else {
    if (colours.size() != 4) {
      return Failure{"--colours: without hatching give FRAME,SUN,TWILIGHT,PLANET"};
    }
    style.frameColour = colours[0];
    style.sunColour = colours[1];
    style.twilightColour = colours[2];
    style.planetColour = colours[3];
  }
  return style;
}

namespace {

// The days of the request's named zone in its year; none for a fixed zone.
Expected<std::vector<WallDay>> WallDaysOf(const ChartRequest& request) {
  if (!request.timeZoneName) return std::vector<WallDay>();
  Expected<std::vector<WallDay>> days = WallDaysOfYear(*request.timeZoneName, *request.year);
  if (!days) return Failure{"--timezone: " + days.error()};
  return days;
}

// What PlanJobs refuses before it plans: what is missing or does not fit together.
Expected<void> CheckAsked(const ChartRequest& request, Method method) {
  if (request.sheet == Sheet::kOverview && request.outputs.chart.empty()) {
    return Failure{"--sheet overview draws into --chart FILE: give it"};
  }
  if (const std::string missing = MissingOptions(request); !missing.empty()) {
    return Failure{"missing options: " + missing};
  }
  if (Expected<ScreenStyle> style = ScreenStyleOf(request.screen); !style) {
    return Failure{style.error()};
  }
  if (Expected<void> year = CheckYear(request, *request.year); !year) return year;
  if (Expected<void> observing = CheckObserving(request, method); !observing) return observing;
  if (request.window && request.planets.size() > 1) {
    return Failure{"--window shows one chart: give one planet"};
  }
  if (request.events.find("{planet}") != std::string::npos) {
    return Failure{"--events " + request.events +
                   ": one file holds every planet's events, {planet} has no place in its name"};
  }
  for (const auto& [option, name] :
       {std::pair{"--yearbook", &request.yearbook}, std::pair{"--chart", &request.outputs.chart},
        std::pair{"--events", &request.events}}) {
    if (HasPlaceField(*name) && SafeFileName(request.placeName).empty()) {
      return Failure{std::string(option) + " " + *name + ": {place} needs --places or --city"};
    }
  }
  for (const auto& [option, name] :
       {std::pair{"--yearbook", &request.yearbook}, std::pair{"--chart", &request.outputs.chart}}) {
    if (name->find("{planet}") == std::string::npos) continue;
    if (name == &request.outputs.chart && request.sheet != Sheet::kOverview) continue;
    return Failure{std::string(option) + " " + *name +
                   ": one file holds every planet, {planet} has no place in its name"};
  }
  return {};
}

}  // namespace

ChartOptions PrintOptions(const ChartRequest& request) {
  ChartOptions options = request.chart;
  if (options.placeName.empty()) {
    const auto named = request.placeNames.find(options.language);
    options.placeName = named != request.placeNames.end() ? named->second : request.placeName;
  }
  // A PDF made again says it was made at the same instant, where the front end gives one.
  if (request.madeAtUnixSeconds) options.pdfCreationTime = request.madeAtUnixSeconds;
  return options;
}

Expected<std::vector<ChartJob>> PlanJobs(const ChartRequest& request, Method method) {
  if (request.planets.empty() && DrawsSheets(request)) {
    ChartRequest all = request;
    all.planets.assign(kAllPlanets.begin(), kAllPlanets.end());
    return PlanJobs(all, method);
  }
  if (Expected<void> asked = CheckAsked(request, method); !asked) return Failure{asked.error()};
  Expected<std::vector<WallDay>> days = WallDaysOf(request);
  if (!days) return Failure{days.error()};
  return PlanJobs(request, method, WallDays(std::move(*days)));
}

Expected<std::vector<ChartJob>> PlanJobs(const ChartRequest& request, Method method,
                                         const WallDays& wallDays) {
  if (request.planets.empty() && DrawsSheets(request)) {
    ChartRequest all = request;
    all.planets.assign(kAllPlanets.begin(), kAllPlanets.end());
    return PlanJobs(all, method, wallDays);
  }
  if (Expected<void> asked = CheckAsked(request, method); !asked) return Failure{asked.error()};
  const ScreenStyle style = ScreenStyleOf(request.screen).value();
  const OutputFormats formats{request.tableFormat, PrintOptions(request)};
  std::vector<ChartJob> jobs;
  for (const std::optional<Planet> planet : request.planets) {
    jobs.push_back({YearOf(request, planet), request.placeName, method, style, {}, formats});
    if (request.timeZoneName) jobs.back().year.wallDays = wallDays;
  }
  const OutputPaths& outputs = request.outputs;
  for (const auto& [option, pattern, path] :
       {std::tuple{"--output", &outputs.image, &OutputPaths::image},
        std::tuple{"--table", &outputs.table, &OutputPaths::table},
        std::tuple{"--chart", &outputs.chart, &OutputPaths::chart}}) {
    // The overview is one file for all the planets, not a chart each.
    if (path == &OutputPaths::chart && request.sheet == Sheet::kOverview) continue;
    if (Expected<void> assigned = AssignPaths(option, *pattern, request.placeName, jobs, path);
        !assigned) {
      return Failure{assigned.error()};
    }
  }
  return jobs;
}

namespace {

// Two of `planned` that would write one file.
Expected<void> CheckDistinct(const std::vector<Planned>& planned) {
  for (std::size_t i = 0; i < planned.size(); ++i) {
    for (std::size_t j = i + 1; j < planned.size(); ++j) {
      const Planned& a = planned[i];
      const Planned& b = planned[j];
      if (*a.path == "-" && *b.path == "-") {
        return Failure{std::string(a.option) + " - and " + b.option +
                       " - cannot both use standard output"};
      }
      // Standard output as a file, so that /dev/stdout and "-" are seen to meet.
      const std::string first = *a.path == "-" ? "/dev/stdout" : *a.path;
      const std::string second = *b.path == "-" ? "/dev/stdout" : *b.path;
      if (!SameOutputFile(first, second)) continue;
      if (std::string(a.option) != b.option) {
        return Failure{std::string(a.option) + " and " + b.option + " name the same file"};
      }
      return Failure{std::string(a.option) + ": " + *a.path + " and " + *b.path +
                     " name the same file"};
    }
  }
  return {};
}

}  // namespace

Expected<void> CheckDistinctOutputs(const std::vector<OutputPaths>& outputs) {
  return CheckDistinct(PlannedOutputs(outputs));
}

Expected<void> CheckRequest(const ChartRequest& request, const std::vector<OutputPaths>& outputs,
                            const RunFiles& files) {
  std::vector<Planned> planned = PlannedOutputs(outputs);
  if (!files.events.empty()) planned.push_back({"--events", &files.events});
  if (!files.overview.empty()) planned.push_back({"--chart", &files.overview});
  if (const std::string& yearbook = files.yearbook; !yearbook.empty()) {
    if (ChartFormatOfPath(yearbook) != ChartFormat::kPdf) {
      return Failure{"--yearbook " + yearbook + ": the yearbook is a PDF, its name ends in .pdf"};
    }
    planned.push_back({"--yearbook", &yearbook});
  }
  if (Expected<void> distinct = CheckDistinct(planned); !distinct) return distinct;
  const std::string& chart = request.outputs.chart;
  if (!chart.empty() && !ChartFormatOfPath(chart)) {
    return Failure{"--chart " + chart + ": the name ends in none of .svg, .pdf, .png"};
  }
  for (const Planned& output : planned) {
    const std::string& path = *output.path;
    // A PNG's bytes on a terminal are only noise: they go to a pipe or a file.
    if (path == "-" && std::string(output.option) == "--output" && isatty(STDOUT_FILENO) == 1) {
      return Failure{"--output -: standard output is a terminal; redirect it to a file or a pipe"};
    }
    if (path == "-") continue;
    // A folder named after the answers can only be checked once they are known.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && HasField(path.substr(0, slash))) continue;
    if (Expected<void> folder = CheckOutputFolder(path); !folder) return folder;
  }
  return {};
}

ChosenMethod MethodOutsideDialogue(const ChartRequest& request) {
  if (request.method) return {*request.method, ""};
  if (!request.year) return {Method::kLowPrecision, ""};
  if (PreciseYearSupported(*request.year)) return {Method::kPrecise, ""};
  return {Method::kLowPrecision,
          PreciseYearOutsideRange(*request.year) + ": the classic method is used"};
}

Expected<void> CheckYear(const ChartRequest& request, int year) {
  if (request.method == Method::kPrecise && !PreciseYearSupported(year)) {
    return Failure{"--method precise: " + PreciseYearOutsideRange(year)};
  }
  if (!request.events.empty() && !PreciseYearSupported(year)) {
    return Failure{"--events: " + PreciseYearOutsideRange(year)};
  }
  if (!request.yearbook.empty() && !PreciseYearSupported(year)) {
    return Failure{"--yearbook: " + PreciseYearOutsideRange(year)};
  }
  return {};
}

Expected<void> CheckObserving(const ChartRequest& request, Method method) {
  if (method == Method::kPrecise) return {};
  const ObservingRequest& o = request.observing;
  const char* option = o.minAltitudeDeg                             ? "--min-altitude"
                       : o.twilight != TwilightDepth::kAstronomical ? "--twilight"
                       : o.moon                                     ? "--moon"
                       : o.transit                                  ? "--transit"
                                                                    : nullptr;
  if (option == nullptr) return {};
  // Unasked, the classic method comes from a year the precise one does not cover.
  return Failure{std::string(option) + " needs " + kPreciseMethodOption +
                 (request.method ? "" : ", for the years 1000 to 3000")};
}

namespace {

// One file of all the planets: {year} and {place} filled in.
std::string AllPlanetsPath(const std::string& pattern, const ChartRequest& request) {
  if (pattern.empty() || pattern == "-" || !request.year) return pattern;
  return ExpandPattern(pattern, std::nullopt, *request.year, SafeFileName(request.placeName));
}

}  // namespace

RunFiles RunFilesOf(const ChartRequest& request) {
  RunFiles files;
  files.events = AllPlanetsPath(request.events, request);
  if (request.sheet == Sheet::kOverview)
    files.overview = AllPlanetsPath(request.outputs.chart, request);
  files.yearbook = AllPlanetsPath(request.yearbook, request);
  return files;
}

namespace {

// When the request's files are made, for the events' DTSTAMP: a UT Julian date.
double StampJD(const ChartRequest& request) {
  const std::int64_t seconds =
      request.madeAtUnixSeconds.value_or(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
  return 2440587.5 + static_cast<double>(seconds) / 86400.0;
}

// The events file of `request` in `path`, its named zone's days `wallDays`.
EventsJob EventsOf(const ChartRequest& request, std::string path, std::vector<WallDay> wallDays) {
  EventsJob events;
  events.path = std::move(path);
  events.year.year = *request.year;
  events.year.zoneHours = request.zoneHours.value_or(0);
  events.year.timeZoneName = request.timeZoneName.value_or("");
  events.year.wallDays = std::move(wallDays);
  for (const std::optional<Planet> planet : request.planets) {
    if (planet) events.planets.push_back(*planet);
  }
  events.moonPhases = request.observing.moon;
  events.language = request.chart.language;
  events.stampJD = StampJD(request);
  return events;
}

}  // namespace

Expected<EventsJob> PlanEvents(const ChartRequest& request) {
  Expected<std::vector<WallDay>> days = WallDaysOf(request);
  if (!days) return Failure{days.error()};
  return EventsOf(request, RunFilesOf(request).events, std::move(*days));
}

}  // namespace planetvis
