#pragma once
// The visibility diagram: frame and hour scale, daily points and date marks, hatching,
// curve labels, legend and title. Everything is drawn through the graphics screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "table/year_table.h"
#include "timescales/real.h"

namespace planetvis {

// The empty frame, inset by the margins, with an hour scale every two hours on both
// sides (noon at the bottom, midnight in the middle, noon at the top), in frameColour.
// Hour label of the scale: the hour right-aligned in two characters, then "h" (" 0h", "12h").
std::string HourLabel(const int& hour);

void DrawFrame(Graphics& graphics, const std::int16_t& marginX, const std::int16_t& marginY,
               const std::int16_t& frameColour);

// Date mark text: day and month each right-aligned in two characters, joined by a
// point (" 1. 3", "31.12").
std::string DateLabel(const std::int16_t& day, const std::int16_t& month);

// Pixel of event time eventTime (zone hours) on day dayOfYear (1.0 on 1 January): x from
// the day, y from the time, morning times in the upper half and evening times in the
// lower half. No drawing.
void PlotCurvePoint(const Graphics& graphics, const Real& eventTime, const Real& dayOfYear,
                    const std::int16_t& marginX, const std::int16_t& marginY, std::int16_t& x,
                    std::int16_t& y, const std::int16_t& leapYear);

struct Pixel {
  std::int16_t x = 0, y = 0;
  bool operator==(const Pixel&) const = default;
};

// The pixels of one row of the year's table.
struct DayPixels {
  // Each curve's point of the day, by Curve; empty when the event does not happen, and
  // for twilight on the days its points are not plotted.
  std::array<std::optional<Pixel>, 6> points;
  // The column of the last point plotted up to this day: today's when anything was
  // plotted today, else an earlier day's (0 before the first point). Date marks and
  // fill seeds stand in it.
  std::int16_t column = 0;
  bool twilightDay = false;  // a day twilight is plotted on
  // y of the Sun and planet curves: today's point, else the last earlier day's with the
  // event, 0 before the first.
  std::int16_t sunriseY = 0, sunsetY = 0, planetRiseY = 0, planetSetY = 0;
};

// Twilight is plotted every fifth day of the year, and on its first and last day.
bool IsTwilightDay(const Real& dayOfYear);

// The pixels of every row of `table` (one scan: the column and the Sun and planet y
// carry over days without their event). No drawing.
std::vector<DayPixels> MapRows(const Graphics& graphics, const YearTable& table,
                               std::int16_t marginX, std::int16_t marginY);

// One day's points (Sun, twilight, planet, each in its colour) and, on the 1st, 11th and
// 21st and on 31 December, the date mark above and below the frame in the day's column.
void DrawDayPoints(Graphics& graphics, const DayRow& row, const DayPixels& pixels,
                   std::int16_t marginY, std::int16_t sunColour, std::int16_t twilightColour,
                   std::int16_t planetColour, std::int16_t frameColour);

// Joins the day before's points of the Sun and planet curves to today's with lines,
// except where a curve jumps a third of the screen height or more (a curve crossing the
// noon fold reappears at the far edge).
void JoinCurvePoints(Graphics& graphics, const DayPixels& dayBefore, const DayPixels& today,
                     std::int16_t sunColour, std::int16_t planetColour);

// Most fill seeds kept; later ones are dropped.
inline constexpr std::size_t kMaxFillSeeds = 100;

// The fill seeds, one on the first day of every evening or morning stretch in which the
// planet is up while the Sun is down (gap of at least 6 pixels, before or after
// midnight), in the day's column halfway between the curves; at most kMaxFillSeeds.
std::vector<Pixel> FillSeeds(const Graphics& graphics, const std::vector<DayPixels>& days);

// Redraws the frame solid in frameColour, then flood-fills around every seed (4 pixels
// right of it) with wide dots of hatchColour, bounded by sunColour.
void FillHatchRegions(Graphics& graphics, const std::int16_t& marginX, const std::int16_t& marginY,
                      const std::int16_t& frameColour, const std::int16_t& hatchColour,
                      const std::int16_t& sunColour, const std::vector<Pixel>& seeds);

// labelEnd of DrawCurveLabel: the 31 December end (label to the right) and the 1 January
// end (label to the left).
inline constexpr std::int16_t kLabelRight = 1;
inline constexpr std::int16_t kLabelLeft = 2;

// A curve's two-letter label with a dotted leader at (x, y): eventKind 'S', 'c' or 'p',
// eventSide 'r' (rising type) or 'a' (setting type).
void DrawCurveLabel(Graphics& graphics, const std::int16_t& x, const std::int16_t& y,
                    const std::int16_t& colour, const std::int16_t& labelEnd, const char& eventKind,
                    const char& eventSide);

// Title of the diagram: the planet's name (empty for a number outside 1 to 7), a blank
// and the year right-aligned in four characters, cut to 13 characters ("JUPITER 1993").
std::string TitleText(const std::int16_t& planetNumber, const std::int16_t& year);

// Each curve's label anchor, by Curve: its point on 1 January (first) and on 31 December
// (last), (0, 0) when the event does not happen on that date.
struct CurveAnchors {
  std::array<Pixel, 6> first{}, last{};
};
CurveAnchors AnchorsOf(const std::vector<DayPixels>& days);

// The finishing touches before the fill: the twelve curve labels, the legend in the
// right margin and the title (planet name and year) in the left margin.
void DrawLabelsLegendAndTitle(Graphics& graphics, const CurveAnchors& anchors,
                              const std::int16_t& marginX, const std::int16_t& marginY,
                              const std::int16_t& frameColour, const std::int16_t& sunColour,
                              const std::int16_t& twilightColour, const std::int16_t& planetColour,
                              const std::int16_t& planetNumber, const std::int16_t& year);

}  // namespace planetvis
