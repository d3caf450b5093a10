#pragma once
// The year's table: what a year's computation gives and what every output draws from.
// One row a day, each with the six event times in zone hours, or "no event" together
// with whether the body stayed above or below its altitude all day.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/curves.h"
#include "table/horizon.h"
#include "table/planets.h"
#include "zones/time_zone.h"

namespace planetvis {

// Where a body spent a day on which it neither crossed its altitude that way.
enum class AllDay : std::int8_t { kAbove, kBelow };

// One event of one day.
struct DayEvent {
  std::optional<double> zoneHours;  // zone time of the event, 0 <= hours <= 24; empty: no event
  AllDay allDay = AllDay::kBelow;   // without an event: above or below the altitude all day
  // On a day the clocks change, the offset in force at the event where it is not the
  // row's zoneHours, hours ahead of UT.
  std::optional<double> changedZoneHours = std::nullopt;

  bool Happens() const { return zoneHours.has_value(); }
};

// The planet against the Sun at the day's local midnight (0 h zone time).
struct DaySky {
  double elongationDeg = 0;  // angle from the Sun, east (evening sky) positive, -180 to 180
  double magnitude = 0;      // visual magnitude
};

// What an observer asks beyond the six events, filled where the request asks for it
// (ObservingRequest below); times in zone hours of the row's day, as the six.
struct ObservingEvents {
  DayEvent planetAbove;    // the planet's centre reaches the minimum altitude, going up
  DayEvent planetBelow;    // and leaves it, going down
  DayEvent planetTransit;  // upper meridian transit
  std::optional<double> transitAltitudeDeg;  // geometric altitude of the centre at the transit
  DayEvent moonrise;                         // the Moon's upper limb at the horizon, rising
  DayEvent moonset;                          // and setting
  std::optional<double> moonIlluminated;     // illuminated fraction, 0 to 1, at 0h zone time
};

struct DayRow {
  std::int16_t month = 1;  // 1 to 12
  std::int16_t day = 1;    // 1 to 31
  double zoneHours = 0;    // offset of the day's zone time from UT at its 00:00, hours ahead
  // A day the clocks change: the offset in force at its end. The day then lasts from
  // 00:00 to 24:00 as the clocks show them, 23 or 25 hours of UT, and each event is at
  // the time the clock showed then.
  std::optional<double> endZoneHours = std::nullopt;
  std::array<DayEvent, 6> events{};
  ObservingEvents observing;
  std::optional<DaySky> sky;  // empty without a planet

  DayEvent& operator[](Curve curve) { return events[static_cast<std::size_t>(curve)]; }
  const DayEvent& operator[](Curve curve) const { return events[static_cast<std::size_t>(curve)]; }
};

// The highest minimum altitude an observer may ask for, degrees.
inline constexpr double kMaxMinAltitudeDeg = 60;

// What an observer asks beyond the six events; only the precise method gives it.
struct ObservingRequest {
  // The planet counts as observable only with its centre at or above this geometric
  // altitude, degrees, 0 to kMaxMinAltitudeDeg; empty: from its rising to its setting.
  std::optional<double> minAltitudeDeg;
  TwilightDepth twilight = TwilightDepth::kAstronomical;  // of the twilight curves
  bool moon = false;     // moonrise, moonset, the illuminated fraction and the phases
  bool transit = false;  // the planet's upper meridian transit and its altitude

  // Whether anything beyond the program's own six events is asked.
  bool Any() const {
    return minAltitudeDeg.has_value() || twilight != TwilightDepth::kAstronomical || moon ||
           transit;
  }
};

// A longitude, east positive, in the unit its front end gave: degrees (the command line,
// a places file, the web page) or hours (the dialogue's unit, --longitude-hours). Each
// method reads it in its own unit, the classic one in hours and the precise one in
// degrees, so that a value is turned into the other unit at most once and never there
// and back: hours typed in the dialogue reach the classic method exactly as typed.
struct Longitude {
  enum class Unit : std::int8_t { kDegrees, kHours };
  double value = 0;
  Unit unit = Unit::kDegrees;

  static Longitude FromDegrees(double degrees) { return {degrees, Unit::kDegrees}; }
  static Longitude FromHours(double hours) { return {hours, Unit::kHours}; }
  double Degrees() const { return unit == Unit::kDegrees ? value : value * 15.0; }
  double Hours() const { return unit == Unit::kHours ? value : value / 15.0; }
};

// What a year is asked for: the place, the year, the planet and the clock.
struct YearRequest {
  std::int16_t year = 0;         // full year, astronomical numbering (0 is 1 BC)
  std::optional<Planet> planet;  // none: the Sun and the twilight only
  double latitudeDeg = 0;        // north positive
  Longitude longitude;           // east positive
  double zoneHours = 0;          // zone time minus UT, hours
  // A named time zone (IANA, "Europe/Bucharest"): then wallDays holds each day of the
  // year as its clocks show it (index 0 is 1 January) and replaces zoneHours.
  std::string timeZoneName;
  WallDays wallDays;
  ObservingRequest observing;

  // The zone offset at the start of day `dayIndex` (0 on 1 January), hours.
  double ZoneHoursOnDay(std::size_t dayIndex) const {
    return dayIndex < wallDays.size() ? wallDays[dayIndex].start.zoneHours : zoneHours;
  }
  // The named zone's day `dayIndex`, or none for a fixed zone.
  const WallDay* WallDayOf(std::size_t dayIndex) const {
    return dayIndex < wallDays.size() ? &wallDays[dayIndex] : nullptr;
  }
};

// How the times were computed.
enum class Method : std::int8_t {
  kLowPrecision,  // the program's own method: mean elements and fixed-point refinement
  kPrecise,       // a modern ephemeris, times to the second
};

// The four principal phases of the Moon: the difference of the Moon's and the Sun's
// geocentric apparent ecliptic longitudes reaching 0, 90, 180 and 270 degrees.
enum class MoonPhaseKind : std::int8_t { kNewMoon, kFirstQuarter, kFullMoon, kLastQuarter };

struct MoonPhase {
  MoonPhaseKind kind = MoonPhaseKind::kNewMoon;
  std::size_t dayIndex = 0;  // the row of its zone day, 0 on 1 January
  double zoneHours = 0;      // zone time on that day, 0 <= hours < 24
  // On a day the clocks change, the offset in force then where it is not the row's.
  std::optional<double> changedZoneHours = std::nullopt;
  double utJD = 0;  // the instant, UT Julian date
};

// A planet's phenomenon of the year (found by phenomena/): its kind and instant.
enum class PhenomenonKind : std::int8_t {
  kConjunction,             // Mars to Neptune with the Sun
  kInferiorConjunction,     // Mercury or Venus between the Earth and the Sun
  kSuperiorConjunction,     // Mercury or Venus beyond the Sun
  kOpposition,              // Mars to Neptune opposite the Sun
  kGreatestElongationEast,  // Mercury or Venus farthest east of the Sun (evening sky)
  kGreatestElongationWest,  // farthest west (morning sky)
  kStationaryRetrograde,    // the longitude stops growing and turns back
  kStationaryDirect,        // the longitude stops falling and goes on again
  kPlanetConjunction,       // two planets at the same longitude
  // The Moon's phases: its geocentric apparent ecliptic longitude less the Sun's at 0, 90,
  // 180 and 270 degrees.
  kNewMoon,
  kFirstQuarter,
  kFullMoon,
  kLastQuarter,
  // Kinds added later go here (the events file names each).
};

// The kind's name in the events file: "inferior-conjunction".
constexpr std::string_view PhenomenonKindName(PhenomenonKind kind) {
  switch (kind) {
    case PhenomenonKind::kConjunction: return "conjunction";
    case PhenomenonKind::kInferiorConjunction: return "inferior-conjunction";
    case PhenomenonKind::kSuperiorConjunction: return "superior-conjunction";
    case PhenomenonKind::kOpposition: return "opposition";
    case PhenomenonKind::kGreatestElongationEast: return "greatest-elongation-east";
    case PhenomenonKind::kGreatestElongationWest: return "greatest-elongation-west";
    case PhenomenonKind::kStationaryRetrograde: return "stationary-retrograde";
    case PhenomenonKind::kStationaryDirect: return "stationary-direct";
    case PhenomenonKind::kPlanetConjunction: return "planet-conjunction";
    case PhenomenonKind::kNewMoon: return "new-moon";
    case PhenomenonKind::kFirstQuarter: return "first-quarter";
    case PhenomenonKind::kFullMoon: return "full-moon";
    case PhenomenonKind::kLastQuarter: return "last-quarter";
  }
  return "";
}

struct Phenomenon {
  double utJD = 0;          // the instant, UT Julian date
  Body body = Body::kMoon;  // the planet, or the Moon for its phases
  PhenomenonKind kind = PhenomenonKind::kConjunction;
  double elongationDeg = 0;  // the planet's angle from the Sun then, east positive
  double magnitude = 0;      // its visual magnitude then
  // A conjunction of two planets: the other one (the later of the two, Mercury first) and
  // how far the first stands north of it, ecliptic latitude, degrees (negative: south).
  std::optional<Planet> otherPlanet = std::nullopt;
  double separationDeg = 0;
};

struct YearTable {
  YearRequest request;
  Method method = Method::kLowPrecision;
  std::vector<DayRow> days;           // 365 or 366 rows, 1 January first
  std::vector<MoonPhase> moonPhases;  // with the Moon asked: the year's phases, in order
};

}  // namespace planetvis
