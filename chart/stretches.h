#pragma once
// The daily stretches of the time axis behind the chart's shaded regions and polar
// bands (chart/stretches.cpp), and their joining into polygons.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/year_table.h"

namespace planetvis::chart_parts {

// Zone time `zoneHours` as hours along the time axis, which starts at noon: 0 <= result
// < 24. Noon itself is the start of the axis (the evening side, left on the portrait page).
double HoursFromNoon(double zoneHours);

// A stretch of one day's time axis, hours from noon, 0 <= from <= to <= 24.
struct Span {
  double from = 0;
  double to = 0;
};
using DaySpans = std::vector<Span>;

// The stretches of one day behind the page's regions. "Up" is the planet above the
// horizon, or at or above the minimum altitude when one is asked; "night" the Sun below
// the twilight's depth.
struct DayRegions {
  DaySpans evening;           // planet up, Sun down, before midnight
  DaySpans morning;           // planet up, Sun down, after midnight
  DaySpans eveningNight;      // the part of `evening` in night
  DaySpans morningNight;      // the part of `morning` in night
  DaySpans moonlit;           // with the Moon: the parts of both in night with the Moon up
  DaySpans midnightSun;       // the whole axis on a day the Sun stays up
  DaySpans polarNight;        // the whole axis on a day the Sun stays down
  DaySpans twilightAllNight;  // Sun down but never that deep: the whole night
};

// The day's regions from its own times and, for events that do not happen, the body's
// all-day state; `observing` says which of the observer's events to follow.
DayRegions RegionsOfDay(const DayRow& row, const ObservingRequest& observing = {});

// The regions of row `day` of `table`; none on a day the named zone's clocks skip whole
// (Apia's 30 December 2011), which has no time to shade, not a polar night.
DayRegions RegionsOfRow(const YearTable& table, std::size_t day, const ObservingRequest& observing);

// The bands across the plot, each a day's state of the Sun, kNone for a day without.
enum class Band : std::int8_t { kNone, kMidnightSun, kPolarNight, kTwilightAllNight };

// Which fills of the plot show somewhere in the year, as [band][layer]: layer 0 the band
// alone (not for kNone), 1 + ShadeLevel a shade over it, the shades on ordinary days under
// kNone. A fill shows where it is not wholly covered by the next shade over it.
using ShownAreas = std::array<std::array<bool, 4>, 4>;
// Those of the year's `days`; without `shades` only the bands (the overview shades each
// planet instead).
ShownAreas AreasShown(const std::vector<DayRegions>& days, bool shades);

// A corner of a region: hours from noon, and the day as a real (1.0 the middle of
// 1 January, 0.5 its start).
struct AxisPoint {
  double hoursFromNoon = 0;
  double day = 0;
};

// The polygons that the day spans form when the overlapping spans of successive days are
// joined: down the starts, back up the ends. `perDay[0]` is 1 January. Each run covers
// its days whole: it begins half a day before its first day's middle and ends half a day
// after its last.
std::vector<std::vector<AxisPoint>> JoinDaySpans(const std::vector<DaySpans>& perDay);

}  // namespace planetvis::chart_parts
