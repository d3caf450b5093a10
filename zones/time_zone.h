#pragma once
// Named time zones of the system's tz database: the offset a zone's clocks show at any
// instant, and the days of its wall clock. A zone's explicit changes are taken where its
// data lists them, the rule of the data's footer after the last one, and the earliest
// standard offset before the first.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/expected.h"

namespace planetvis {

// The offset a zone's clocks show, and its name.
struct ZoneOffset {
  double zoneHours = 0;      // zone time minus UT, hours
  std::string abbreviation;  // "EDT"; empty where the zone names its offsets by numbers
};

// A change of a zone's clocks.
struct ClockChange {
  double utJD = 0;  // the instant of the change, UT Julian date
  ZoneOffset after;
};

// A stretch of time from fromJD (included) to toJD (excluded), UT Julian dates.
struct UtSpan {
  double fromJD = 0;
  double toJD = 0;
};

// One day of a zone's wall clock, from 00:00 to 24:00 as its clocks show them: 24 hours
// of UT, or 23 or 25 on the day the clocks change, none on a day they skip. Each instant
// belongs to the day whose date its clock shows. Days follow one another, each ending
// where the next begins, except where the clocks go back across midnight: then the two
// days share the stretch from the first 00:00 to the second, each holding the instants
// its own date is shown at and naming the others in `elsewhere`.
struct WallDay {
  double startJD = 0;  // the instant of the day's 00:00, UT Julian date
  double endJD = 0;    // the instant of the next day's 00:00 (the last one where shown twice)
  // The offset the clocks show 00:00 on at the start (the one before a change at the very
  // start, where the clocks skip from 00:00), and the changes from the start to the end,
  // in order: a change at the very end where the clocks skip from before midnight to it.
  ZoneOffset start;
  std::vector<ClockChange> changes;
  // The stretches of startJD..endJD on which the clocks show the day before or after.
  std::vector<UtSpan> elsewhere;

  // The offset in force at instant utJD of the day, hours.
  double ZoneHoursAt(double utJD) const {
    double hours = start.zoneHours;
    for (const ClockChange& change : changes) {
      if (utJD >= change.utJD) hours = change.after.zoneHours;
    }
    return hours;
  }
  // The offset in force at the day's end, hours.
  double EndZoneHours() const {
    return changes.empty() ? start.zoneHours : changes.back().after.zoneHours;
  }
  // The clock time of instant utJD of the day, hours after the day's 00:00 (24 at its end).
  double ClockHoursAt(double utJD) const {
    return (utJD - startJD) * 24.0 + (ZoneHoursAt(utJD) - start.zoneHours);
  }
  // Whether the clocks show the day's date at instant utJD.
  bool Holds(double utJD) const {
    if (utJD < startJD || utJD >= endJD) return false;
    for (const UtSpan& span : elsewhere) {
      if (utJD >= span.fromJD && utJD < span.toJD) return false;
    }
    return true;
  }
};

// The index of the day of `days` (consecutive days, as WallDaysOfYear gives them) whose
// date the clocks show at instant utJD, or none outside them.
std::optional<std::size_t> DayHolding(const std::vector<WallDay>& days, double utJD);

// Whether `name` has the shape of a zone of the tz database ("Europe/Bucharest",
// "Etc/GMT+5", "America/Port-au-Prince"): parts of letters, digits, '_', '-' and '+'
// between single '/', none of them "." or "..". Only such names are looked up, so that no
// name reads a file outside the database's folder.
bool IsZoneName(std::string_view name);

// The wall-clock days of a year, read only and shared: the charts of every planet and
// place in one zone hold one list between them. Read as the list itself.
class WallDays {
 public:
  WallDays() = default;
  WallDays(std::vector<WallDay> days)  // NOLINT(google-explicit-constructor): a list is days
      : days_(std::make_shared<const std::vector<WallDay>>(std::move(days))) {}
  operator const std::vector<WallDay>&() const { return List(); }  // NOLINT
  const std::vector<WallDay>& List() const {
    static const std::vector<WallDay> kNone;
    return days_ ? *days_ : kNone;
  }
  std::size_t size() const { return List().size(); }
  bool empty() const { return List().empty(); }
  const WallDay& operator[](std::size_t i) const { return List()[i]; }
  const WallDay& back() const { return List().back(); }
  std::vector<WallDay>::const_iterator begin() const { return List().begin(); }
  std::vector<WallDay>::const_iterator end() const { return List().end(); }

 private:
  std::shared_ptr<const std::vector<WallDay>> days_;
};

// The offset of the IANA zone `name` ("America/New_York") at instant utJD, or none when
// the system's tz database has no such zone.
std::optional<ZoneOffset> ZoneOffsetAt(const std::string& name, double utJD);

// The wall-clock days of `year` in zone `name` (365 or 366, 1 January first), in the
// calendar the program counts days in (Julian up to 4 October 1582). Fails for a zone
// the database does not know.
Expected<std::vector<WallDay>> WallDaysOfYear(const std::string& name, int year);

// The offset from UT in force in the zone `name` at each instant of `utJDs` (UT Julian
// dates), hours. Fails for a zone the database does not know.
Expected<std::vector<double>> OffsetsAtInstants(const std::string& name,
                                                const std::vector<double>& utJDs);

}  // namespace planetvis
