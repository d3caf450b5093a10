#pragma once
// Where the desktop window joins the run. Its library (window/) is not part of every
// build: without it the screen stays in memory and is written as PNG.

#include <memory>
#include <string>

#include "screen/graphics.h"

namespace planetvis {

// A desktop window titled `title` to show the screen in; null when this build has no
// window or no display is available.
std::unique_ptr<Display> OpenScreenWindow(const std::string& title);

// Why OpenScreenWindow gave no window, for a message: "no display is available", "this
// build has no window", or a library of the window's that is not installed.
std::string NoWindowReason();

}  // namespace planetvis
