// The curve labels at both ends of every curve, the legend and the title.

#include <array>
#include <cstdio>
#include <string>

#include "diagram/diagram_steps.h"
#include "diagram/pixel_math.h"
#include "table/curves.h"
#include "table/planets.h"

namespace planetvis {

namespace {

// Leader length and text offsets of one kind of curve, in pixels.
struct LabelOffsets {
  int leader;     // length of the dotted leader
  int textRight;  // text offset at the 31 December end
  int textLeft;   // text offset at the 1 January end
};

// The Sun's curves, the twilight's and the planet's.
LabelOffsets OffsetsOf(Curve curve) {
  switch (curve) {
    case Curve::kSunrise:
    case Curve::kSunset: return {28, 30, 40};
    case Curve::kTwilightBegin:
    case Curve::kTwilightEnd: return {20, 20, 30};
    case Curve::kPlanetRise:
    case Curve::kPlanetSet: break;
  }
  return {39, 40, 53};
}

}  // namespace

void DrawCurveLabel(Graphics& graphics, Pixel at, std::int16_t colour, LabelEnd end, Curve curve) {
  SetColor(graphics, colour);
  SetLineStyle(graphics, LineStyle::kDotted);
  SetTextStyle(graphics, Font::kSmall, TextDirection::kVertical, 4);

  const LabelOffsets offsets = OffsetsOf(curve);
  // Right of the point at the 31 December end, left of it at the 1 January end.
  const int direction = end == LabelEnd::kDecember ? 1 : -1;
  const int textOffset = end == LabelEnd::kDecember ? offsets.textRight : offsets.textLeft;
  Line(graphics, at.x, at.y, ClampToInt16(at.x + direction * offsets.leader), at.y);
  OutTextXY(graphics, ClampToInt16(at.x + direction * textOffset), ClampToInt16(at.y - 6),
            std::string(CurveCode(curve)));
}

std::string TitleText(std::optional<Planet> planet, int year) {
  const std::string planetName = planet ? std::string(RomanianName(*planet)) : std::string();
  char yearText[16];
  std::snprintf(yearText, sizeof yearText, "%4d", year);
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
                              const ScreenStyle& style, std::optional<Planet> planet, int year) {
  // The six curves at one end, always in the same order; a curve whose event did not
  // happen on the anchor date is labelled at its anchor (0, 0).
  const auto colourOf = [&style](Curve curve) {
    switch (curve) {
      case Curve::kSunrise:
      case Curve::kSunset: return style.sunColour;
      case Curve::kTwilightBegin:
      case Curve::kTwilightEnd: return style.twilightColour;
      case Curve::kPlanetRise:
      case Curve::kPlanetSet: break;
    }
    return style.planetColour;
  };
  for (const Curve curve : kAllCurves) {
    DrawCurveLabel(graphics, anchors.first[static_cast<std::size_t>(curve)], colourOf(curve),
                   LabelEnd::kJanuary, curve);
  }
  for (const Curve curve : kAllCurves) {
    DrawCurveLabel(graphics, anchors.last[static_cast<std::size_t>(curve)], colourOf(curve),
                   LabelEnd::kDecember, curve);
  }

  // Legend: three vertical columns 15 pixels apart in the middle of the right margin,
  // the rising-type texts in the lower part of the screen, the setting-type ones above.
  const int maxX = GetMaxX();
  const int maxY = GetMaxY();
  const int marginX = style.marginX;
  const int marginY = style.marginY;
  const int legendX = maxX - marginX / 2;
  SetColor(graphics, style.frameColour);
  SetTextStyle(graphics, Font::kSmall, TextDirection::kVertical, 4);
  SetTextJustify(graphics, HorizontalJustify::kCentre, VerticalJustify::kCentre);
  const int lowY = maxY / 2 + maxY / 4 - marginY / 2 + 30;
  auto legend = [&](int x, int y, Curve curve) {
    OutTextXY(graphics, ClampToInt16(x), ClampToInt16(y), std::string(ScreenLegend(curve)));
  };
  legend(legendX, lowY, Curve::kSunrise);
  legend(legendX + 15, lowY, Curve::kPlanetRise);
  legend(legendX + 30, lowY, Curve::kTwilightBegin);
  SetTextJustify(graphics, HorizontalJustify::kCentre, VerticalJustify::kCentre);
  const int highY = (maxY / 2 - maxY / 4) + marginY / 2 - 30;
  legend(legendX, highY, Curve::kSunset);
  legend(legendX + 15, highY, Curve::kPlanetSet);
  legend(legendX + 30, highY, Curve::kTwilightEnd);

  // Title in the left margin, centred on the screen's middle row, still in frameColour.
  const std::string titleText = TitleText(planet, year);
  SetTextStyle(graphics, Font::kSmall, TextDirection::kVertical, 5);
  SetTextJustify(graphics, HorizontalJustify::kCentre, VerticalJustify::kCentre);
  OutTextXY(graphics, ClampToInt16(marginX - 65), ClampToInt16(maxY / 2), titleText);
}

}  // namespace planetvis
