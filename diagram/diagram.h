#pragma once
// The visibility diagram: frame and hour scale, daily points and date marks, hatching,
// curve labels, legend and title. Everything is drawn through the graphics screen.

#include <cstdint>
#include <string>

#include "diagram/pixel_bookkeeping.h"
#include "platform/graphics.h"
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

// One day's points of the six curves (NoEvent skipped), the twilight points every fifth
// day, the date marks on the 1st, 11th and 21st and on 31 December; records the label
// anchors and today's pixels in `pixels`.
void PlotDayPoints(Graphics& graphics, const Real& sunriseTime, const Real& sunsetTime,
                   const Real& twilightBeginTime, const Real& twilightEndTime,
                   const Real& planetRiseTime, const Real& planetSetTime, const Real& dayOfYear,
                   const std::int16_t& marginX, const std::int16_t& marginY,
                   const std::int16_t& sunColour, const std::int16_t& twilightColour,
                   const std::int16_t& planetColour, const std::int16_t& frameColour,
                   const std::int16_t& day, const std::int16_t& month, const std::int16_t& leapYear,
                   PixelBookkeeping& pixels);

// Hatching bookkeeping at the start of a run: no seed yet, both stretches open.
void ResetHatchBookkeeping(PixelBookkeeping& pixels);

// Joins yesterday's and today's points of the Sun and planet curves with lines, except
// where a curve jumps a third of the screen height or more.
void JoinCurvePoints(Graphics& graphics, const std::int16_t& sunColour,
                     const std::int16_t& planetColour, PixelBookkeeping& pixels);

// Yesterday's pixel values take today's.
void KeepTodayAsYesterday(PixelBookkeeping& pixels);

// Records a fill seed on the first day of every evening or morning stretch in which the
// planet is up while the Sun is down (gap of at least 6 pixels, before or after midnight).
void RecordFillSeeds(const Graphics& graphics, PixelBookkeeping& pixels);

// Redraws the frame solid in frameColour, then flood-fills around every seed with wide
// dots of hatchColour, bounded by sunColour.
void FillHatchRegions(Graphics& graphics, const std::int16_t& marginX, const std::int16_t& marginY,
                      const std::int16_t& frameColour, const std::int16_t& hatchColour,
                      const std::int16_t& sunColour, PixelBookkeeping& pixels);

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

// The finishing touches before the fill: the twelve curve labels, the legend in the
// right margin and the title (planet name and year) in the left margin.
void DrawLabelsLegendAndTitle(Graphics& graphics, const PixelBookkeeping& pixels,
                              const std::int16_t& marginX, const std::int16_t& marginY,
                              const std::int16_t& frameColour, const std::int16_t& sunColour,
                              const std::int16_t& twilightColour, const std::int16_t& planetColour,
                              const std::int16_t& planetNumber, const std::int16_t& year);

}  // namespace planetvis
