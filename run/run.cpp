#include "run/run.h"

#include <cctype>
#include <iostream>

#include "diagram/screen_diagram.h"
#include "platform/file_output.h"
#include "platform/png_writer.h"
#include "precise/precise.h"
#include "run/dialogue.h"
#include "run/optional_features.h"
#include "run/parameters.h"
#include "sweep/sweep.h"
#include "table/csv.h"

namespace planetvis {

namespace {

// The progress line written after each month: " luna = 2  :" after January.
void WriteMonthDone(Console& console, int nextMonth) {
  Write(console, " luna = ");
  WriteInteger(console, static_cast<std::int16_t>(nextMonth));
  WriteLine(console, "  :");
}

bool HasField(const std::string& text) {
  return text.find("{planet}") != std::string::npos || text.find("{year}") != std::string::npos;
}

// Writes one output to its file or to standard output; the status it leaves.
int WriteOutput(const std::string& path, const std::string& bytes, const char* what) {
  const std::string failure =
      path == "-" ? WriteToStandardOutput(bytes) : WriteFileWhole(path, bytes);
  if (!failure.empty()) {
    std::cerr << "planetvis: " << failure << '\n';
    return 1;
  }
  if (path != "-") std::cerr << "planetvis: " << what << " written to " << path << '\n';
  return 0;
}

std::string WindowTitle(int planetNumber, int year) {
  std::string name = PlanetFileName(planetNumber);
  if (name.empty()) return "planetvis";
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return "planetvis: " + name + " " + std::to_string(year);
}

// The image (the one asked for, or the default one when no window shows the diagram),
// the table and the print chart; 0, or 1 when one of them could not be written.
// {planet} and {year} in the names stand for planetNumber and year.
int WriteOutputs(const ToolOptions& options, const Graphics& graphics, const YearTable& table,
                 int planet, int year) {
  const std::string imagePattern = ExpandPattern(options.outputPattern, planet, year);
  int status = 0;
  std::string imagePath = imagePattern;
  if (imagePath.empty() && graphics.display == nullptr) imagePath = kDefaultImagePath;
  if (!imagePath.empty()) {
    const PngBytes png = EncodePngBytes(graphics.frame);
    if (!png.error.empty()) {
      std::cerr << "planetvis: cannot write " << imagePath << ": " << png.error << '\n';
      status = 1;
    } else {
      status |= WriteOutput(imagePath, png.bytes, "diagram");
    }
  }
  if (!options.tablePattern.empty()) {
    status |= WriteOutput(ExpandPattern(options.tablePattern, planet, year),
                          YearTableCsv(table, options.tableFormat), "table");
  }
  if (!options.chartPattern.empty()) {
    const std::string path = ExpandPattern(options.chartPattern, planet, year);
    const ChartBytes chart = RenderChartFile(table, options.chart, path);
    if (!chart.error.empty()) {
      std::cerr << "planetvis: " << chart.error << '\n';
      status = 1;
    } else {
      status |= WriteOutput(path, chart.bytes, "chart");
    }
  }
  return status;
}

}  // namespace

bool DataOnStandardOutput(const ToolOptions& options) {
  return options.outputPattern == "-" || options.tablePattern == "-";
}

std::string CheckBeforeDialogue(const ToolOptions& options) {
  if (options.outputPattern == "-" && options.tablePattern == "-") {
    return "--output - and --table - cannot both use standard output";
  }
  const std::string tableFile = options.tablePattern == "-" ? "/dev/stdout" : options.tablePattern;
  if (!options.outputPattern.empty() && !tableFile.empty() &&
      SameOutputFile(options.outputPattern, tableFile)) {
    return "--output and --table name the same file";
  }
  if (options.precise && !PreciseAvailable()) return "--precise is not available in this build";
  if (!options.chartPattern.empty()) {
    if (std::string problem = CheckChartPath(options.chartPattern); !problem.empty())
      return problem;
  }
  for (const std::string* pattern :
       {&options.outputPattern, &options.tablePattern, &options.chartPattern}) {
    if (pattern->empty() || *pattern == "-") continue;
    // A folder named after the answers can only be checked once they are known.
    const std::size_t slash = pattern->rfind('/');
    if (slash != std::string::npos && HasField(pattern->substr(0, slash))) continue;
    if (const std::string failure = CheckOutputFolder(*pattern); !failure.empty()) return failure;
  }
  return {};
}

int RunProgram(const ToolOptions& options, Console& console, Graphics& graphics,
               const DisplayOpener& openDisplay) {
  Parameters parameters;
  try {
    if (!TitleScreen(console)) return 0;
    ParameterDialogue(console, parameters);
  } catch (const InputError& error) {
    RestoreTerminal();
    std::cerr << error.what() << '\n';
    return 1;
  }
  const int planet = parameters.planetNumber;
  const int year = parameters.year;
  const std::string imagePattern = ExpandPattern(options.outputPattern, planet, year);
  if (options.precise && !PreciseYearSupported(year)) {
    std::cerr << "planetvis: --precise: the year " << year << " is outside " << kPreciseFirstYear
              << " to " << kPreciseLastYear << '\n';
    return 2;
  }

  graphics.savePath =
      imagePattern.empty() || imagePattern == "-" ? kDefaultImagePath : imagePattern;
  InitGraph(graphics, openDisplay ? openDisplay(WindowTitle(planet, year)) : nullptr);
  const YearRequest request = RequestOf(parameters);
  // CheckBeforeDialogue has made sure that a build without the precise method never
  // gets here with --precise.
  std::optional<YearTable> precise;
  if (options.precise) precise = PreciseYearTable(request);
  const YearTable table =
      precise
          ? std::move(*precise)
          : SweepYear(request, [&console](int nextMonth) { WriteMonthDone(console, nextMonth); });
  DrawScreenDiagram(table, StyleOf(parameters), graphics);
  // The outputs are on the disk before the wait: whatever becomes of the window, they are safe.
  const int status = WriteOutputs(options, graphics, table, planet, year);
  const WaitEnd end = WaitForEnter(console, graphics);
  CloseGraph(graphics);
  if (end == WaitEnd::kDisplayLost) {
    std::cerr << "planetvis: the window was destroyed\n";
    return 1;
  }
  return status;
}

}  // namespace planetvis
