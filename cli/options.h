#pragma once
// The command line of the program as a tool: every answer of the dialogue as an option,
// where the results go, and the defaults a config file may hold, all read into the one
// request. Parsing and checking only; nothing here reads a file or the environment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "request/request.h"

namespace planetvis {

enum class CommandAction : std::int8_t { kRun, kHelp, kVersion, kListCities };

// One option as given: its place in the options table and its value.
struct Setting {
  std::size_t option = 0;
  std::string value;
};

// A command line or a config file as read: what to do, and the request it makes.
struct CommandLine {
  CommandAction action = CommandAction::kRun;
  // The settings applied in their order to an empty request.
  ChartRequest request;
  // The settings as given, for a config file's to go under the command line's.
  std::vector<Setting> settings;
  // True when an option of the dialogue's answers was given on the command line: the run
  // is then non-interactive. Values from a config file alone never make it so.
  bool nonInteractive = false;
  std::string configPath;  // --config FILE; empty: the usual place
  std::string cityPrefix;  // kListCities: the prefix of the names to list
};

// A command line that cannot be run: one line saying what was wrong (without the
// program's name), and whether the "Try 'planetvis --help'" hint should follow it (a
// misused option rather than a value out of range).
struct UsageFailure {
  std::string message;
  bool suggestHelp = false;
};

// Parses the arguments after the program's name with getopt_long: --opt=value and
// --opt value, "--" ends the options. Every value is checked (see the help text). Does
// not merge a config file: see ParseConfigFile and MergeOptions.
Expected<CommandLine, UsageFailure> ParseCommandLine(const std::vector<std::string>& arguments);

// A config file: one "name = value" (or a bare "name" for a switch) a line, the names of
// the long options without "--"; blank lines and lines starting with '#' are skipped.
// `fileName` is only used in the error message ("FILE:LINE: ...").
Expected<CommandLine> ParseConfigFile(std::string_view text, const std::string& fileName);

// The config file's settings under the command line's: the config file's applied first,
// then the command line's, so that every value the command line gives wins. --zone and
// --timezone count as one choice, and so do --hatch and --no-hatch; a switch is on when
// either turns it on.
ChartRequest MergeOptions(const CommandLine& fromConfig, const CommandLine& fromCommandLine);

const std::string& HelpText();

}  // namespace planetvis
