#include "run/run.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "diagram/screen_diagram.h"
#include "platform/file_output.h"
#include "platform/png_writer.h"
#include "run/dialogue.h"
#include "run/parameters.h"
#include "sweep/sweep.h"
#include "table/csv.h"

namespace planetvis {

namespace {

void WriteAllToStdout(const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// The progress line written after each month: " luna = 2  :" after January.
void WriteMonthDone(Console& console, int nextMonth) {
  Write(console, " luna = ");
  WriteInteger(console, static_cast<std::int16_t>(nextMonth));
  WriteLine(console, "  :");
}

// The image (the one asked for, or the default one when no window shows the diagram)
// and the table; 0, or 1 when one of them could not be written.
int WriteOutputs(const RunOptions& options, const Graphics& graphics, const YearTable& table) {
  int status = 0;
  std::string imagePath = options.outputPath;
  if (imagePath.empty() && graphics.display == nullptr) imagePath = kDefaultImagePath;
  if (!imagePath.empty()) {
    const std::string failure = WritePng(graphics.frame, imagePath);
    if (failure.empty()) {
      std::cerr << "planetvis: diagram written to " << imagePath << '\n';
    } else {
      std::cerr << "planetvis: " << failure << '\n';
      status = 1;
    }
  }
  if (!options.tablePath.empty()) {
    const std::string csv = YearTableCsv(table);
    if (options.tablePath == "-") {
      WriteAllToStdout(csv);
    } else if (const std::string failure = WriteFileWhole(options.tablePath, csv);
               !failure.empty()) {
      std::cerr << "planetvis: " << failure << '\n';
      status = 1;
    } else {
      std::cerr << "planetvis: table written to " << options.tablePath << '\n';
    }
  }
  return status;
}

}  // namespace

const std::string& UsageText() {
  static const std::string text =
      "usage: planetvis [--output FILE.png] [--table FILE.csv]\n"
      "Draws the annual visibility diagram of a planet; the parameters are asked on the console.\n"
      "  --output FILE  write the final screen as a 640 x 480 PNG\n"
      "                 (without a display it goes to planetvis.png)\n"
      "  --table FILE   write the year's event times as CSV (\"-\" for standard output)\n"
      "  --help         show this text\n"
      "  --version      show the version\n";
  return text;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, RunOptions& options,
                             std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") return CommandLine::kHelp;
    if (argument == "--version") return CommandLine::kVersion;

    std::string* target = nullptr;
    std::string name;
    for (const auto& [option, path] :
         {std::pair{"--output", &options.outputPath}, std::pair{"--table", &options.tablePath}}) {
      const std::string prefix = std::string(option) + "=";
      if (argument == option) {
        if (i + 1 >= arguments.size()) {
          error = std::string(option) + " needs a file name";
          return CommandLine::kUsageError;
        }
        target = path;
        *target = arguments[++i];
      } else if (argument.rfind(prefix, 0) == 0) {
        target = path;
        *target = argument.substr(prefix.size());
      }
      if (target != nullptr) {
        name = option;
        break;
      }
    }
    if (target == nullptr) {
      error = "unknown argument \"" + argument + "\"";
      return CommandLine::kUsageError;
    }
    if (target->empty()) {
      error = name + " needs a file name";
      return CommandLine::kUsageError;
    }
  }
  return CommandLine::kRun;
}

int RunProgram(const RunOptions& options, Console& console, Graphics& graphics) {
  const std::string tableFile = options.tablePath == "-" ? "/dev/stdout" : options.tablePath;
  if (!options.outputPath.empty() && !tableFile.empty() &&
      SameOutputFile(options.outputPath, tableFile)) {
    std::cerr << "planetvis: --output and --table name the same file\n";
    return 2;
  }

  Parameters parameters;
  try {
    if (!TitleScreen(console)) return 0;
    ParameterDialogue(console, parameters);
  } catch (const InputError& error) {
    RestoreTerminal();
    std::cerr << error.what() << '\n';
    return 1;
  }

  std::int16_t driver = 0;
  std::int16_t mode = 0;
  InitGraph(graphics, driver, mode, "bgi");
  const YearTable table = SweepYear(
      RequestOf(parameters), [&console](int nextMonth) { WriteMonthDone(console, nextMonth); });
  DrawScreenDiagram(table, StyleOf(parameters), graphics);
  // The outputs are on the disk before the wait: whatever becomes of the window, they are safe.
  const int status = WriteOutputs(options, graphics, table);
  const WaitEnd end = WaitForEnter(console, graphics);
  CloseGraph(graphics);
  if (end == WaitEnd::kDisplayLost) {
    std::cerr << "planetvis: the window was destroyed\n";
    return 1;
  }
  return status;
}

}  // namespace planetvis
