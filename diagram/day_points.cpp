// The daily points of the six curves, the date marks and the label anchors.

#include <cmath>
#include <cstdio>
#include <string>

#include "diagram/diagram.h"
#include "diagram/pixel_math.h"

namespace planetvis {

namespace {

// Plots one curve's time into the shared point, unless it is NoEvent, and records the
// point as the curve's anchor on 1 January and on 31 December. True when plotted.
bool PlotCurve(Graphics& graphics, const Real& eventTime, const Real& dayOfYear,
               const std::int16_t& marginX, const std::int16_t& marginY, const std::int16_t& colour,
               const std::int16_t& day, const std::int16_t& month, const std::int16_t& leapYear,
               PixelBookkeeping& pixels, std::int16_t& janX, std::int16_t& janY, std::int16_t& decX,
               std::int16_t& decY) {
  if (eventTime == NoEvent) return false;
  PlotCurvePoint(graphics, eventTime, dayOfYear, marginX, marginY, pixels.pointX, pixels.pointY,
                 leapYear);
  PutPixel(graphics, pixels.pointX, pixels.pointY, colour);
  if (month == 1 && day == 1) {
    janX = pixels.pointX;
    janY = pixels.pointY;
  }
  if (month == 12 && day == 31) {
    decX = pixels.pointX;
    decY = pixels.pointY;
  }
  return true;
}

// Twilight is plotted every fifth day of the year, and on its first and last day.
bool IsTwilightDay(const Real& dayOfYear) {
  const long double fifths = static_cast<long double>(dayOfYear) / 5.0L;
  return fifths == NearestEven(fifths) || dayOfYear == 1.0 || dayOfYear == 365.0 ||
         dayOfYear == 366.0;
}

}  // namespace

std::string DateLabel(const std::int16_t& day, const std::int16_t& month) {
  char text[32];
  std::snprintf(text, sizeof text, "%2d.%2d", static_cast<int>(day), static_cast<int>(month));
  return text;
}

void PlotCurvePoint(const Graphics& graphics, const Real& eventTime, const Real& dayOfYear,
                    const std::int16_t& marginX, const std::int16_t& marginY, std::int16_t& x,
                    std::int16_t& y, const std::int16_t& leapYear) {
  const int maxX = GetMaxX(graphics);
  const int maxY = GetMaxY(graphics);

  // Day 0 would lie on the left edge, the year's last day lies on the right edge.
  const long double width = maxX - 2 * static_cast<int>(marginX);
  const long double daysInYear = 365 + static_cast<int>(leapYear);
  x = ClampToInt16(marginX + NearestEven(width * dayOfYear / daysInYear));

  // Morning times (before 12 h) hang from the top edge down to midnight at the middle;
  // evening times rise from the bottom edge up to midnight. A time of exactly 12.0 h is
  // taken as an evening time, since evening runs from 12 h to 24 h: it lands on the
  // bottom edge.
  const long double half = (maxY - 2 * static_cast<int>(marginY)) / 2;
  if (eventTime < 12.0) {
    y = ClampToInt16(marginY + NearestEven((12.0L - eventTime) * half / 12.0L));
  } else {
    y = ClampToInt16(maxY - marginY - NearestEven((eventTime - 12.0L) * half / 12.0L));
  }
}

void PlotDayPoints(Graphics& graphics, const Real& sunriseTime, const Real& sunsetTime,
                   const Real& twilightBeginTime, const Real& twilightEndTime,
                   const Real& planetRiseTime, const Real& planetSetTime, const Real& dayOfYear,
                   const std::int16_t& marginX, const std::int16_t& marginY,
                   const std::int16_t& sunColour, const std::int16_t& twilightColour,
                   const std::int16_t& planetColour, const std::int16_t& frameColour,
                   const std::int16_t& day, const std::int16_t& month, const std::int16_t& leapYear,
                   PixelBookkeeping& pixels) {
  PixelBookkeeping& p = pixels;

  SetColor(graphics, sunColour);
  if (PlotCurve(graphics, sunriseTime, dayOfYear, marginX, marginY, sunColour, day, month, leapYear,
                p, p.anchorRsJanX, p.anchorRsJanY, p.anchorRsDecX, p.anchorRsDecY)) {
    p.sunriseY = p.pointY;
  }
  if (PlotCurve(graphics, sunsetTime, dayOfYear, marginX, marginY, sunColour, day, month, leapYear,
                p, p.anchorAsJanX, p.anchorAsJanY, p.anchorAsDecX, p.anchorAsDecY)) {
    p.sunsetY = p.pointY;
  }

  if (IsTwilightDay(dayOfYear)) {
    SetColor(graphics, twilightColour);
    PlotCurve(graphics, twilightBeginTime, dayOfYear, marginX, marginY, twilightColour, day, month,
              leapYear, p, p.anchorIcJanX, p.anchorIcJanY, p.anchorIcDecX, p.anchorIcDecY);
    PlotCurve(graphics, twilightEndTime, dayOfYear, marginX, marginY, twilightColour, day, month,
              leapYear, p, p.anchorScJanX, p.anchorScJanY, p.anchorScDecX, p.anchorScDecY);
  }

  SetColor(graphics, planetColour);
  if (PlotCurve(graphics, planetRiseTime, dayOfYear, marginX, marginY, planetColour, day, month,
                leapYear, p, p.anchorRpJanX, p.anchorRpJanY, p.anchorRpDecX, p.anchorRpDecY)) {
    p.planetRiseY = p.pointY;
  }
  if (PlotCurve(graphics, planetSetTime, dayOfYear, marginX, marginY, planetColour, day, month,
                leapYear, p, p.anchorApJanX, p.anchorApJanY, p.anchorApDecX, p.anchorApDecY)) {
    p.planetSetY = p.pointY;
  }

  // Date mark on the 1st, 11th and 21st and on 31 December, in the column of the day's
  // last plotted point (or of an earlier day's, when nothing was plotted today).
  if (day == 1 || day == 11 || day == 21 || (day == 31 && month == 12)) {
    const int maxY = GetMaxY(graphics);
    const int column = p.pointX;
    const int top = marginY;
    const int bottom = maxY - marginY;
    SetColor(graphics, frameColour);
    Line(graphics, p.pointX, marginY, p.pointX, ClampToInt16(top - 4));
    Line(graphics, p.pointX, ClampToInt16(bottom), p.pointX, ClampToInt16(bottom + 4));
    const std::string dateLabel = DateLabel(day, month);
    SetTextStyle(graphics, kSmallFont, kVerticalText, 4);
    OutTextXY(graphics, ClampToInt16(column - 6), ClampToInt16(top - 37), dateLabel);
    OutTextXY(graphics, ClampToInt16(column - 6), ClampToInt16(bottom + 5), dateLabel);
  }

  p.dayX = p.pointX;
}

}  // namespace planetvis
