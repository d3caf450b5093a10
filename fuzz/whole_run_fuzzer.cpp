// libFuzzer harness: one whole run of the program from one input. The input's first
// line is the command line (arguments separated by blanks); every byte after it is
// what the user types, from the title screen key to the final Enter. The run is
// headless and writes its outputs into a private temporary folder.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "dialogue/dialogue_run.h"
#include "fuzz/work_folder.h"
#include "io/console.h"
#include "screen/graphics.h"

namespace {

int devNull = -1;

// Arguments from the first line. A file name can only name a file in the work folder:
// a slash becomes an underscore.
std::vector<std::string> Arguments(const std::string& line) {
  std::vector<std::string> arguments;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    for (char& c : word) {
      if (c == '/') c = '_';
    }
    arguments.push_back(word);
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  devNull = planetvis::fuzz::SetUpWholeRuns();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace planetvis;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string commandLine = input.substr(0, lineEnd);
  const std::string typed = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);

  const Expected<CommandLine, UsageFailure> parsed = ParseCommandLine(Arguments(commandLine));
  // The dialogue's run, as the program starts it; runs driven by options alone are not
  // this harness's subject.
  if (!parsed || parsed->action != CommandAction::kRun || parsed->nonInteractive) return 0;
  const ChartRequest& request = parsed->request;
  if (!CheckBeforeDialogue(request)) return 0;

  // The typed bytes in memory, read through a descriptor as the console reads any input.
  const int in = memfd_create("typed", MFD_CLOEXEC);
  if (in < 0 || write(in, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
    std::abort();
  }
  lseek(in, 0, SEEK_SET);
  Console console;
  console.inFd = in;
  console.outFd = devNull;
  auto graphics = std::make_unique<Graphics>();
  // In the work folder for the run alone: the default image is written there, and the
  // fuzzer's own paths stay as given.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(planetvis::fuzz::WorkFolder());
  RunProgram(request, console, *graphics);
  std::filesystem::current_path(here);
  RestoreTerminal();
  close(in);
  planetvis::fuzz::EmptyWorkFolder();
  return 0;
}
