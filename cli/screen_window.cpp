// The window is built in when its library is part of the build (cli/CMakeLists.txt
// defines PLANETVIS_HAVE_WINDOW then).

#include "cli/screen_window.h"

#if PLANETVIS_HAVE_WINDOW
#include "window/sdl_window.h"
#endif

namespace planetvis {

std::unique_ptr<Display> OpenScreenWindow([[maybe_unused]] const std::string& title) {
#if PLANETVIS_HAVE_WINDOW
  return OpenWindow(title);
#else
  return nullptr;
#endif
}

std::string NoWindowReason() {
#if PLANETVIS_HAVE_WINDOW
  const std::string reason = WindowUnavailable();
  return reason.empty() ? "no display is available" : reason;
#else
  return "this build has no window";
#endif
}

}  // namespace planetvis
