// planetvis: the annual visibility diagram of a planet for one place and one year.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/screen_window.h"
#include "cli/tool_run.h"
#include "dialogue/dialogue_run.h"
#include "gazetteer/gazetteer.h"
#include "io/console.h"
#include "io/file_input.h"
#include "io/file_output.h"
#include "screen/graphics.h"

namespace {

using namespace planetvis;

// Help and version: written whole, or a message and status 1 (a full disk, a closed pipe).
int PrintText(const std::string& text) {
  if (const Expected<void> written = WriteToStandardOutput(text); !written) {
    std::cerr << "planetvis: " << written.error() << '\n';
    return 1;
  }
  return 0;
}

// The config file named by --config, else $XDG_CONFIG_HOME/planetvis/planetvis.conf
// (~/.config when the variable is unset); empty when there is none.
std::string ConfigPath(const CommandLine& commandLine) {
  if (!commandLine.configPath.empty()) return commandLine.configPath;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && *xdg == '/') return std::string(xdg) + "/planetvis/planetvis.conf";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0')
    return std::string(home) + "/.config/planetvis/planetvis.conf";
  return {};
}

// More than any config file holds: the saved place and a few settings.
constexpr std::size_t kMaxConfigBytes = 1 << 20;

// The config file's values under the command line's. A missing file at the usual place
// is no error; one named by --config must be there.
Expected<ChartRequest> WithConfigFile(const CommandLine& commandLine) {
  const std::string path = ConfigPath(commandLine);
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

// The gazetteer's cities whose names begin with `prefix`, one a line: the name that finds
// it, latitude, longitude, population and time zone, tab-separated.
int ListCities(const std::string& prefix) {
  std::string text;
  for (const City& city : CitiesByPrefix(prefix, static_cast<std::size_t>(-1))) {
    char coordinates[64];
    std::snprintf(coordinates, sizeof coordinates, "\t%.5f\t%.5f\t", city.latitudeDeg,
                  city.longitudeDeg);
    text += CityLabel(city) + coordinates + std::to_string(city.population) + '\t' + city.timeZone +
            '\n';
  }
  if (text.empty()) {
    std::cerr << "planetvis: no city of the gazetteer begins with '" << prefix << "'\n";
    return 1;
  }
  return PrintText(text);
}

// With the data on standard output, the dialogue goes to the terminal it is typed on,
// else to standard error.
int DialogueOutput() {
  if (isatty(STDIN_FILENO) != 0) {
    const int tty = open("/dev/tty", O_WRONLY | O_CLOEXEC);
    if (tty >= 0) return tty;
  }
  return STDERR_FILENO;
}

}  // namespace

int main(int argc, char** argv) {
  OpenMissingStandardDescriptors();
  // A closed pipe is a write error with a message, not a silent end.
  signal(SIGPIPE, SIG_IGN);
  // Past the file size limit a write fails and is reported, its temporary file removed.
  signal(SIGXFSZ, SIG_IGN);

  const Expected<CommandLine, UsageFailure> commandLine =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!commandLine) {
    std::cerr << "planetvis: " << commandLine.error() << '\n';
    if (commandLine.failure().suggestHelp) {
      std::cerr << "Try 'planetvis --help' for more information.\n";
    }
    return 2;
  }
  const CommandLine& parsed = *commandLine;
  switch (parsed.action) {
    case CommandAction::kHelp: return PrintText(HelpText());
    case CommandAction::kVersion: return PrintText("planetvis " PLANETVIS_VERSION "\n");
    case CommandAction::kListCities: return ListCities(parsed.cityPrefix);
    case CommandAction::kRun: break;
  }

  if (parsed.nonInteractive) {
    // Saved defaults serve the runs driven by options; the dialogue never reads them.
    Expected<ChartRequest> request = WithConfigFile(parsed);
    if (request) {
      if (Expected<void> alone = CheckPlacesAlone(parsed.request, *request); !alone) {
        request = alone.failure();
      }
    }
    if (request)
      request = WithEnvironment(*request, [](const char* name) { return std::getenv(name); });
    if (!request) {
      std::cerr << "planetvis: " << request.error() << '\n';
      return 2;
    }
    return RunWithOptions(*request);
  }

  const ChartRequest& request = parsed.request;
  if (const Expected<void> checked = CheckBeforeDialogue(request); !checked) {
    std::cerr << "planetvis: " << checked.error() << '\n';
    return 2;
  }
  // The graphics screen is 300 kB, so it is not kept on the stack.
  auto graphics = std::make_unique<Graphics>();
  Console console;
  if (DataOnStandardOutput(request)) console.outFd = DialogueOutput();
  const int status = RunProgram(request, console, *graphics, OpenScreenWindow);
  RestoreTerminal();
  return status;
}
