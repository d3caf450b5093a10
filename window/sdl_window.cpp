// The SDL2 window. The framebuffer goes through two surfaces: an 8-bit one with the
// 16-colour palette, then one in the window's own pixel format, which is scaled onto
// the window. No renderer is used, so the window needs no graphics acceleration.
// SDL and Xlib are loaded when the first window opens, not with the program: a run that
// shows no window maps none of the libraries SDL brings (audio, codecs, Wayland, X).

#include "window/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "io/console.h"

namespace planetvis {

namespace {

// The functions of SDL and Xlib the window calls, looked up in the libraries once they
// are loaded.
// clang-format off
#define PLANETVIS_SDL_FUNCTIONS(F) \
  F(SDL_SetHint) \
  F(SDL_InitSubSystem) \
  F(SDL_GetCurrentVideoDriver) \
  F(SDL_QuitSubSystem) \
  F(SDL_Quit) \
  F(SDL_GetDisplayUsableBounds) \
  F(SDL_CreateWindow) \
  F(SDL_DestroyWindow) \
  F(SDL_HideWindow) \
  F(SDL_GetWindowSurface) \
  F(SDL_UpdateWindowSurface) \
  F(SDL_GetWindowWMInfo) \
  F(SDL_PollEvent) \
  F(SDL_StopTextInput) \
  F(SDL_CreateRGBSurfaceWithFormat) \
  F(SDL_FreeSurface) \
  F(SDL_SetPaletteColors) \
  F(SDL_LockSurface) \
  F(SDL_UnlockSurface) \
  F(SDL_UpperBlit) \
  F(SDL_UpperBlitScaled) \
  F(SDL_FillRect)
#define PLANETVIS_X11_FUNCTIONS(F) \
  F(XSetErrorHandler) \
  F(XSetIOErrorHandler)
// clang-format on

struct WindowLibraries {
#define PLANETVIS_DECLARE(name) decltype(&::name) name = nullptr;
  PLANETVIS_SDL_FUNCTIONS(PLANETVIS_DECLARE)
  PLANETVIS_X11_FUNCTIONS(PLANETVIS_DECLARE)
#undef PLANETVIS_DECLARE
};

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// SDL and Xlib with every function the window calls, or why they cannot be used.
struct LoadedLibraries {
  WindowLibraries functions;
  std::string missing;  // empty when all are there
};

// The libraries, loaded on the first call and kept until the process ends.
const LoadedLibraries& LoadWindowLibraries() {
  static LoadedLibraries libraries;
  static std::once_flag once;
  std::call_once(once, [] {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (sdl == nullptr || x11 == nullptr) {
      // Xlib first: SDL does not load without it.
      libraries.missing =
          std::string(x11 == nullptr ? "Xlib (libx11-6)" : "SDL 2 (libsdl2-2.0-0)") +
          " is not installed";
      return;
    }
    bool all = true;
#define PLANETVIS_BIND_SDL(name) all = Bind(sdl, #name, libraries.functions.name) && all;
#define PLANETVIS_BIND_X11(name) all = Bind(x11, #name, libraries.functions.name) && all;
    PLANETVIS_SDL_FUNCTIONS(PLANETVIS_BIND_SDL)
    PLANETVIS_X11_FUNCTIONS(PLANETVIS_BIND_X11)
#undef PLANETVIS_BIND_SDL
#undef PLANETVIS_BIND_X11
    if (!all) libraries.missing = "the installed SDL 2 or Xlib lacks a function the window calls";
  });
  return libraries;
}

// Drawing asks for a repaint often; the window repaints at most this often.
constexpr std::chrono::milliseconds kRepaintInterval{20};

// The X window shown, for the error handler, and whether an X error has said it is gone.
// Plain data only: the handlers run inside Xlib.
volatile unsigned long watchedWindow = 0;
volatile sig_atomic_t windowLost = 0;

// An error about our window (another client destroyed it): the window is lost, the run
// goes on. Other errors are not ours to end the run on.
int OnXError(::Display* /*connection*/, XErrorEvent* error) {
  if (watchedWindow != 0 && error->resourceid == watchedWindow &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    windowLost = 1;
  }
  return 0;
}

// The connection to the X server is broken. Xlib cannot go on, so the process ends here,
// with one line of our own in place of Xlib's report; the outputs are written before the
// wait for Enter, so they are on the disk by then.
int OnDisplayLost(::Display* /*connection*/) {
  RestoreTerminal();
  static constexpr char kMessage[] = "planetvis: lost the connection to the display\n";
  [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

// The X window that shows `window`, or 0 when it is not an X11 window.
unsigned long X11WindowOf(const WindowLibraries& lib, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (lib.SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return 0;
  return info.info.x11.window;
}

// Takes over Xlib's error handlers for an X11 window.
void WatchX11Window(const WindowLibraries& lib, SDL_Window* window) {
  watchedWindow = X11WindowOf(lib, window);
  windowLost = 0;
  if (watchedWindow == 0) return;
  lib.XSetErrorHandler(OnXError);
  lib.XSetIOErrorHandler(OnDisplayLost);
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool DisplayAvailable() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// SDL's video drivers to try, unless SDL_VIDEODRIVER names them: those of the displays
// named, so that SDL neither falls back on one that shows nothing nor tries Wayland
// without a compositor.
const char* DesktopDrivers() {
  if (Set("WAYLAND_DISPLAY")) return Set("DISPLAY") ? "wayland,x11" : "wayland";
  return "x11";
}

// Whether SDL's video driver named `driver` shows its windows on a desktop.
bool ShowsOnADesktop(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// The largest whole factor by which the screen fits the desktop's usable area.
int WindowScale(const WindowLibraries& lib) {
  SDL_Rect usable;
  if (lib.SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
}

class SdlWindow final : public Display {
 public:
  SdlWindow(const WindowLibraries& lib, SDL_Window* window, SDL_Surface* indexed, int scale)
      : lib_(lib), window_(window), indexed_(indexed), scale_(scale) {}
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  ~SdlWindow() override {
    lib_.SDL_FreeSurface(converted_);
    lib_.SDL_FreeSurface(indexed_);
    // A window destroyed by another client cannot be destroyed again: SDL would ask the
    // server to, and Xlib's handler, back in place once SDL stops, would end the process
    // on the error. Its connection closes with the process, which is about to end.
    if (windowLost != 0) return;
    lib_.SDL_DestroyWindow(window_);
    watchedWindow = 0;
    lib_.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    lib_.SDL_Quit();
  }

  void Refresh(const Framebuffer& frame) override {
    shown_ = &frame;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPaint_ < kRepaintInterval) return;
    PumpEvents();
    Paint(frame);
  }

  void Present(const Framebuffer& frame) override {
    shown_ = &frame;
    PumpEvents();
    Paint(frame);
  }

  bool Closed() override {
    PumpEvents();
    return closed_;
  }

  bool Lost() override {
    PumpEvents();
    return windowLost != 0;
  }

  bool TakeEnter() override {
    PumpEvents();
    if (enterCount_ == 0) return false;
    --enterCount_;
    return true;
  }

  bool TakeSave() override {
    PumpEvents();
    if (saveCount_ == 0) return false;
    --saveCount_;
    return true;
  }

 private:
  // Handles pending window events: a close, Enter keys, and exposures (repainted from
  // the framebuffer shown last).
  void PumpEvents() {
    // SDL may put the window on another X window once shown.
    if (watchedWindow != 0) watchedWindow = X11WindowOf(lib_, window_);
    bool exposed = false;
    SDL_Event event;
    while (lib_.SDL_PollEvent(&event) != 0) {
      switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            exposed = true;
          }
          break;
        case SDL_KEYDOWN:
          if (event.key.repeat != 0) break;
          switch (event.key.keysym.sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER: ++enterCount_; break;
            case SDLK_ESCAPE:
            case SDLK_q: closed_ = true; break;
            case SDLK_s: ++saveCount_; break;
            default: break;
          }
          break;
        default: break;
      }
    }
    if (closed_ && !hidden_) {
      lib_.SDL_HideWindow(window_);
      hidden_ = true;
    }
    if (exposed && shown_ != nullptr) Paint(*shown_);
  }

  void Paint(const Framebuffer& frame) {
    lastPaint_ = std::chrono::steady_clock::now();
    if (closed_ || windowLost != 0) return;
    SDL_Surface* target = lib_.SDL_GetWindowSurface(window_);
    if (target == nullptr) return;
    if (converted_ == nullptr || converted_->format->format != target->format->format) {
      lib_.SDL_FreeSurface(converted_);
      converted_ = lib_.SDL_CreateRGBSurfaceWithFormat(
          0, kScreenWidth, kScreenHeight, target->format->BitsPerPixel, target->format->format);
      if (converted_ == nullptr) return;
    }
    if (lib_.SDL_LockSurface(indexed_) != 0) return;
    auto* rows = static_cast<unsigned char*>(indexed_->pixels);
    for (int y = 0; y < kScreenHeight; ++y) {
      std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * indexed_->pitch,
                  frame.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth, kScreenWidth);
    }
    lib_.SDL_UnlockSurface(indexed_);
    if (lib_.SDL_UpperBlit(indexed_, nullptr, converted_, nullptr) != 0) return;
    // Centred, with black around it if the window came out larger than asked for.
    SDL_Rect placed{(target->w - kScreenWidth * scale_) / 2,
                    (target->h - kScreenHeight * scale_) / 2, kScreenWidth * scale_,
                    kScreenHeight * scale_};
    if (target->w != placed.w || target->h != placed.h) lib_.SDL_FillRect(target, nullptr, 0);
    if (lib_.SDL_UpperBlitScaled(converted_, nullptr, target, &placed) != 0) return;
    lib_.SDL_UpdateWindowSurface(window_);
  }

  const WindowLibraries& lib_;
  SDL_Window* window_;
  SDL_Surface* indexed_;
  SDL_Surface* converted_ = nullptr;
  int scale_;
  const Framebuffer* shown_ = nullptr;
  std::chrono::steady_clock::time_point lastPaint_{};
  bool closed_ = false;
  bool hidden_ = false;
  int enterCount_ = 0;
  int saveCount_ = 0;
};

// The 8-bit surface with the 16-colour palette, or null.
SDL_Surface* IndexedSurface(const WindowLibraries& lib) {
  SDL_Surface* surface =
      lib.SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 8, SDL_PIXELFORMAT_INDEX8);
  if (surface == nullptr) return nullptr;
  SDL_Color colours[kPalette.size()];
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    colours[i] =
        SDL_Color{static_cast<Uint8>(kPalette[i] >> 16), static_cast<Uint8>(kPalette[i] >> 8),
                  static_cast<Uint8>(kPalette[i]), 255};
  }
  if (lib.SDL_SetPaletteColors(surface->format->palette, colours, 0,
                               static_cast<int>(kPalette.size())) != 0) {
    lib.SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace

std::string WindowUnavailable() {
  if (!DisplayAvailable()) return "no display is available";
  return LoadWindowLibraries().missing;
}

std::unique_ptr<Display> OpenWindow(const std::string& title) {
  if (!DisplayAvailable()) return nullptr;
  const LoadedLibraries& loaded = LoadWindowLibraries();
  if (!loaded.missing.empty()) return nullptr;
  const WindowLibraries& lib = loaded.functions;
  // Only video is started: no audio, no signal handlers of SDL's own (Ctrl-C in the
  // console keeps its usual effect), the screensaver and compositor left alone.
  lib.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  lib.SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  lib.SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  lib.SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  lib.SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
  lib.SDL_SetHint(SDL_HINT_APP_NAME, "planetvis");
  if (!Set("SDL_VIDEODRIVER")) lib.SDL_SetHint(SDL_HINT_VIDEODRIVER, DesktopDrivers());
  // The window surface without framebuffer acceleration: on a large desktop without a
  // GPU, the software renderer's texture otherwise takes close to a minute to appear.
  lib.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (lib.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    lib.SDL_Quit();
    return nullptr;
  }
  // A display no one sees (SDL's offscreen or dummy driver, which it falls back on when
  // the X server does not answer) is no window: nobody could press a key in it.
  if (!ShowsOnADesktop(lib.SDL_GetCurrentVideoDriver())) {
    lib.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    lib.SDL_Quit();
    return nullptr;
  }
  const int scale = WindowScale(lib);
  SDL_Window* window =
      lib.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_SHOWN);
  SDL_Surface* indexed = window != nullptr ? IndexedSurface(lib) : nullptr;
  if (indexed == nullptr) {
    if (window != nullptr) lib.SDL_DestroyWindow(window);
    lib.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    lib.SDL_Quit();
    return nullptr;
  }
  // Keys arrive as key events; no text input, so no input method is started.
  lib.SDL_StopTextInput();
  WatchX11Window(lib, window);
  return std::make_unique<SdlWindow>(lib, window, indexed, scale);
}

}  // namespace planetvis
