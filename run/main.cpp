// planetvis: the annual visibility diagram of a planet for one place and one year.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "run/run.h"

int main(int argc, char** argv) {
  using namespace planetvis;
  OpenMissingStandardDescriptors();
  RunOptions options;
  std::string error;
  switch (ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    case CommandLine::kHelp: std::cout << UsageText(); return 0;
    case CommandLine::kVersion: std::cout << "planetvis " PLANETVIS_VERSION "\n"; return 0;
    case CommandLine::kUsageError:
      std::cerr << "planetvis: " << error << "\n" << UsageText();
      return 2;
    case CommandLine::kRun: break;
  }

  // The graphics screen is 300 kB, so it is not kept on the stack.
  auto graphics = std::make_unique<Graphics>();
  Console console;
  const int status = RunProgram(options, console, *graphics);
  RestoreTerminal();
  return status;
}
