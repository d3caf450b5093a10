#pragma once
// The desktop window that shows the framebuffer live, through SDL2.

#include <memory>

#include "platform/graphics.h"

namespace planetvis {

// Opens the window titled "planetvis", the framebuffer scaled by the largest whole
// factor that fits the desktop (at least 1). Returns null, quietly, when there is no
// display (neither DISPLAY nor WAYLAND_DISPLAY set) or SDL's video cannot start.
// Destroying the result closes the window and stops SDL.
std::unique_ptr<Display> OpenWindow();

}  // namespace planetvis
