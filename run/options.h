#pragma once
// The command line of the program as a tool: every answer of the dialogue as an option,
// where the results go, and the defaults a config file may hold. Parsing and checking
// only; nothing here reads a file or the environment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/csv.h"

namespace planetvis {

// How the chart for print is laid out. The chart library's own options are formed from
// these where it is called (optional_features.cpp), so that its header stays out of the
// files that draw the screen.
enum class PaperSize : std::int8_t { kA4, kA5, kLetter };
enum class PaperOrientation : std::int8_t { kPortrait, kLandscape };
enum class ChartLanguage : std::int8_t { kRomanian, kEnglish };
enum class ChartTheme : std::int8_t { kPrint, kScreen };  // dark on white; the screen's colours

struct PrintChartOptions {
  PaperSize page = PaperSize::kA4;
  PaperOrientation orientation = PaperOrientation::kPortrait;
  int dotsPerInch = 300;  // PNG only
  ChartLanguage language = ChartLanguage::kRomanian;
  ChartTheme theme = ChartTheme::kPrint;
};

// The answers the dialogue would ask for, each empty until an option gives it.
struct ParameterOptions {
  std::optional<std::int16_t> year;
  std::vector<std::int16_t> planets;     // one or more planet numbers, 1 to 7, in the order given
  std::optional<double> latitudeDeg;     // north positive
  std::optional<double> longitudeHours;  // east positive; --longitude gives degrees / 15
  std::optional<double> zoneHours;       // zone time minus UT
  std::optional<std::string> timeZoneName;  // IANA name; excludes zoneHours
  std::optional<bool> hatching;
  std::optional<std::int16_t> hatchColour;
  std::vector<std::int16_t>
      colours;  // FRAME,TWILIGHT with hatching, FRAME,SUN,TWILIGHT,PLANET without
  std::optional<std::int16_t> marginX;
  std::optional<std::int16_t> marginY;
};

struct ToolOptions {
  ParameterOptions parameters;
  // True when an option of the dialogue's answers was given on the command line: the run
  // is then non-interactive. Values from a config file alone never make it so.
  bool nonInteractive = false;

  std::string outputPattern;  // PNG of the screen, "-" for standard output; {planet}, {year}
  std::string tablePattern;   // CSV of the times, "-" for standard output; {planet}, {year}
  TableFormat tableFormat = TableFormat::kHours;
  bool window = false;     // show the window in a non-interactive run
  std::string configPath;  // --config FILE; empty: the usual place

  // The chart for print and the precise method.
  std::string chartPattern;
  PrintChartOptions chart;
  bool precise = false;

  // The options the command line gave, by their long names ("--page"), in its order: a
  // config file's value gives way only to these.
  std::vector<std::string> given;
};

enum class CommandAction : std::int8_t { kRun, kHelp, kVersion, kUsageError };

struct CommandLineResult {
  CommandAction action = CommandAction::kRun;
  ToolOptions options;
  // For kUsageError: one line saying what was wrong (without the program's name), and
  // whether the "Try 'planetvis --help'" hint should follow it (a misused option rather
  // than a value out of range).
  std::string error;
  bool suggestHelp = false;
};

// Parses the arguments after the program's name with getopt_long: --opt=value and
// --opt value, "--" ends the options. Every value is checked (see the help text). Does
// not merge a config file: see ParseConfigFile and MergeOptions.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);

// A config file: one "name = value" (or a bare "name" for a switch) a line, the names of
// the long options without "--"; blank lines and lines starting with '#' are skipped.
// `fileName` is only used in the error message ("FILE:LINE: ...").
CommandLineResult ParseConfigFile(std::string_view text, const std::string& fileName);

// The config file's options under the command line's: every value the command line gives
// wins. --zone and --timezone count as one choice, and so do --hatch and --no-hatch.
ToolOptions MergeOptions(const ToolOptions& fromConfig, const ToolOptions& fromCommandLine);

// The options required for a non-interactive run that are still missing, named as
// options ("--year, --latitude"); empty when none is.
std::string MissingParameterOptions(const ParameterOptions& parameters);

const std::string& HelpText();

// Planet names: English, lower case, as used in file names ("venus"); "" outside 1..7.
std::string PlanetFileName(int planetNumber);

// The planets option's value, or empty for text it does not accept (the other values'
// parsers are in run/values.h): "all", or a comma list of numbers 1 to 7 and names in
// English or Romanian, any case.
std::optional<std::vector<std::int16_t>> ParsePlanets(std::string_view text);

// Replaces {planet} and {year} in a file name pattern.
std::string ExpandPattern(const std::string& pattern, int planetNumber, int year);

}  // namespace planetvis
