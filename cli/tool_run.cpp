#include "cli/tool_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <iostream>
#include <memory>

#include "cli/atlas_run.h"
#include "cli/screen_window.h"
#include "diagram/screen_diagram.h"
#include "io/console.h"
#include "io/file_input.h"
#include "outputs/outputs.h"
#include "places/places.h"
#include "plan/plan.h"
#include "request/values.h"
#include "screen/graphics.h"

namespace planetvis {
namespace {

// The last second of the year 9999, the latest instant an iCalendar date-time can name.
constexpr long kLatestUnixSeconds = 253402300799;

// Shows a finished chart in the window until Enter, Esc, q or the window's close; the
// status WaitAndClose gives. When no window can be opened, 0 if `filesWritten` (the run
// still did some of what was asked), else 1.
int ShowInWindow(const ChartJob& job, const YearTable& table, const DisplayOpener& openDisplay,
                 bool filesWritten) {
  auto graphics = std::make_unique<Graphics>();
  const std::string& image = job.paths.image;
  const std::string savePath = image.empty() || image == "-" ? kDefaultImagePath : image;
  const std::string title = WindowTitle(job.year.planet, job.year.year);
  InitGraph(*graphics, openDisplay ? openDisplay(title) : OpenScreenWindow(title));
  if (graphics->display == nullptr) {
    // A test's own opener gives no reason.
    const std::string reason = openDisplay ? "no display is available" : NoWindowReason();
    std::cerr << (filesWritten ? "planetvis: no window: " + reason + "; the files are written\n"
                               : "planetvis: --window: " + reason + "\n");
    CloseGraph(*graphics);
    return filesWritten ? 0 : 1;
  }
  DrawScreenDiagram(table, job.style, *graphics);
  Console console;
  return WaitAndClose(console, *graphics, savePath);
}

// Whether the plan writes any file beside the window: a job's output, a sheet, the
// events.
bool WritesFiles(const RunPlan& plan) {
  for (const ChartJob& job : plan.jobs) {
    const OutputPaths& paths = job.paths;
    if (!paths.image.empty() || !paths.table.empty() || !paths.chart.empty()) return true;
  }
  return !plan.overviewPath.empty() || !plan.yearbookPath.empty() || plan.events.has_value();
}

// A run of one place: its files, each named on standard error, then the window.
int RunOnePlace(const RunPlan& plan, const DisplayOpener& openDisplay) {
  LineLog log(std::cerr);
  const CarriedOut done = CarryOut(plan, log);
  if (done.status != 0 || !plan.window) return done.status;
  return ShowInWindow(plan.jobs.front(), done.charts.front().table, openDisplay, WritesFiles(plan));
}

// The config file named by --config, else $XDG_CONFIG_HOME/planetvis/planetvis.conf
// (~/.config when the variable is unset); empty when there is none.
std::string ConfigPath(const CommandLine& commandLine, const Variables& variable) {
  if (!commandLine.configPath.empty()) return commandLine.configPath;
  const char* xdg = variable("XDG_CONFIG_HOME");
  if (xdg != nullptr && *xdg == '/') return std::string(xdg) + "/planetvis/planetvis.conf";
  const char* home = variable("HOME");
  if (home != nullptr && *home != '\0')
    return std::string(home) + "/.config/planetvis/planetvis.conf";
  return {};
}

// More than any config file holds: the saved place and a few settings.
constexpr std::size_t kMaxConfigBytes = 1 << 20;

// The config file's values under the command line's. A missing file at the usual place
// is no error; one named by --config must be there.
Expected<ChartRequest> WithConfigFile(const CommandLine& commandLine, const Variables& variable) {
  const std::string path = ConfigPath(commandLine, variable);
  if (path.empty()) return commandLine.request;
  struct stat info {};
  if (commandLine.configPath.empty() && stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    return commandLine.request;
  }
  const Expected<std::string> text = ReadFileUpTo(path, kMaxConfigBytes, "1 MiB, no config file");
  if (!text) return Failure{text.error()};
  const Expected<CommandLine> config = ParseConfigFile(*text, path);
  if (!config) return config.failure();
  Expected<ChartRequest> merged = MergeOptions(*config, commandLine);
  if (merged) merged->configFile = path;
  return merged;
}

// A places file names its places: the command line's own place has no part in it (a
// config file's is a default it overrides).
Expected<void> CheckPlacesAlone(const ChartRequest& commandLine, const ChartRequest& request) {
  if (request.placesFile.empty()) return {};
  // --city gives a latitude and a longitude too: named first.
  const char* option = !commandLine.placeName.empty()         ? "--city"
                       : commandLine.latitudeDeg              ? "--latitude"
                       : commandLine.longitude                ? "--longitude"
                       : !commandLine.chart.placeName.empty() ? "--place-name"
                                                              : nullptr;
  if (option == nullptr) return {};
  return Failure{std::string(option) + " names one place: not with --places, whose file names " +
                 "each place"};
}

}  // namespace

Expected<ChartRequest> WithEnvironment(ChartRequest request, const Variables& variable) {
  if (const char* epoch = variable("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    const std::optional<long> seconds = ParseWhole(epoch, 0, kLatestUnixSeconds);
    if (!seconds || *epoch == '+' || *epoch == '-') {
      return Failure{"SOURCE_DATE_EPOCH: " + ShownValue(epoch) +
                     " is not a number of seconds since 1970 up to the end of the year 9999"};
    }
    request.madeAtUnixSeconds = *seconds;
  }
  if (request.shard == "auto") {
    const Expected<Shard> shard = ShardFromEnvironment(variable);
    if (!shard) return Failure{shard.error()};
    request.shard = std::to_string(shard->index) + "/" + std::to_string(shard->count);
  }
  return request;
}

int RunWithOptions(const ChartRequest& request, const DisplayOpener& openDisplay) {
  const Expected<RunPlan, PlanFailure> plan = PlanRun(request);
  const std::vector<std::string>& skipped = plan ? plan->skippedLines : plan.failure().skippedLines;
  for (const std::string& line : skipped) std::cerr << "planetvis: " << line << '\n';
  if (!plan) {
    std::cerr << "planetvis: " << plan.error() << '\n';
    return 2;
  }
  const int status = plan->atlas ? RunAtlas(*plan) : RunOnePlace(*plan, openDisplay);
  return status | (skipped.empty() ? 0 : 1);
}

int RunCommandLine(const CommandLine& commandLine, const Variables& variable) {
  Expected<ChartRequest> request = WithConfigFile(commandLine, variable);
  if (request) {
    if (Expected<void> alone = CheckPlacesAlone(commandLine.request, *request); !alone) {
      request = alone.failure();
    }
  }
  if (request) request = WithEnvironment(*request, variable);
  if (!request) {
    std::cerr << "planetvis: " << request.error() << '\n';
    return 2;
  }
  return RunWithOptions(*request);
}

}  // namespace planetvis
