#pragma once
// One run of the program, from the title screen to the finished diagram, and the
// command line that chooses where its results go.

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"

namespace planetvis {

struct RunOptions {
  std::string outputPath;  // PNG of the final screen; empty: only without a window
  std::string tablePath;   // CSV of the year's times; "-" for standard output; empty: none
};

// The PNG written when no window could be shown and no --output was given.
inline constexpr const char* kDefaultImagePath = "planetvis.png";

enum class CommandLine { kRun, kHelp, kVersion, kUsageError };

// Reads the options --output FILE, --table FILE, --help and --version (also written
// --output=FILE). On a usage error, `error` says what was wrong.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, RunOptions& options,
                             std::string& error);

const std::string& UsageText();

// The whole run: title screen, dialogue, graphics start, the year's sweep with a
// progress line a month, the diagram drawn from its table, the image and the table
// written, the wait for Enter and the close. Returns the exit status: 2 before the
// title screen when --output and --table name the same file; an input error ends the
// run with a one-line message on stderr and status 1, and so do an output that cannot be
// written and a window destroyed by another program during the wait.
int RunProgram(const RunOptions& options, Console& console, Graphics& graphics);

}  // namespace planetvis
