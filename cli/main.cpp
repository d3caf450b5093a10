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
    return RunCommandLine(parsed, [](const char* name) { return std::getenv(name); });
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
