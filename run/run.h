#pragma once
// One run of the program through its dialogue, from the title screen to the finished
// diagram, with the outputs the command line asks for.

#include <functional>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "run/options.h"

namespace planetvis {

// The PNG written when no window could be shown and no --output was given.
inline constexpr const char* kDefaultImagePath = "planetvis.png";

// What can be checked before the dialogue starts: the output folders (of names without
// {planet} or {year} in their folder part), a single user of standard output, and the
// features this build has. Empty when all is well, else one line saying what is wrong.
std::string CheckBeforeDialogue(const ToolOptions& options);

// Whether the dialogue must keep off standard output (a table or an image goes there).
bool DataOnStandardOutput(const ToolOptions& options);

// Makes the display that shows the screen once graphics start, given the window's title;
// a null display leaves the screen only in memory.
using DisplayOpener = std::function<std::unique_ptr<Display>(const std::string& title)>;

// The whole run: title screen, dialogue, graphics start (on the display openDisplay
// makes, when there is one), the year's sweep with a progress line a month, the diagram
// drawn from its table, the image, the table and the print chart written ({planet} and
// {year} in their names replaced by the answers), the wait for Enter and the close.
// Returns the exit status: 2 before the title screen when two outputs name the same
// file; an input error ends the run with a one-line message on stderr and status 1, and
// so do an output that cannot be written and a window destroyed by another program
// during the wait.
int RunProgram(const ToolOptions& options, Console& console, Graphics& graphics,
               const DisplayOpener& openDisplay = {});

}  // namespace planetvis
