#pragma once
// Pieces of the chart's page shared by its source files: the axis arithmetic and the
// daily stretches behind the shaded regions and the polar bands.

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

// The stretches of one day behind the page's regions.
struct DayRegions {
  DaySpans evening;           // planet up, Sun down, before midnight
  DaySpans morning;           // planet up, Sun down, after midnight
  DaySpans eveningNight;      // the part of `evening` in astronomical night
  DaySpans morningNight;      // the part of `morning` in astronomical night
  DaySpans midnightSun;       // the whole axis on a day the Sun stays up
  DaySpans polarNight;        // the whole axis on a day the Sun stays down
  DaySpans twilightAllNight;  // Sun down but never 18 degrees down: the whole night
};

// The day's regions from its own six times and, for events that do not happen, the
// body's all-day state.
DayRegions RegionsOfDay(const DayRow& row);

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
