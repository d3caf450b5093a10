#pragma once
// The desktop window that shows the framebuffer live, through SDL2.

#include <memory>
#include <string>

#include "screen/graphics.h"

namespace planetvis {

// Opens the window with `title`, the framebuffer scaled by the largest whole
// factor that fits the desktop (at least 1). Returns null, quietly, when there is no
// display (neither DISPLAY nor WAYLAND_DISPLAY set), SDL's video cannot start, or it
// starts only on a driver that shows nothing (offscreen, dummy).
// Destroying the result closes the window and stops SDL. Enter counts as Enter, Esc and q
// close the window like its close button, s asks for the screen to be saved.
std::unique_ptr<Display> OpenWindow(const std::string& title = "planetvis");

// What keeps OpenWindow from opening one before it tries: "no display is available", a
// library that is not installed ("SDL 2 (libsdl2-2.0-0) is not installed"); empty when
// nothing does (SDL's video may still fail to start). Loads SDL and Xlib if a display is set.
std::string WindowUnavailable();

}  // namespace planetvis
