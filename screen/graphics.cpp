// The framebuffer's drawing state and primitives: lines, rectangles, pixels and the
// flood fill. Text lives in stroked_text.cpp; both draw through raster.h.

#include "screen/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "screen/raster.h"

namespace planetvis {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000,  // 0 black
    0x0000AA,  // 1 blue
    0x00AA00,  // 2 green
    0x00AAAA,  // 3 cyan
    0xAA0000,  // 4 red
    0xAA00AA,  // 5 magenta
    0xAA5500,  // 6 brown
    0xAAAAAA,  // 7 light grey
    0x555555,  // 8 dark grey
    0x5555FF,  // 9 light blue
    0x55FF55,  // 10 light green
    0x55FFFF,  // 11 light cyan
    0xFF5555,  // 12 light red
    0xFF55FF,  // 13 light magenta
    0xFFFF55,  // 14 yellow
    0xFFFFFF,  // 15 white
};

namespace {

constexpr std::uint8_t kBackground = 0;

std::uint8_t ColourIndex(int colour) {
  return static_cast<std::uint8_t>(colour & 15);
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Offset of the minor coordinate at step t (0 <= t <= steps) of a line whose minor
// coordinate moves by span (0 <= span <= steps) in total: t * span / steps rounded,
// halves toward the far end.
std::int64_t MinorOffset(std::int64_t t, std::int64_t span, std::int64_t steps) {
  return (2 * t * span + steps) / (2 * steps);
}

// The first step t in 0..steps whose minor offset reaches target; steps + 1 if none.
// MinorOffset grows with t, from 0 at t = 0 to span at t = steps.
std::int64_t FirstStepReaching(std::int64_t target, std::int64_t span, std::int64_t steps) {
  if (target <= 0) return 0;
  if (target > span) return steps + 1;
  std::int64_t low = 0;       // MinorOffset(low) < target
  std::int64_t high = steps;  // MinorOffset(high) >= target
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    if (MinorOffset(middle, span, steps) >= target) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

std::uint16_t CurrentLinePattern(const Graphics& graphics) {
  return graphics.state.lineStyle == LineStyle::kDotted ? kDottedPattern : kSolidPattern;
}

// Wide dots: one dot in every 4 x 4 cell, the cells of alternate rows shifted by half a
// cell, fixed to the screen so that neighbouring fills meet seamlessly.
bool WideDotBit(int x, int y) {
  return (y % 8 == 0 && x % 4 == 0) || (y % 8 == 4 && x % 4 == 2);
}

// Whether the fill pattern sets pixel (x, y).
bool FillPatternBit(FillPattern pattern, int x, int y) {
  switch (pattern) {
    case FillPattern::kEmpty: return false;
    case FillPattern::kWideDots: return WideDotBit(x, y);
    case FillPattern::kSolid: break;
  }
  return true;
}

}  // namespace

void PlotPixel(Framebuffer& frame, int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  frame.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = ColourIndex(colour);
}

void DrawClippedLine(Framebuffer& frame, LineEnd from, LineEnd to, int colour,
                     std::uint16_t pattern) {
  const int x1 = from.x;
  const int y1 = from.y;
  const int x2 = to.x;
  const int y2 = to.y;
  // Work along the major axis (the one with the longer span), always in increasing
  // major coordinate, so that a line and its reverse have the same pixels.
  const bool xMajor = std::abs(std::int64_t{x2} - x1) >= std::abs(std::int64_t{y2} - y1);
  std::int64_t majorStart = xMajor ? x1 : y1;
  std::int64_t minorStart = xMajor ? y1 : x1;
  std::int64_t majorEnd = xMajor ? x2 : y2;
  std::int64_t minorEnd = xMajor ? y2 : x2;
  const bool reversed = majorEnd < majorStart;
  if (reversed) {
    std::swap(majorStart, majorEnd);
    std::swap(minorStart, minorEnd);
  }
  const std::int64_t steps = majorEnd - majorStart;
  if (steps == 0) {
    if (pattern & 1) PlotPixel(frame, x1, y1, colour);
    return;
  }
  const std::int64_t majorLimit = (xMajor ? kScreenWidth : kScreenHeight) - 1;
  const std::int64_t minorLimit = (xMajor ? kScreenHeight : kScreenWidth) - 1;
  const std::int64_t minorDirection = minorEnd >= minorStart ? 1 : -1;
  const std::int64_t span = (minorEnd - minorStart) * minorDirection;

  // The steps whose major coordinate lies on the screen...
  std::int64_t first = std::max<std::int64_t>(0, -majorStart);
  std::int64_t last = std::min<std::int64_t>(steps, majorLimit - majorStart);
  // ... and whose minor offset keeps the minor coordinate on it.
  const std::int64_t lowOffset = minorDirection > 0 ? -minorStart : minorStart - minorLimit;
  const std::int64_t highOffset = minorDirection > 0 ? minorLimit - minorStart : minorStart;
  first = std::max(first, FirstStepReaching(lowOffset, span, steps));
  last = std::min(last, FirstStepReaching(highOffset + 1, span, steps) - 1);

  for (std::int64_t t = first; t <= last; ++t) {
    const std::int64_t fromFirstEndpoint = reversed ? steps - t : t;
    if (((pattern >> (fromFirstEndpoint % 16)) & 1) == 0) continue;
    const auto major = static_cast<int>(majorStart + t);
    const auto minor = static_cast<int>(minorStart + minorDirection * MinorOffset(t, span, steps));
    PlotPixel(frame, xMajor ? major : minor, xMajor ? minor : major, colour);
  }
}

void RefreshDisplay(Graphics& graphics) {
  if (graphics.display) graphics.display->Refresh(graphics.frame);
}

void InitGraph(Graphics& graphics, std::unique_ptr<Display> display) {
  graphics.state = {};
  graphics.frame.pixels.fill(kBackground);
  graphics.display = std::move(display);
  if (graphics.display) graphics.display->Present(graphics.frame);
}

void ClearDevice(Graphics& graphics) {
  graphics.frame.pixels.fill(kBackground);
  RefreshDisplay(graphics);
}

void SetColor(Graphics& graphics, std::int16_t colour) {
  graphics.state.colour = ColourIndex(colour);
}

void SetLineStyle(Graphics& graphics, LineStyle style) {
  graphics.state.lineStyle = style;
}

void SetTextStyle(Graphics& graphics, Font font, TextDirection direction, std::int16_t size) {
  graphics.state.font = font;
  graphics.state.textDirection = direction;
  graphics.state.textSize = size;
}

void SetTextJustify(Graphics& graphics, HorizontalJustify horizontal, VerticalJustify vertical) {
  graphics.state.justifyHorizontal = horizontal;
  graphics.state.justifyVertical = vertical;
}

void Line(Graphics& graphics, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  DrawClippedLine(graphics.frame, {x1, y1}, {x2, y2}, graphics.state.colour,
                  CurrentLinePattern(graphics));
  RefreshDisplay(graphics);
}

void Rectangle(Graphics& graphics, std::int16_t x1, std::int16_t y1, std::int16_t x2,
               std::int16_t y2) {
  const std::uint16_t pattern = CurrentLinePattern(graphics);
  const int colour = graphics.state.colour;
  DrawClippedLine(graphics.frame, {x1, y1}, {x2, y1}, colour, pattern);
  DrawClippedLine(graphics.frame, {x2, y1}, {x2, y2}, colour, pattern);
  DrawClippedLine(graphics.frame, {x2, y2}, {x1, y2}, colour, pattern);
  DrawClippedLine(graphics.frame, {x1, y2}, {x1, y1}, colour, pattern);
  RefreshDisplay(graphics);
}

void PutPixel(Graphics& graphics, std::int16_t x, std::int16_t y, std::int16_t colour) {
  PlotPixel(graphics.frame, x, y, colour);
  RefreshDisplay(graphics);
}

void SetFillStyle(Graphics& graphics, FillPattern pattern, std::int16_t colour) {
  graphics.state.fillPattern = pattern;
  graphics.state.fillColour = ColourIndex(colour);
}

void FloodFill(Graphics& graphics, std::int16_t x, std::int16_t y, std::int16_t border) {
  if (!OnScreen(x, y)) return;
  Framebuffer& frame = graphics.frame;
  const std::uint8_t borderColour = ColourIndex(border);
  if (frame.At(x, y) == borderColour) return;

  // The region is found on the screen as it was before the fill, a run of a row at a
  // time: every pixel is taken once (the visited mask), and only pixels not yet taken
  // are tested against the border, so a fill colour equal to the border colour cannot
  // confuse it. A run reaches left and right to the border; the rows above and below it
  // get one pending pixel for each of their runs that touch it.
  const std::uint8_t fillColour = ColourIndex(graphics.state.fillColour);
  const FillPattern pattern = graphics.state.fillPattern;
  std::vector<std::uint8_t> visited(frame.pixels.size(), 0);
  std::uint8_t* const pixels = frame.pixels.data();
  const auto open = [&](std::size_t index) {
    return visited[index] == 0 && pixels[index] != borderColour;
  };
  std::vector<std::pair<std::int16_t, std::int16_t>> pending{{x, y}};
  while (!pending.empty()) {
    const auto [seedX, row] = pending.back();
    pending.pop_back();
    const auto rowStart = static_cast<std::size_t>(row) * kScreenWidth;
    if (!open(rowStart + static_cast<std::size_t>(seedX))) continue;
    std::size_t left = static_cast<std::size_t>(seedX);
    std::size_t right = left;
    while (left > 0 && open(rowStart + left - 1)) --left;
    while (right + 1 < kScreenWidth && open(rowStart + right + 1)) ++right;
    std::fill(visited.begin() + static_cast<std::ptrdiff_t>(rowStart + left),
              visited.begin() + static_cast<std::ptrdiff_t>(rowStart + right + 1), 1);
    for (std::size_t px = left; px <= right; ++px) {
      pixels[rowStart + px] =
          FillPatternBit(pattern, static_cast<int>(px), row) ? fillColour : kBackground;
    }
    for (const int next : {row - 1, row + 1}) {
      if (next < 0 || next >= kScreenHeight) continue;
      const auto nextStart = static_cast<std::size_t>(next) * kScreenWidth;
      const std::uint8_t* const taken = visited.data() + nextStart;
      // Mostly taken already (the run came from there): passed over many at a time.
      for (std::size_t px = left; px <= right;) {
        const void* free = std::memchr(taken + px, 0, right + 1 - px);
        if (free == nullptr) break;
        px = static_cast<std::size_t>(static_cast<const std::uint8_t*>(free) - taken);
        if (!open(nextStart + px)) {
          ++px;
          continue;
        }
        pending.emplace_back(static_cast<std::int16_t>(px), static_cast<std::int16_t>(next));
        while (px <= right && open(nextStart + px)) ++px;
      }
    }
  }
  RefreshDisplay(graphics);
}

void CloseGraph(Graphics& graphics) {
  graphics.display.reset();
}

}  // namespace planetvis
