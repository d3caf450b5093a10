// The curve labels at both ends of every curve, the legend and the title.

#include <cstdio>
#include <string>

#include "diagram/diagram.h"
#include "diagram/pixel_math.h"

namespace planetvis {

namespace {

// Leader length and text offsets of one kind of curve, in pixels.
struct LabelOffsets {
  int leader;     // length of the dotted leader
  int textRight;  // text offset at the 31 December end
  int textLeft;   // text offset at the 1 January end
  const char* risingText;
  const char* settingText;
};

// The offsets of kind 'S', 'c' or 'p'; nullptr for any other character.
const LabelOffsets* OffsetsOf(const char& eventKind) {
  static constexpr LabelOffsets kSun{28, 30, 40, "rS", "aS"};
  static constexpr LabelOffsets kTwilight{20, 20, 30, "ic", "sc"};
  static constexpr LabelOffsets kPlanet{39, 40, 53, "rp", "ap"};
  switch (eventKind) {
    case 'S': return &kSun;
    case 'c': return &kTwilight;
    case 'p': return &kPlanet;
    default: return nullptr;
  }
}

// Planet names by planet number, 1 Mercury to 7 Neptune.
constexpr const char* kPlanetNames[] = {"MERCUR", "VENUS",  "MARTE", "JUPITER",
                                        "SATURN", "URANUS", "NEPTUN"};

}  // namespace

void DrawCurveLabel(Graphics& graphics, const std::int16_t& x, const std::int16_t& y,
                    const std::int16_t& colour, const std::int16_t& labelEnd, const char& eventKind,
                    const char& eventSide) {
  SetColor(graphics, colour);
  SetLineStyle(graphics, kDottedLine, 0, 1);
  SetTextStyle(graphics, kSmallFont, kVerticalText, 4);
  if (labelEnd != kLabelRight && labelEnd != kLabelLeft) return;

  const LabelOffsets* offsets = OffsetsOf(eventKind);
  if (offsets == nullptr) return;
  // Right of the point at the 31 December end, left of it at the 1 January end.
  const int direction = labelEnd == kLabelRight ? 1 : -1;
  const int textOffset = labelEnd == kLabelRight ? offsets->textRight : offsets->textLeft;
  Line(graphics, x, y, ClampToInt16(x + direction * offsets->leader), y);

  const char* text = eventSide == 'r'   ? offsets->risingText
                     : eventSide == 'a' ? offsets->settingText
                                        : nullptr;
  if (text == nullptr) return;
  OutTextXY(graphics, ClampToInt16(x + direction * textOffset), ClampToInt16(y - 6), text);
}

std::string TitleText(const std::int16_t& planetNumber, const std::int16_t& year) {
  const std::string planetName =
      planetNumber >= 1 && planetNumber <= 7 ? kPlanetNames[planetNumber - 1] : "";
  char yearText[16];
  std::snprintf(yearText, sizeof yearText, "%4d", static_cast<int>(year));
  return (planetName + " " + yearText).substr(0, 13);
}

CurveAnchors AnchorsOf(const std::vector<DayPixels>& days) {
  CurveAnchors anchors;
  if (days.empty()) return anchors;
  for (std::size_t i = 0; i < anchors.first.size(); ++i) {
    anchors.first[i] = days.front().points[i].value_or(Pixel{});
    anchors.last[i] = days.back().points[i].value_or(Pixel{});
  }
  return anchors;
}

void DrawLabelsLegendAndTitle(Graphics& graphics, const CurveAnchors& anchors,
                              const std::int16_t& marginX, const std::int16_t& marginY,
                              const std::int16_t& frameColour, const std::int16_t& sunColour,
                              const std::int16_t& twilightColour, const std::int16_t& planetColour,
                              const std::int16_t& planetNumber, const std::int16_t& year) {
  // The six curves at one end, always in the same order; a curve whose event did not
  // happen on the anchor date is labelled at its anchor (0, 0).
  const auto drawEnd = [&](const std::array<Pixel, 6>& at, std::int16_t labelEnd) {
    const auto label = [&](Curve curve, std::int16_t colour, char kind, char side) {
      const Pixel& p = at[static_cast<std::size_t>(curve)];
      DrawCurveLabel(graphics, p.x, p.y, colour, labelEnd, kind, side);
    };
    label(Curve::kSunrise, sunColour, 'S', 'r');
    label(Curve::kSunset, sunColour, 'S', 'a');
    label(Curve::kTwilightBegin, twilightColour, 'c', 'r');
    label(Curve::kTwilightEnd, twilightColour, 'c', 'a');
    label(Curve::kPlanetRise, planetColour, 'p', 'r');
    label(Curve::kPlanetSet, planetColour, 'p', 'a');
  };
  drawEnd(anchors.first, kLabelLeft);
  drawEnd(anchors.last, kLabelRight);

  // Legend: three vertical columns 15 pixels apart in the middle of the right margin,
  // the rising-type texts in the lower part of the screen, the setting-type ones above.
  const int maxX = GetMaxX(graphics);
  const int maxY = GetMaxY(graphics);
  const int legendX = maxX - marginX / 2;
  SetColor(graphics, frameColour);
  SetTextStyle(graphics, kSmallFont, kVerticalText, 4);
  SetTextJustify(graphics, kJustifyCentre, kJustifyCentre);
  const int lowY = maxY / 2 + maxY / 4 - marginY / 2 + 30;
  OutTextXY(graphics, ClampToInt16(legendX), ClampToInt16(lowY), "rS - rasaritul Soarelui");
  OutTextXY(graphics, ClampToInt16(legendX + 15), ClampToInt16(lowY), "rp - rasaritul planetei");
  OutTextXY(graphics, ClampToInt16(legendX + 30), ClampToInt16(lowY),
            "ic - inceputul crepusculului");
  SetTextJustify(graphics, kJustifyCentre, kJustifyCentre);
  const int highY = (maxY / 2 - maxY / 4) + marginY / 2 - 30;
  OutTextXY(graphics, ClampToInt16(legendX), ClampToInt16(highY), "aS - apusul Soarelui");
  OutTextXY(graphics, ClampToInt16(legendX + 15), ClampToInt16(highY), "ap - apusul planetei");
  OutTextXY(graphics, ClampToInt16(legendX + 30), ClampToInt16(highY),
            "sc - sfarsitul crepusculului");

  // Title in the left margin, centred on the screen's middle row, still in frameColour.
  const std::string titleText = TitleText(planetNumber, year);
  SetTextStyle(graphics, kSmallFont, kVerticalText, 5);
  SetTextJustify(graphics, kJustifyCentre, kJustifyCentre);
  OutTextXY(graphics, ClampToInt16(marginX - 65), ClampToInt16(maxY / 2), titleText);
}

}  // namespace planetvis
