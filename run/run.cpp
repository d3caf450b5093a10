#include "run/run.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "diagram/diagram.h"
#include "platform/file_output.h"
#include "platform/png_writer.h"
#include "run/annual_sweep.h"
#include "run/dialogue.h"

namespace planetvis {

namespace {

// "YYYY-MM-DD", the year with at least four digits and a minus sign before year 0.
std::string IsoDate(int year, int month, int day) {
  char text[32];
  if (year < 0) {
    std::snprintf(text, sizeof text, "-%04d-%02d-%02d", -year, month, day);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  }
  return text;
}

std::string TimeField(const Real& time) {
  if (time == NoEvent) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", time);
  return text;
}

void WriteAllToStdout(const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// Starts the screen and draws the empty frame; the hatching bookkeeping starts afresh
// whether hatching is on or not.
void StartDiagram(ProgramState& state, Graphics& graphics) {
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  InitGraph(graphics, driver, mode, "bgi");
  ClearDevice(graphics);
  ResetHatchBookkeeping(state.pixels);
  const Parameters& p = state.parameters;
  DrawFrame(graphics, p.marginX, p.marginY, p.frameColour);
}

// Labels, legend and title, then the hatching fill when chosen.
void FinishDiagram(ProgramState& state, Graphics& graphics) {
  const Parameters& p = state.parameters;
  DrawLabelsLegendAndTitle(graphics, state.pixels, p.marginX, p.marginY, p.frameColour, p.sunColour,
                           p.twilightColour, p.planetColour, p.planetNumber, p.year);
  if (HatchingOn(p)) {
    FillHatchRegions(graphics, p.marginX, p.marginY, p.frameColour, p.hatchColour, p.sunColour,
                     state.pixels);
  }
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

std::string YearTableCsv(const std::vector<DayRecord>& yearTable, const std::int16_t& year) {
  std::string csv = "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set\n";
  for (const DayRecord& row : yearTable) {
    const EventTimes& t = row.times;
    csv += IsoDate(year, row.month, row.day);
    for (const Real* time : {&t.sunriseTime, &t.sunsetTime, &t.twilightBeginTime,
                             &t.twilightEndTime, &t.planetRiseTime, &t.planetSetTime}) {
      csv += ',';
      csv += TimeField(*time);
    }
    csv += '\n';
  }
  return csv;
}

int RunProgram(const RunOptions& options, ProgramState& state, Console& console,
               Graphics& graphics) {
  try {
    if (!TitleScreen(console)) return 0;
    ParameterDialogue(console, state.parameters);
  } catch (const InputError& error) {
    RestoreTerminal();
    std::cerr << error.what() << '\n';
    return 1;
  }

  StartDiagram(state, graphics);
  AnnualSweep(state, graphics, console);
  FinishDiagram(state, graphics);
  WaitForEnter(console, graphics);
  const bool shownInWindow = graphics.display != nullptr;
  CloseGraph(graphics);

  int status = 0;
  std::string imagePath = options.outputPath;
  if (imagePath.empty() && !shownInWindow) imagePath = kDefaultImagePath;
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
    const std::string csv = YearTableCsv(state.yearTable, state.parameters.year);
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

}  // namespace planetvis
