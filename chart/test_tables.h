#pragma once
// Years for the chart's tests and benchmark: hand-made ones (smooth curves of a middle
// latitude, a crowded inner planet, a polar place) and ones the sweep computes.

#include <cmath>
#include <optional>

#include "sweep/sweep.h"
#include "table/year_table.h"
#include "timescales/calendar.h"

namespace planetvis::chart_test {

inline constexpr double kTwoPi = 6.283185307179586;

// Days of `year` with their month and day numbers, all events "no event" below.
inline YearTable EmptyYear(int year, int planetNumber) {
  YearTable table;
  table.request.year = static_cast<std::int16_t>(year);
  table.request.planet = PlanetOfNumber(planetNumber);
  table.request.latitudeDeg = 44.413888;
  table.request.longitude = Longitude::FromHours(1.7397541);
  table.request.zoneHours = 2;
  for (const CalendarDay date : DaysOfYear(static_cast<std::int16_t>(year))) {
    DayRow row;
    row.month = date.month;
    row.day = date.day;
    row.zoneHours = 2;
    table.days.push_back(row);
  }
  return table;
}

// A time of day kept within 0 to 24 hours.
inline double Wrapped(double hours) {
  const double wrapped = std::fmod(hours, 24.0);
  return wrapped < 0 ? wrapped + 24 : wrapped;
}

// A middle-latitude year: the Sun's times swing through the seasons; the planet's rise
// and set, ten hours apart, drift by `planetDriftHours` a day from a rise at
// `planetRiseHours` on 1 January and swing by `planetSwingHours` over `planetPeriodDays`.
inline YearTable SmoothYear(int planetNumber, double planetRiseHours, double planetDriftHours,
                            double planetSwingHours = 0, double planetPeriodDays = 116) {
  YearTable table = EmptyYear(1993, planetNumber);
  for (std::size_t index = 0; index < table.days.size(); ++index) {
    const double d = static_cast<double>(index) + 1;
    const double season = std::sin(kTwoPi * (d - 80) / 365);
    DayRow& row = table.days[index];
    row[Curve::kSunrise].zoneHours = 7 - 1.9 * season;
    row[Curve::kSunset].zoneHours = 17 + 1.9 * season;
    row[Curve::kTwilightBegin].zoneHours = 5.4 - 2.3 * season;
    row[Curve::kTwilightEnd].zoneHours = 18.6 + 2.3 * season;
    const double swing = planetSwingHours * std::sin(kTwoPi * d / planetPeriodDays);
    const double rise = planetRiseHours + planetDriftHours * (d - 1) + swing;
    row[Curve::kPlanetRise].zoneHours = Wrapped(rise);
    row[Curve::kPlanetSet].zoneHours = Wrapped(rise + 10);
  }
  return table;
}

// A crowded inner planet: rising and setting close to the Sun, swinging from the evening
// to the morning side and back three times a year, crossing the Sun's curves often.
inline YearTable MercuryYear() {
  return SmoothYear(1, 5.5, 0, 3.5, 116);
}

// A place at latitude 70: polar night from 1 to 20 January and from 22 to 31 December,
// the midnight Sun from 15 May to 28 July, no astronomical night from 10 April to
// 2 September; the planet up all day in January, then rising and setting.
inline YearTable PolarYear() {
  YearTable table = EmptyYear(1993, 5);
  table.request.latitudeDeg = 70;
  for (std::size_t index = 0; index < table.days.size(); ++index) {
    const int d = static_cast<int>(index) + 1;
    const double season = std::sin(kTwoPi * (d - 80) / 365);
    DayRow& row = table.days[index];
    const bool polarNight = d <= 20 || d >= 356;
    const bool midnightSun = d >= 135 && d <= 209;
    if (polarNight || midnightSun) {
      const AllDay state = polarNight ? AllDay::kBelow : AllDay::kAbove;
      row[Curve::kSunrise] = {std::nullopt, state};
      row[Curve::kSunset] = {std::nullopt, state};
    } else {
      row[Curve::kSunrise].zoneHours = 9.8 - 8.5 * season;
      row[Curve::kSunset].zoneHours = 13.8 + 8.5 * season;
    }
    if (d >= 100 && d <= 245) {
      row[Curve::kTwilightBegin] = {std::nullopt, AllDay::kAbove};
      row[Curve::kTwilightEnd] = {std::nullopt, AllDay::kAbove};
    } else {
      row[Curve::kTwilightBegin].zoneHours = 6.9 - 4 * season;
      row[Curve::kTwilightEnd].zoneHours = 16.7 + 4 * season;
    }
    if (d <= 31) {
      row[Curve::kPlanetRise] = {std::nullopt, AllDay::kAbove};
      row[Curve::kPlanetSet] = {std::nullopt, AllDay::kAbove};
    } else {
      const double rise = 20 - 0.066 * (d - 32);
      row[Curve::kPlanetRise].zoneHours = Wrapped(rise);
      row[Curve::kPlanetSet].zoneHours = Wrapped(rise + 14);
    }
  }
  return table;
}

// The year of `planetNumber` computed at Bucharest's longitude and zone (UT+2), at
// Bucharest's latitude unless another is given.
inline YearTable ComputedYear(int year, int planetNumber, double latitudeDeg = 44.413888) {
  YearRequest request;
  request.year = static_cast<std::int16_t>(year);
  request.planet = PlanetOfNumber(planetNumber);
  request.latitudeDeg = latitudeDeg;
  request.longitude = Longitude::FromHours(1.7397541);
  request.zoneHours = 2;
  return SweepYear(request);
}

}  // namespace planetvis::chart_test
