// The daily points of the six curves, the date marks and the label anchors.

#include <cmath>
#include <cstdio>
#include <string>

#include "diagram/diagram.h"
#include "diagram/pixel_math.h"

namespace planetvis {

namespace {

std::size_t Index(Curve curve) {
  return static_cast<std::size_t>(curve);
}

// The y a day hands on for a Sun or planet curve: today's point, else the day before's.
std::int16_t KeptY(const std::optional<Pixel>& point, std::int16_t dayBefore) {
  return point ? point->y : dayBefore;
}

}  // namespace

// Twilight is plotted every fifth day of the year, and on its first and last day.
bool IsTwilightDay(const Real& dayOfYear) {
  const long double fifths = static_cast<long double>(dayOfYear) / 5.0L;
  return fifths == NearestEven(fifths) || dayOfYear == 1.0 || dayOfYear == 365.0 ||
         dayOfYear == 366.0;
}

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

std::vector<DayPixels> MapRows(const Graphics& graphics, const YearTable& table,
                               std::int16_t marginX, std::int16_t marginY) {
  const std::int16_t leapYear = table.days.size() == 366 ? 1 : 0;
  std::vector<DayPixels> days;
  days.reserve(table.days.size());
  DayPixels carried;  // what a day hands on to the next: column and Sun and planet y
  Real dayOfYear = 1.0;
  for (const DayRow& row : table.days) {
    DayPixels today;
    today.column = carried.column;
    today.twilightDay = IsTwilightDay(dayOfYear);
    for (const Curve curve : kAllCurves) {
      const DayEvent& event = row[curve];
      const bool twilight = curve == Curve::kTwilightBegin || curve == Curve::kTwilightEnd;
      if (!event.Happens() || (twilight && !today.twilightDay)) continue;
      Pixel point;
      PlotCurvePoint(graphics, *event.zoneHours, dayOfYear, marginX, marginY, point.x, point.y,
                     leapYear);
      today.points[Index(curve)] = point;
      today.column = point.x;
    }
    today.sunriseY = KeptY(today.points[Index(Curve::kSunrise)], carried.sunriseY);
    today.sunsetY = KeptY(today.points[Index(Curve::kSunset)], carried.sunsetY);
    today.planetRiseY = KeptY(today.points[Index(Curve::kPlanetRise)], carried.planetRiseY);
    today.planetSetY = KeptY(today.points[Index(Curve::kPlanetSet)], carried.planetSetY);
    days.push_back(today);
    carried = today;
    dayOfYear += 1.0;
  }
  return days;
}

void DrawDayPoints(Graphics& graphics, const DayRow& row, const DayPixels& pixels,
                   std::int16_t marginY, std::int16_t sunColour, std::int16_t twilightColour,
                   std::int16_t planetColour, std::int16_t frameColour) {
  const auto plot = [&](Curve curve, std::int16_t colour) {
    if (const auto& point = pixels.points[Index(curve)]) {
      PutPixel(graphics, point->x, point->y, colour);
    }
  };
  SetColor(graphics, sunColour);
  plot(Curve::kSunrise, sunColour);
  plot(Curve::kSunset, sunColour);
  if (pixels.twilightDay) SetColor(graphics, twilightColour);
  plot(Curve::kTwilightBegin, twilightColour);
  plot(Curve::kTwilightEnd, twilightColour);
  SetColor(graphics, planetColour);
  plot(Curve::kPlanetRise, planetColour);
  plot(Curve::kPlanetSet, planetColour);

  // Date mark on the 1st, 11th and 21st and on 31 December, in the column of the day's
  // last plotted point (or of an earlier day's, when nothing was plotted today).
  const std::int16_t day = row.day;
  const std::int16_t month = row.month;
  if (day == 1 || day == 11 || day == 21 || (day == 31 && month == 12)) {
    const int maxY = GetMaxY(graphics);
    const int column = pixels.column;
    const int top = marginY;
    const int bottom = maxY - marginY;
    SetColor(graphics, frameColour);
    Line(graphics, pixels.column, marginY, pixels.column, ClampToInt16(top - 4));
    Line(graphics, pixels.column, ClampToInt16(bottom), pixels.column, ClampToInt16(bottom + 4));
    const std::string dateLabel = DateLabel(day, month);
    SetTextStyle(graphics, kSmallFont, kVerticalText, 4);
    OutTextXY(graphics, ClampToInt16(column - 6), ClampToInt16(top - 37), dateLabel);
    OutTextXY(graphics, ClampToInt16(column - 6), ClampToInt16(bottom + 5), dateLabel);
  }
}

}  // namespace planetvis
