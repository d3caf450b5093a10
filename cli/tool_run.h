#pragma once
// A run driven by options alone: no title screen, no dialogue; planned once (plan/), for
// one place or for the places of a file, carried out in one pass (outputs/), then the
// window, and the program ended.

#include <cstdint>
#include <functional>

#include "cli/options.h"
#include "dialogue/wait.h"
#include "io/expected.h"
#include "request/request.h"

namespace planetvis {

// The environment's part of a run, read as input like any other: `variable` gives a
// variable's value (null when it is not set). SOURCE_DATE_EPOCH, when set, gives the
// instant the run's files say they were made (whole seconds from 0 to 253402300799, the
// end of the year 9999); --shard auto takes its share from the job scheduler's variables.
// Fails, naming the variable, for a value the program cannot use.
using Variables = std::function<const char*(const char*)>;
Expected<ChartRequest> WithEnvironment(ChartRequest request, const Variables& variable);

// The whole non-interactive run. Without --output, the screen goes to
// "<planet>-<year>.png" unless a table or a print chart is asked for, or the window
// shows it. Returns the exit status: 0 when every output was written (and every line of
// a places file read), 1 when one was not, 2 for options that cannot be run; every
// failure is one line on standard error. --window shows the chart on the display
// openDisplay makes (the desktop window when it is empty).
int RunWithOptions(const ChartRequest& request, const DisplayOpener& openDisplay = {});

// The program's run driven by options, from its command line and environment: the config
// file's values under the command line's (--config FILE, else
// $XDG_CONFIG_HOME/planetvis/planetvis.conf or ~/.config/planetvis/planetvis.conf when
// there is one), the command line's own place refused beside --places, the environment
// read by WithEnvironment, then RunWithOptions. Returns the exit status.
int RunCommandLine(const CommandLine& commandLine, const Variables& variable);

}  // namespace planetvis
