#include "window/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "screen/graphics.h"

namespace planetvis {
namespace {

// Needs a display; run under a virtual X server (window_xvfb_test.sh), which sets
// PLANETVIS_WINDOW_TEST=1. Skipped otherwise.
TEST(WindowTest, ShowsTheScreenInAWindow) {
  const char* wanted = std::getenv("PLANETVIS_WINDOW_TEST");
  if (wanted == nullptr || std::strcmp(wanted, "1") != 0)
    GTEST_SKIP() << "set PLANETVIS_WINDOW_TEST=1 with a display";
  Graphics graphics;
  InitGraph(graphics, OpenWindow("planetvis"));
  ASSERT_NE(graphics.display, nullptr) << "no window opened";
  SetColor(graphics, 14);
  Rectangle(graphics, 137, 60, 502, 419);
  SetTextStyle(graphics, Font::kSmall, TextDirection::kVertical, 5);
  SetTextJustify(graphics, HorizontalJustify::kCentre, VerticalJustify::kCentre);
  OutTextXY(graphics, 72, 239, "JUPITER 1993");
  SetFillStyle(graphics, FillPattern::kWideDots, 12);
  FloodFill(graphics, 300, 200, 14);
  graphics.display->Present(graphics.frame);
  EXPECT_FALSE(graphics.display->Closed());
  EXPECT_FALSE(graphics.display->TakeEnter());

  // Each Enter (either key) is taken once; other keys are not Enter.
  for (const SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_a}) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  EXPECT_TRUE(graphics.display->TakeEnter());
  EXPECT_TRUE(graphics.display->TakeEnter());
  EXPECT_FALSE(graphics.display->TakeEnter());

  // A close of the window is reported, and drawing afterwards is harmless.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_TRUE(graphics.display->Closed());
  Line(graphics, 0, 0, 639, 479);
  graphics.display->Present(graphics.frame);
  EXPECT_TRUE(graphics.display->Closed());
  CloseGraph(graphics);
  EXPECT_EQ(graphics.display, nullptr);
  EXPECT_EQ(graphics.frame.At(137, 60), 14);
}

// The title names the chart; s asks for a save, Esc and q close the window.
TEST(WindowTest, TitleSaveAndCloseKeys) {
  const char* wanted = std::getenv("PLANETVIS_WINDOW_TEST");
  if (wanted == nullptr || std::strcmp(wanted, "1") != 0)
    GTEST_SKIP() << "set PLANETVIS_WINDOW_TEST=1 with a display";
  for (const SDL_Keycode closeKey : {SDLK_ESCAPE, SDLK_q}) {
    SCOPED_TRACE(closeKey);
    std::unique_ptr<Display> display = OpenWindow("planetvis - VENUS 1993");
    ASSERT_NE(display, nullptr);
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 100 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "planetvis - VENUS 1993");
    for (const SDL_Keycode key : {SDLK_s, SDLK_s, SDLK_a}) {
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.sym = key;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    EXPECT_TRUE(display->TakeSave());
    EXPECT_TRUE(display->TakeSave());
    EXPECT_FALSE(display->TakeSave());
    EXPECT_FALSE(display->Closed());
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = closeKey;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_TRUE(display->Closed());
    EXPECT_FALSE(display->TakeEnter());
  }
}

// Without a display the screen stays headless, quietly, and says why when asked.
TEST(WindowTest, StaysHeadlessWithoutADisplay) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0')) {
    GTEST_SKIP() << "a display is set";
  }
  EXPECT_EQ(OpenWindow(), nullptr);
  EXPECT_EQ(WindowUnavailable(), "no display is available");
}

}  // namespace
}  // namespace planetvis
