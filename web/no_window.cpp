// The page shows the framebuffer itself: the web build opens no window.

#include "platform/sdl_window.h"

namespace planetvis {

std::unique_ptr<Display> OpenWindow(const std::string& /*title*/) {
  return nullptr;
}

}  // namespace planetvis
