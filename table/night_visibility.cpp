#include "table/night_visibility.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace planetvis {
namespace {

constexpr double kDay = 24;  // hours

// A clock time or a difference of two brought into 0 <= hours < 24.
double OnClock(double hours) {
  return std::fmod(std::fmod(hours, kDay) + kDay, kDay);
}

// Whether the planet is up at zone time `hours` of a day with its rising `rise` and its
// setting `set`; `upAllDay` for a day with neither.
bool PlanetUp(double hours, std::optional<double> rise, std::optional<double> set, bool upAllDay) {
  if (!rise && !set) return upAllDay;
  if (!rise) return hours < *set;
  if (!set) return hours >= *rise;
  return *rise < *set ? hours >= *rise && hours < *set : hours >= *rise || hours < *set;
}

bool AboveAllDay(const DayEvent& event) {
  return !event.Happens() && event.allDay == AllDay::kAbove;
}

}  // namespace

NightVisibility NightVisibilityOf(const DayRow& row) {
  const std::optional<double> sunrise = row[Curve::kSunrise].zoneHours;
  const std::optional<double> sunset = row[Curve::kSunset].zoneHours;
  const std::optional<double> rise = row[Curve::kPlanetRise].zoneHours;
  const std::optional<double> set = row[Curve::kPlanetSet].zoneHours;
  const bool upAllDay = AboveAllDay(row[Curve::kPlanetRise]) && AboveAllDay(row[Curve::kPlanetSet]);
  NightVisibility night;
  if (sunrise && sunset) {
    const double length = OnClock(*sunrise - *sunset);
    if (PlanetUp(*sunset, rise, set, upAllDay)) {
      night.eveningHours = set ? std::min(OnClock(*set - *sunset), length) : length;
    }
    // Just before sunrise: a planet rising with the Sun is not yet up.
    if (PlanetUp(OnClock(*sunrise - 1e-6), rise, set, upAllDay)) {
      night.morningHours = rise ? std::min(OnClock(*sunrise - *rise), length) : length;
    }
    night.allNight = night.eveningHours >= length && night.morningHours >= length;
  } else if (!sunrise && !sunset && !AboveAllDay(row[Curve::kSunrise])) {
    // The Sun stays down all day: the planet is seen whenever it is up.
    night.polarNight = upAllDay || rise || set;
  }
  return night;
}

namespace {

// Whether `night` counts among the stretches of `kind`, and with how many hours: an
// evening or a morning long enough, on a night that is not seen whole; 0 hours for a
// whole night and a polar night.
std::optional<double> SeenHours(const NightVisibility& night, Visibility kind) {
  switch (kind) {
    case Visibility::kEvening:
      if (!night.allNight && night.eveningHours >= kShortestVisibleHours) return night.eveningHours;
      break;
    case Visibility::kMorning:
      if (!night.allNight && night.morningHours >= kShortestVisibleHours) return night.morningHours;
      break;
    case Visibility::kAllNight:
      if (night.allNight) return 0.0;
      break;
    case Visibility::kPolarNight:
      if (night.polarNight) return 0.0;
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<VisibleStretch> VisibleStretches(const std::vector<DayRow>& days) {
  std::vector<NightVisibility> nights;
  nights.reserve(days.size());
  for (const DayRow& row : days) nights.push_back(NightVisibilityOf(row));
  std::vector<VisibleStretch> stretches;
  for (const Visibility kind : {Visibility::kEvening, Visibility::kMorning, Visibility::kAllNight,
                                Visibility::kPolarNight}) {
    bool open = false;  // whether the day before is in a stretch of `kind`
    for (std::size_t day = 0; day < nights.size(); ++day) {
      const std::optional<double> hours = SeenHours(nights[day], kind);
      if (hours && !open) stretches.push_back({kind, day, day, 0});
      if (hours) {
        stretches.back().lastDay = day;
        stretches.back().mostHours = std::max(stretches.back().mostHours, *hours);
      }
      open = hours.has_value();
    }
  }
  return stretches;
}

}  // namespace planetvis
