#pragma once
// The 640 x 480, 16-colour graphics screen: an in-memory framebuffer with the drawing
// operations the diagram uses. A window, when one is open, only shows the framebuffer;
// everything here runs headless.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace planetvis {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// Line styles of SetLineStyle.
inline constexpr std::int16_t kSolidLine = 0;
inline constexpr std::int16_t kDottedLine = 1;
// Fill pattern of SetFillStyle: wide dots.
inline constexpr std::int16_t kWideDotFill = 10;
// The small stroked font of SetTextStyle, and the two text directions.
inline constexpr std::int16_t kSmallFont = 2;
inline constexpr std::int16_t kHorizontalText = 0;
inline constexpr std::int16_t kVerticalText = 1;
// Justification of SetTextJustify: horizontal left/centre/right, vertical bottom/centre/top.
inline constexpr std::int16_t kJustifyLeft = 0;
inline constexpr std::int16_t kJustifyCentre = 1;
inline constexpr std::int16_t kJustifyRight = 2;
inline constexpr std::int16_t kJustifyBottom = 0;
inline constexpr std::int16_t kJustifyTop = 2;

// Palette indices 0 to 15, one byte a pixel, row by row from the top-left corner.
struct Framebuffer {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
};

// The classic 16-colour PC palette, 0 black to 15 white, as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kPalette;

// What shows the framebuffer live (the desktop window). Drawing calls Refresh often;
// the backend decides how often it really repaints.
class Display {
 public:
  virtual ~Display() = default;
  virtual void Refresh(const Framebuffer& frame) = 0;
  // Repaints at once and handles pending window events.
  virtual void Present(const Framebuffer& frame) = 0;
  // True once the user has closed the window.
  virtual bool Closed() = 0;
  // True once, for each Enter pressed in the window since the last call.
  virtual bool TakeEnter() = 0;
  // True once, for each press of the key that saves the screen since the last call.
  virtual bool TakeSave() { return false; }
  // True once the window is gone without the user closing it (another program destroyed
  // it); the framebuffer is still whole.
  virtual bool Lost() { return false; }
};

// The graphics screen and its drawing state, owned by the main program.
struct Graphics {
  Framebuffer frame;
  std::int16_t colour = 15;
  std::int16_t lineStyle = kSolidLine;
  std::uint16_t linePattern = 0;
  std::int16_t lineThickness = 1;
  std::int16_t font = 0;
  std::int16_t textDirection = kHorizontalText;
  std::int16_t textSize = 1;
  std::int16_t justifyHorizontal = kJustifyLeft;
  std::int16_t justifyVertical = kJustifyTop;
  std::int16_t fillPattern = 1;
  std::int16_t fillColour = 15;
  bool open = false;
  // Whether InitGraph may open a desktop window (off in tests and with no display).
  bool windowAllowed = true;
  std::string windowTitle = "planetvis";
  // Where the window's save key writes the screen, as a PNG.
  std::string savePath = "planetvis.png";
  std::unique_ptr<Display> display;
};

// Starts the screen: driver 0 detects the hardware and `mode` receives the mode chosen;
// path is the driver directory, accepted and needing no files. Opens a window when one
// is allowed and a display is available. The screen is cleared, lines solid and
// 1 pixel, text justified left and top.
void InitGraph(Graphics& graphics, std::int16_t& driver, std::int16_t& mode,
               const std::string& path);
void ClearDevice(Graphics& graphics);
// Largest valid coordinates: 639 and 479.
std::int16_t GetMaxX(const Graphics& graphics);
std::int16_t GetMaxY(const Graphics& graphics);
// Colour numbers keep their low four bits.
void SetColor(Graphics& graphics, const std::int16_t& colour);
void SetLineStyle(Graphics& graphics, const std::int16_t& style, const std::uint16_t& pattern,
                  const std::int16_t& thickness);
void SetTextStyle(Graphics& graphics, const std::int16_t& font, const std::int16_t& direction,
                  const std::int16_t& size);
void SetTextJustify(Graphics& graphics, const std::int16_t& horizontal,
                    const std::int16_t& vertical);
// Drawing: any coordinates are allowed; what lies off the screen is clipped.
void Line(Graphics& graphics, const std::int16_t& x1, const std::int16_t& y1,
          const std::int16_t& x2, const std::int16_t& y2);
void Rectangle(Graphics& graphics, const std::int16_t& x1, const std::int16_t& y1,
               const std::int16_t& x2, const std::int16_t& y2);
void PutPixel(Graphics& graphics, const std::int16_t& x, const std::int16_t& y,
              const std::int16_t& colour);
void OutTextXY(Graphics& graphics, const std::int16_t& x, const std::int16_t& y,
               const std::string& text);
void SetFillStyle(Graphics& graphics, const std::int16_t& pattern, const std::int16_t& colour);
// Fills the region around (x, y) enclosed by pixels of colour `border`.
void FloodFill(Graphics& graphics, const std::int16_t& x, const std::int16_t& y,
               const std::int16_t& border);
// Closes the window, if any; the framebuffer keeps the final screen.
void CloseGraph(Graphics& graphics);

// Size in pixels of the box a text fills in the current text style, turned or not:
// width along x, height along y.
struct TextBox {
  int width = 0;
  int height = 0;
};
TextBox TextExtent(const Graphics& graphics, const std::string& text);

}  // namespace planetvis
