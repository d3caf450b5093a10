#include "screen/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace planetvis {
namespace {

struct Point {
  int x;
  int y;
  bool operator==(const Point&) const = default;
};

// The pixels of colour `colour`, row by row.
std::vector<Point> PixelsOf(const Framebuffer& frame, int colour) {
  std::vector<Point> found;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (frame.At(x, y) == colour) found.push_back({x, y});
    }
  }
  return found;
}

int CountOf(const Framebuffer& frame, int colour) {
  return static_cast<int>(PixelsOf(frame, colour).size());
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGraph(graphics); }
  void DrawLine(int x1, int y1, int x2, int y2) {
    Line(graphics, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
         static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2));
  }
  Graphics graphics;
};

// A display that counts what it is asked to show.
class CountingDisplay final : public Display {
 public:
  explicit CountingDisplay(int& presented) : presented_(presented) {}
  void Refresh(const Framebuffer& /*frame*/) override {}
  void Present(const Framebuffer& /*frame*/) override { ++presented_; }
  bool Closed() override { return false; }
  bool TakeEnter() override { return false; }

 private:
  int& presented_;
};

// InitGraph resets whatever state a screen was left in, and shows the cleared screen on
// the display it is handed; CloseGraph lets the display go and keeps the pixels.
TEST(InitGraphTest, ResetsTheStateAndShowsTheClearedScreenOnTheDisplayGiven) {
  Graphics graphics;
  graphics.frame.pixels.fill(7);
  graphics.state.colour = 3;
  graphics.state.lineStyle = LineStyle::kDotted;
  graphics.state.font = Font::kSmall;
  graphics.state.textDirection = TextDirection::kVertical;
  graphics.state.textSize = 5;
  graphics.state.justifyHorizontal = HorizontalJustify::kCentre;
  graphics.state.justifyVertical = VerticalJustify::kCentre;
  graphics.state.fillPattern = FillPattern::kWideDots;
  graphics.state.fillColour = 2;
  int presented = 0;
  InitGraph(graphics, std::make_unique<CountingDisplay>(presented));
  EXPECT_EQ(presented, 1);
  ASSERT_NE(graphics.display, nullptr);
  EXPECT_EQ(CountOf(graphics.frame, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(graphics.state.colour, 15);
  EXPECT_EQ(graphics.state.lineStyle, LineStyle::kSolid);
  EXPECT_EQ(graphics.state.font, Font::kDefault);
  EXPECT_EQ(graphics.state.textDirection, TextDirection::kHorizontal);
  EXPECT_EQ(graphics.state.textSize, 1);
  EXPECT_EQ(graphics.state.justifyHorizontal, HorizontalJustify::kLeft);
  EXPECT_EQ(graphics.state.justifyVertical, VerticalJustify::kTop);
  EXPECT_EQ(graphics.state.fillPattern, FillPattern::kSolid);
  EXPECT_EQ(graphics.state.fillColour, 15);
  PutPixel(graphics, 1, 2, 9);
  CloseGraph(graphics);
  EXPECT_EQ(graphics.display, nullptr);
  EXPECT_EQ(graphics.frame.At(1, 2), 9);

  // Without a display the screen lives in memory only.
  InitGraph(graphics);
  EXPECT_EQ(graphics.display, nullptr);
  EXPECT_EQ(graphics.frame.At(1, 2), 0);
}

TEST_F(GraphicsTest, ClearDeviceBlanksTheScreen) {
  SetColor(graphics, 5);
  DrawLine(0, 0, 639, 479);
  ClearDevice(graphics);
  EXPECT_EQ(CountOf(graphics.frame, 0), kScreenWidth * kScreenHeight);
}

TEST_F(GraphicsTest, ColourNumbersKeepTheirLowFourBits) {
  struct Case {
    std::int16_t given;
    int kept;
  } const cases[] = {{0, 0},       {15, 15}, {16, 0},  {17, 1},
                     {0x7FFF, 15}, {-1, 15}, {-16, 0}, {-32768, 0}};
  for (const Case& c : cases) {
    SetColor(graphics, c.given);
    EXPECT_EQ(graphics.state.colour, c.kept) << c.given;
    ClearDevice(graphics);
    PutPixel(graphics, 3, 4, c.given);
    EXPECT_EQ(graphics.frame.At(3, 4), c.kept) << c.given;
  }
}

TEST_F(GraphicsTest, LinesIncludeBothEndpointsAndMatchTheirReverse) {
  struct Case {
    int x1, y1, x2, y2;
    int pixels;
  } const cases[] = {
      {10, 10, 10, 10, 1},       // a single point
      {10, 20, 30, 20, 21},      // horizontal
      {50, 5, 50, 100, 96},      // vertical
      {0, 0, 99, 99, 100},       // diagonal
      {100, 100, 110, 104, 11},  // shallow: one pixel per column
      {200, 100, 203, 140, 41},  // steep: one pixel per row
      {300, 300, 317, 293, 18},
  };
  SetColor(graphics, 9);
  for (const Case& c : cases) {
    ClearDevice(graphics);
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    const std::vector<Point> forward = PixelsOf(graphics.frame, 9);
    EXPECT_EQ(static_cast<int>(forward.size()), c.pixels) << c.x1 << "," << c.y1;
    EXPECT_EQ(graphics.frame.At(c.x1, c.y1), 9);
    EXPECT_EQ(graphics.frame.At(c.x2, c.y2), 9);
    ClearDevice(graphics);
    DrawLine(c.x2, c.y2, c.x1, c.y1);
    EXPECT_EQ(PixelsOf(graphics.frame, 9), forward) << c.x1 << "," << c.y1;
  }
}

// Lines wholly off the screen, including the 16-bit extremes and one that passes the
// corner outside the screen, draw nothing and never fault.
TEST_F(GraphicsTest, LinesOffTheScreenDrawNothing) {
  struct Case {
    int x1, y1, x2, y2;
  } const cases[] = {
      {-10, -10, -1, -1},
      {640, 0, 800, 479},
      {0, -5, 639, -1},
      {0, 480, 639, 32767},
      {-32768, -32768, -32768, 32767},
      {32767, -32768, 32767, 32767},
      {-32768, -32768, 32767, -32768},
      {-10, 5, 5, -10},
      {-32768, 100, -1, 32767},
      {700, -32768, 32767, 470},
  };
  SetColor(graphics, 14);
  for (const Case& c : cases) {
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(CountOf(graphics.frame, 14), 0) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// A clipped line keeps the pixels of the whole line: in every column (or row, for a
// steep line) it crosses on the screen there is exactly one pixel, within half a pixel
// of the ideal line.
TEST_F(GraphicsTest, ClippedLinesKeepThePixelsOfTheWholeLine) {
  struct Case {
    int x1, y1, x2, y2;
  } const cases[] = {
      {-32768, 0, 32767, 479},        {-32768, -32768, 32767, 32767}, {32767, 479, -32768, 0},
      {-100, 240, 2000, 200},         {-50, -80, 700, 530},           {320, -32768, 330, 32767},
      {-32000, 32767, 32767, -32000}, {5, -1000, 600, 479},           {-7, 3, 646, 476},
  };
  SetColor(graphics, 12);
  for (const Case& c : cases) {
    ClearDevice(graphics);
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    const double dx = c.x2 - c.x1;
    const double dy = c.y2 - c.y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int across = xMajor ? kScreenWidth : kScreenHeight;
    std::vector<int> perLine(static_cast<std::size_t>(across), 0);
    int inRange = 0;
    for (const Point& p : PixelsOf(graphics.frame, 12)) {
      const int major = xMajor ? p.x : p.y;
      const double ideal = xMajor ? c.y1 + (p.x - c.x1) * dy / dx : c.x1 + (p.y - c.y1) * dx / dy;
      EXPECT_LE(std::abs((xMajor ? p.y : p.x) - ideal), 0.5 + 1e-9)
          << c.x1 << "," << c.y1 << " at " << p.x << "," << p.y;
      ++perLine[static_cast<std::size_t>(major)];
    }
    for (int major = 0; major < across; ++major) {
      const double ideal =
          xMajor ? c.y1 + (major - c.x1) * dy / dx : c.x1 + (major - c.y1) * dx / dy;
      const int minorLimit = xMajor ? kScreenHeight : kScreenWidth;
      // Columns whose ideal point lies safely on the screen must have their pixel.
      if (ideal >= 0.5 && ideal <= minorLimit - 1.5) {
        EXPECT_EQ(perLine[static_cast<std::size_t>(major)], 1)
            << c.x1 << "," << c.y1 << " at " << major;
        ++inRange;
      } else {
        EXPECT_LE(perLine[static_cast<std::size_t>(major)], 1);
      }
    }
    EXPECT_GT(inRange, 0) << c.x1 << "," << c.y1;
  }
}

// Dotted: two pixels on, two off, counted from the line's first endpoint, also when
// that endpoint lies off the screen; every line starts the pattern afresh.
TEST_F(GraphicsTest, DottedLinesRunTheirPatternFromTheFirstEndpoint) {
  SetColor(graphics, 3);
  SetLineStyle(graphics, LineStyle::kDotted);
  DrawLine(10, 5, 21, 5);
  DrawLine(10, 6, 21, 6);
  DrawLine(21, 7, 10, 7);
  DrawLine(-1, 8, 10, 8);
  const std::vector<int> forward = {10, 11, 14, 15, 18, 19};
  const std::vector<int> backward = {12, 13, 16, 17, 20, 21};
  const std::vector<int> fromOffScreen = {0, 3, 4, 7, 8};
  const auto row = [&](int y) {
    std::vector<int> xs;
    for (int x = 0; x < kScreenWidth; ++x) {
      if (graphics.frame.At(x, y) == 3) xs.push_back(x);
    }
    return xs;
  };
  EXPECT_EQ(row(5), forward);
  EXPECT_EQ(row(6), forward);
  EXPECT_EQ(row(7), backward);
  EXPECT_EQ(row(8), fromOffScreen);

  SetLineStyle(graphics, LineStyle::kSolid);
  DrawLine(10, 9, 21, 9);
  EXPECT_EQ(row(9).size(), 12u);
}

TEST_F(GraphicsTest, RectanglesHaveTheirCornersAndNothingInside) {
  SetColor(graphics, 6);
  Rectangle(graphics, 30, 40, 10, 20);
  EXPECT_EQ(CountOf(graphics.frame, 6), 2 * 21 + 2 * 19);
  for (const Point corner : {Point{10, 20}, Point{30, 20}, Point{10, 40}, Point{30, 40}}) {
    EXPECT_EQ(graphics.frame.At(corner.x, corner.y), 6) << corner.x << "," << corner.y;
  }
  for (int y = 21; y < 40; ++y) {
    for (int x = 11; x < 30; ++x) EXPECT_EQ(graphics.frame.At(x, y), 0);
  }

  // Dotted, each side starts at a corner, so all four corners are drawn.
  ClearDevice(graphics);
  SetLineStyle(graphics, LineStyle::kDotted);
  Rectangle(graphics, 100, 100, 117, 131);
  for (const Point corner : {Point{100, 100}, Point{117, 100}, Point{100, 131}, Point{117, 131}}) {
    EXPECT_EQ(graphics.frame.At(corner.x, corner.y), 6) << corner.x << "," << corner.y;
  }
}

TEST_F(GraphicsTest, RectanglesAndPixelsOffTheScreenAreClipped) {
  SetColor(graphics, 2);
  Rectangle(graphics, -32768, -32768, 32767, 32767);
  Rectangle(graphics, -5, -5, 5, 5);
  for (const Point p :
       {Point{-1, 0}, Point{640, 0}, Point{0, 480}, Point{-32768, -32768}, Point{32767, 32767}}) {
    PutPixel(graphics, static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y), 2);
  }
  // Only the part of the small rectangle on the screen: x = 5 for y 0..5, y = 5 for x 0..5.
  EXPECT_EQ(CountOf(graphics.frame, 2), 11);
  EXPECT_EQ(graphics.frame.At(5, 5), 2);
  EXPECT_EQ(graphics.frame.At(5, 0), 2);
  EXPECT_EQ(graphics.frame.At(0, 5), 2);
}

class FloodFillTest : public GraphicsTest {
 protected:
  static constexpr int kBorder = 4;
  static constexpr int kFill = 10;
  // A closed box of the border colour from (100, 100) to (200, 160).
  void SetUp() override {
    GraphicsTest::SetUp();
    SetColor(graphics, kBorder);
    Rectangle(graphics, 100, 100, 200, 160);
  }
  bool Inside(int x, int y) const { return x > 100 && x < 200 && y > 100 && y < 160; }
  bool OnBorder(int x, int y) const {
    const bool side = (x == 100 || x == 200) && y >= 100 && y <= 160;
    const bool topOrBottom = (y == 100 || y == 160) && x >= 100 && x <= 200;
    return side || topOrBottom;
  }
};

TEST_F(FloodFillTest, SolidFillFillsTheClosedRegionOnly) {
  // Something of another colour inside: it belongs to the region and is filled over.
  SetColor(graphics, 7);
  DrawLine(120, 120, 180, 140);
  SetFillStyle(graphics, FillPattern::kSolid, kFill);
  FloodFill(graphics, 150, 130, kBorder);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int expected = Inside(x, y) ? kFill : OnBorder(x, y) ? kBorder : 0;
      ASSERT_EQ(graphics.frame.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(FloodFillTest, WideDotsSetSparseStaggeredDotsOnTheBackground) {
  SetColor(graphics, 7);
  DrawLine(120, 120, 180, 140);
  SetFillStyle(graphics, FillPattern::kWideDots, kFill);
  FloodFill(graphics, 150, 130, kBorder);
  int dots = 0;
  for (int y = 101; y < 160; ++y) {
    for (int x = 101; x < 200; ++x) {
      const int pixel = graphics.frame.At(x, y);
      ASSERT_TRUE(pixel == kFill || pixel == 0) << x << "," << y << " holds " << pixel;
      if (pixel == kFill) ++dots;
    }
  }
  // About one dot in sixteen pixels (99 x 59 inside).
  EXPECT_NEAR(dots, 99 * 59 / 16.0, 30);
  // Every 4 x 4 cell inside the box holds exactly one dot.
  for (int cellY = 104; cellY + 4 <= 160; cellY += 4) {
    for (int cellX = 104; cellX + 4 <= 200; cellX += 4) {
      int inCell = 0;
      for (int y = cellY; y < cellY + 4; ++y) {
        for (int x = cellX; x < cellX + 4; ++x) inCell += graphics.frame.At(x, y) == kFill;
      }
      EXPECT_EQ(inCell, 1) << cellX << "," << cellY;
    }
  }
  // Staggered: the dots of successive dot rows are not in the same columns.
  std::vector<int> firstDotX;
  for (int y = 101; y < 160; ++y) {
    for (int x = 101; x < 200; ++x) {
      if (graphics.frame.At(x, y) == kFill) {
        firstDotX.push_back(x);
        break;
      }
    }
  }
  ASSERT_GE(firstDotX.size(), 2u);
  EXPECT_NE(firstDotX[0], firstDotX[1]);
  // Outside the box nothing changed.
  EXPECT_EQ(graphics.frame.At(50, 50), 0);
  EXPECT_EQ(graphics.frame.At(300, 130), 0);
}

TEST_F(FloodFillTest, AGapInTheBorderLetsTheFillOut) {
  SetColor(graphics, 0);
  PutPixel(graphics, 200, 130, 0);
  SetFillStyle(graphics, FillPattern::kSolid, kFill);
  FloodFill(graphics, 150, 130, kBorder);
  EXPECT_EQ(graphics.frame.At(150, 130), kFill);
  EXPECT_EQ(graphics.frame.At(0, 0), kFill);
  EXPECT_EQ(graphics.frame.At(639, 479), kFill);
  EXPECT_EQ(CountOf(graphics.frame, kBorder), 2 * 101 + 2 * 59 - 1);
}

TEST_F(FloodFillTest, ADiagonalBorderHoldsTheFill) {
  // A diamond of diagonal lines: its pixels touch only at corners, which a 4-connected
  // fill cannot pass.
  ClearDevice(graphics);
  SetColor(graphics, kBorder);
  DrawLine(300, 200, 350, 250);
  DrawLine(350, 250, 300, 300);
  DrawLine(300, 300, 250, 250);
  DrawLine(250, 250, 300, 200);
  SetFillStyle(graphics, FillPattern::kSolid, kFill);
  FloodFill(graphics, 300, 250, kBorder);
  EXPECT_EQ(graphics.frame.At(300, 250), kFill);
  EXPECT_EQ(graphics.frame.At(300, 201), kFill);
  EXPECT_EQ(graphics.frame.At(0, 0), 0);
  EXPECT_EQ(graphics.frame.At(300, 199), 0);
  EXPECT_EQ(graphics.frame.At(351, 250), 0);
}

TEST_F(FloodFillTest, TerminatesWhenTheFillColourIsTheBorderColour) {
  SetFillStyle(graphics, FillPattern::kSolid, kBorder);
  FloodFill(graphics, 150, 130, kBorder);
  EXPECT_EQ(graphics.frame.At(150, 130), kBorder);
  EXPECT_EQ(graphics.frame.At(101, 101), kBorder);
  EXPECT_EQ(graphics.frame.At(50, 50), 0);
}

TEST_F(FloodFillTest, ASeedOnTheBorderOrOffTheScreenDoesNothing) {
  const Framebuffer before = graphics.frame;
  SetFillStyle(graphics, FillPattern::kSolid, kFill);
  struct Seed {
    int x, y;
  } const seeds[] = {{100, 130}, {200, 160},      {-1, 0},        {640, 10},
                     {10, 480},  {-32768, 32767}, {32767, -32768}};
  for (const Seed& seed : seeds) {
    FloodFill(graphics, static_cast<std::int16_t>(seed.x), static_cast<std::int16_t>(seed.y),
              kBorder);
    EXPECT_EQ(graphics.frame.pixels, before.pixels) << seed.x << "," << seed.y;
  }
}

// The region of a fill found pixel by pixel: the pixels 4-connected to the seed
// through pixels not of the border colour.
std::vector<bool> RegionOf(const Framebuffer& frame, int x, int y, std::uint8_t border) {
  std::vector<bool> region(frame.pixels.size(), false);
  std::vector<Point> pending{{x, y}};
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    if (p.x < 0 || p.x >= kScreenWidth || p.y < 0 || p.y >= kScreenHeight) continue;
    const auto index = static_cast<std::size_t>(p.y * kScreenWidth + p.x);
    if (region[index] || frame.pixels[index] == border) continue;
    region[index] = true;
    pending.insert(pending.end(), {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}});
  }
  return region;
}

// Scenes of random lines (of the border colour and of others, with gaps, spirals of
// runs that turn back on themselves), filled from several seeds with every pattern, the
// fill colour once the border's: the fill changes exactly the region, and each of its
// pixels to the pattern's pixel there.
TEST_F(GraphicsTest, FloodFillChangesExactlyTheRegionAPixelByPixelSearchFinds) {
  constexpr std::uint8_t kBorder = 4;
  std::mt19937 random(19);
  for (int scene = 0; scene < 12; ++scene) {
    ClearDevice(graphics);
    for (int line = 0; line < 40; ++line) {
      SetColor(graphics, line % 5 == 0 ? 7 : kBorder);
      DrawLine(static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 540) - 30,
               static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 540) - 30);
    }
    const FillPattern pattern = scene % 3 == 0   ? FillPattern::kSolid
                                : scene % 3 == 1 ? FillPattern::kWideDots
                                                 : FillPattern::kEmpty;
    const int colour = scene == 4 ? kBorder : 10;
    // The pattern over a whole empty screen.
    Graphics blank;
    InitGraph(blank);
    SetFillStyle(blank, pattern, static_cast<std::int16_t>(colour));
    FloodFill(blank, 0, 0, kBorder);
    for (int seed = 0; seed < 4; ++seed) {
      const int x = static_cast<int>(random() % kScreenWidth);
      const int y = static_cast<int>(random() % kScreenHeight);
      const Framebuffer before = graphics.frame;
      const std::vector<bool> region = RegionOf(before, x, y, kBorder);
      SetFillStyle(graphics, pattern, static_cast<std::int16_t>(colour));
      FloodFill(graphics, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kBorder);
      for (std::size_t i = 0; i < region.size(); ++i) {
        const std::uint8_t expected = region[i] ? blank.frame.pixels[i] : before.pixels[i];
        ASSERT_EQ(graphics.frame.pixels[i], expected)
            << "scene " << scene << ", seed " << x << "," << y << ", pixel " << i % kScreenWidth
            << "," << i / kScreenWidth;
      }
    }
  }
}

TEST_F(GraphicsTest, FillsTheWholeScreenWhenNoBorderIsThere) {
  SetFillStyle(graphics, FillPattern::kSolid, 13);
  FloodFill(graphics, 0, 0, 4);
  EXPECT_EQ(CountOf(graphics.frame, 13), kScreenWidth * kScreenHeight);
}

}  // namespace
}  // namespace planetvis
