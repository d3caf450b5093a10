#pragma once
// When the planet can be seen in the year's nights, as the words under a chart tell it:
// each day, how long it stays up after sunset and before sunrise; over the year, the
// stretches of days on which it is seen in the evening, in the morning, all night or in
// the polar night.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/year_table.h"

namespace planetvis {

// One day's night, from the table's sunset and sunrise and the planet's rising and
// setting (zone hours; the minimum altitude's events play no part).
struct NightVisibility {
  // Up at sunset: until it sets or the Sun rises, hours, 0 to the night's length.
  double eveningHours = 0;
  // Up just before sunrise: since it rose or the Sun set, hours, 0 to the night's length.
  double morningHours = 0;
  bool allNight = false;    // both stretches fill the night
  bool polarNight = false;  // the Sun below the horizon all day, the planet up some of it
};

// The night of `row`. A day without both sunset and sunrise has no evening or morning;
// a planet that rises after sunset and sets before sunrise has neither.
NightVisibility NightVisibilityOf(const DayRow& row);

// How a stretch of days sees the planet.
enum class Visibility : std::int8_t { kEvening, kMorning, kAllNight, kPolarNight };

// The planet counts as seen in the evening or the morning when it is up at least this
// long while the Sun is down, hours: about the 6 pixels under which the 640 x 480
// screen leaves a stretch unhatched.
inline constexpr double kShortestVisibleHours = 0.4;

// Consecutive days of one kind of visibility.
struct VisibleStretch {
  Visibility kind = Visibility::kEvening;
  std::size_t firstDay = 0;  // the rows' indices, 0 on 1 January
  std::size_t lastDay = 0;
  // The longest evening or morning of the stretch, hours; 0 all night and in the polar
  // night.
  double mostHours = 0;
};

// The year's stretches of `days`: those of the evenings, then of the mornings (each at
// least kShortestVisibleHours, on days that are not all night), of the whole nights and
// of the polar night, each kind in the order of the days.
std::vector<VisibleStretch> VisibleStretches(const std::vector<DayRow>& days);

}  // namespace planetvis
