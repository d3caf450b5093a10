// The year's table and its screen from the run's own sweep and diagram operations, for
// as long as the sweep lives in run/: the month loop of AnnualSweep without its console,
// then the same drawing replayed from the table.

#include <cmath>

#include "diagram/diagram.h"
#include "diagram/screen_diagram.h"
#include "platform/console.h"
#include "riseset/rise_set.h"
#include "run/annual_sweep.h"
#include "run/program_state.h"
#include "sweep/sweep.h"

namespace planetvis {

// AnnualSweep's progress lines have no console here.
void Write(Console& /*console*/, const std::string& /*text*/) {}
void WriteLine(Console& /*console*/, const std::string& /*text*/) {}
void WriteInteger(Console& /*console*/, const std::int16_t& /*value*/) {}

namespace {

DayEvent EventOf(Real time) {
  if (time == NoEvent) return {};
  return {time, AllDay::kBelow};
}

Real TimeOf(const DayEvent& event) {
  return event.Happens() ? *event.zoneHours : NoEvent;
}

}  // namespace

YearTable SweepYear(const YearRequest& request, const MonthDone& monthDone) {
  auto state = std::make_unique<ProgramState>();
  Parameters& p = state->parameters;
  p.year = request.year;
  p.planetNumber = request.planetNumber;
  p.latitude = request.latitudeDeg;
  p.longitude = request.longitudeHours;
  Calendar& calendar = state->calendar;
  calendar.leapYear = LeapYearFlag(p.year);
  calendar.dayOfYear = 1.0;
  YearTable table;
  table.request = request;
  for (calendar.month = 1; calendar.month <= 12; ++calendar.month) {
    calendar.daysInMonth = DaysInMonth(calendar.month, calendar.leapYear);
    for (calendar.day = 1; calendar.day <= calendar.daysInMonth; ++calendar.day) {
      p.zone = static_cast<std::int16_t>(
          std::lround(request.ZoneHoursOnDay(static_cast<std::size_t>(calendar.dayOfYear - 1))));
      RefineSolarPair(kSunKind, *state);
      RefineSolarPair(kTwilightKind, *state);
      RefinePlanetPair(*state);
      ApplySeasonalCorrection(*state);
      const EventTimes& t = state->times;
      DayRow row;
      row.month = calendar.month;
      row.day = calendar.day;
      row.zoneHours = p.zone;
      row[Curve::kSunrise] = EventOf(t.sunriseTime);
      row[Curve::kSunset] = EventOf(t.sunsetTime);
      row[Curve::kTwilightBegin] = EventOf(t.twilightBeginTime);
      row[Curve::kTwilightEnd] = EventOf(t.twilightEndTime);
      row[Curve::kPlanetRise] = EventOf(t.planetRiseTime);
      row[Curve::kPlanetSet] = EventOf(t.planetSetTime);
      table.days.push_back(row);
      calendar.dayOfYear += 1.0;
    }
    if (monthDone) monthDone(calendar.month + 1);
  }
  return table;
}

void DrawScreenDiagram(const YearTable& table, const ScreenStyle& style, Graphics& graphics) {
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  InitGraph(graphics, driver, mode, "bgi");
  ClearDevice(graphics);
  PixelBookkeeping pixels;
  ResetHatchBookkeeping(pixels);
  DrawFrame(graphics, style.marginX, style.marginY, style.frameColour);
  const std::int16_t leapYear = LeapYearFlag(table.request.year);
  Real dayOfYear = 1.0;
  for (const DayRow& row : table.days) {
    PlotDayPoints(graphics, TimeOf(row[Curve::kSunrise]), TimeOf(row[Curve::kSunset]),
                  TimeOf(row[Curve::kTwilightBegin]), TimeOf(row[Curve::kTwilightEnd]),
                  TimeOf(row[Curve::kPlanetRise]), TimeOf(row[Curve::kPlanetSet]), dayOfYear,
                  style.marginX, style.marginY, style.sunColour, style.twilightColour,
                  style.planetColour, style.frameColour, row.day, row.month, leapYear, pixels);
    if (style.hatching && dayOfYear > 1.0) {
      JoinCurvePoints(graphics, style.sunColour, style.planetColour, pixels);
    }
    KeepTodayAsYesterday(pixels);
    dayOfYear += 1.0;
    RecordFillSeeds(graphics, pixels);
  }
  DrawLabelsLegendAndTitle(graphics, pixels, style.marginX, style.marginY, style.frameColour,
                           style.sunColour, style.twilightColour, style.planetColour,
                           table.request.planetNumber, table.request.year);
  if (style.hatching) {
    FillHatchRegions(graphics, style.marginX, style.marginY, style.frameColour, style.hatchColour,
                     style.sunColour, pixels);
  }
  CloseGraph(graphics);
}

}  // namespace planetvis
