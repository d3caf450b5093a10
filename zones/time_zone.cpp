#include "zones/time_zone.h"

#include <absl/time/internal/cctz/include/cctz/civil_time.h>
#include <absl/time/internal/cctz/include/cctz/time_zone.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "timescales/calendar.h"
#include "timescales/julian_date.h"

namespace planetvis {
namespace {

// The time-zone library inside abseil: cctz, which reads the zone files and follows the
// rule of their footer (a POSIX TZ string) after the last change they list.
namespace cctz = absl::time_internal::cctz;

using Seconds = cctz::time_point<cctz::seconds>;

constexpr double kUnixEpochJD = 2440587.5;
constexpr double kSecondsPerDay = 86400.0;

Seconds InstantOf(double utJD) {
  const auto seconds = std::llround((utJD - kUnixEpochJD) * kSecondsPerDay);
  return Seconds(cctz::seconds(seconds));
}

double JDOf(const Seconds& instant) {
  return kUnixEpochJD + static_cast<double>(instant.time_since_epoch().count()) / kSecondsPerDay;
}

std::optional<cctz::time_zone> LoadZone(const std::string& name) {
  cctz::time_zone zone;
  // cctz takes an unknown name for UTC; so does a name that is not a zone's.
  if (!IsZoneName(name) || !cctz::load_time_zone(name, &zone)) return std::nullopt;
  return zone;
}

ZoneOffset OffsetOf(const cctz::time_zone& zone, const Seconds& instant) {
  const cctz::time_zone::absolute_lookup lookup = zone.lookup(instant);
  ZoneOffset offset;
  offset.zoneHours = lookup.offset / 3600.0;
  // A zone without names for its offsets shows them as numbers ("+1030"): no name.
  if (lookup.abbr[0] != '+' && lookup.abbr[0] != '-') offset.abbreviation = lookup.abbr;
  return offset;
}

// The first instant at which the clocks show 00:00 of the day whose 0h UT is midnightJD:
// the earlier of two where the clocks go back over midnight, the change where they skip it.
Seconds StartOfDay(const cctz::time_zone& zone, double midnightJD) {
  const cctz::civil_second midnight = cctz::convert(InstantOf(midnightJD), cctz::utc_time_zone());
  const cctz::time_zone::civil_lookup lookup = zone.lookup(midnight);
  return lookup.kind == cctz::time_zone::civil_lookup::SKIPPED ? lookup.trans : lookup.pre;
}

// The next instant after `from` at which the zone's data lists a change of its clocks.
std::optional<Seconds> NextListed(const cctz::time_zone& zone, const Seconds& from) {
  cctz::time_zone::civil_transition transition;
  if (!zone.next_transition(from, &transition)) return std::nullopt;
  return zone.lookup(transition.to).trans;
}

// The Gregorian calendar repeats itself every 400 years: 146097 days, a whole number of
// weeks.
constexpr cctz::seconds k400Years(146097LL * 86400);

// The next instant after `from` at which the clocks may change. cctz lists the changes of
// a zone file's footer rule for 400 years past its last explicit one and none later,
// while its offsets follow the rule on; the rule repeats with the calendar, so a change
// past the list is a listed one 400 years or a multiple of them earlier, shifted on. For
// a zone whose rule makes no changes that finds older ones, which the caller drops as
// changing nothing.
std::optional<Seconds> NextCandidate(const cctz::time_zone& zone, const Seconds& from) {
  if (const std::optional<Seconds> listed = NextListed(zone, from)) return listed;
  cctz::time_zone::civil_transition last;
  if (!zone.prev_transition(from, &last)) return std::nullopt;
  const Seconds lastAt = zone.lookup(last.to).trans;
  const cctz::seconds shift = ((from - lastAt) / k400Years + 1) * k400Years;
  const std::optional<Seconds> earlier = NextListed(zone, from - shift);
  if (!earlier) return std::nullopt;
  return *earlier + shift;
}

// The changes of the clocks from `start` (included) to `end` (excluded).
std::vector<ClockChange> ChangesBetween(const cctz::time_zone& zone, const Seconds& start,
                                        const Seconds& end) {
  std::vector<ClockChange> changes;
  Seconds from = start - cctz::seconds(1);
  while (const std::optional<Seconds> candidate = NextCandidate(zone, from)) {
    const Seconds at = *candidate;
    if (at >= end || at <= from) break;
    const ZoneOffset before = OffsetOf(zone, at - cctz::seconds(1));
    const ZoneOffset after = OffsetOf(zone, at);
    if (after.zoneHours != before.zoneHours) changes.push_back({JDOf(at), after});
    from = at;
  }
  return changes;
}

Failure UnknownZone(const std::string& name) {
  return Failure{"unknown time zone \"" + name + "\" (not in the system's tz database)"};
}

}  // namespace

Expected<std::vector<double>> OffsetsAtInstants(const std::string& name,
                                                const std::vector<double>& utJDs) {
  const std::optional<cctz::time_zone> zone = LoadZone(name);
  if (!zone) return UnknownZone(name);
  std::vector<double> zoneHours;
  zoneHours.reserve(utJDs.size());
  for (const double jd : utJDs) zoneHours.push_back(OffsetOf(*zone, InstantOf(jd)).zoneHours);
  return zoneHours;
}

std::optional<ZoneOffset> ZoneOffsetAt(const std::string& name, double utJD) {
  const std::optional<cctz::time_zone> zone = LoadZone(name);
  if (!zone) return std::nullopt;
  return OffsetOf(*zone, InstantOf(utJD));
}

Expected<std::vector<WallDay>> WallDaysOfYear(const std::string& name, int year) {
  const std::optional<cctz::time_zone> zone = LoadZone(name);
  if (!zone) return UnknownZone(name);
  std::vector<WallDay> result;
  const auto y = static_cast<std::int16_t>(year);
  const std::int16_t leapYear = LeapYearFlag(y);
  // 0h UT of every day of the year and of the day after it.
  std::vector<double> midnights;
  for (std::int16_t m = 1; m <= 12; ++m) {
    for (std::int16_t d = 1; d <= DaysInMonth(m, leapYear); ++d) {
      midnights.push_back(std::floor(CalendarToJD(d, m, y)) + 0.5);
    }
  }
  midnights.push_back(midnights.back() + 1);
  Seconds start = StartOfDay(*zone, midnights.front());
  for (std::size_t i = 0; i + 1 < midnights.size(); ++i) {
    const Seconds end = StartOfDay(*zone, midnights[i + 1]);
    WallDay day;
    day.startJD = JDOf(start);
    day.endJD = JDOf(end);
    day.changes = ChangesBetween(*zone, start, end);
    const bool changeAtStart = !day.changes.empty() && day.changes.front().utJD == day.startJD;
    day.start = OffsetOf(*zone, changeAtStart ? start - cctz::seconds(1) : start);
    result.push_back(std::move(day));
    start = end;
  }
  return result;
}

bool IsZoneName(std::string_view name) {
  std::size_t partStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view part = name.substr(partStart, i - partStart);
      if (part.empty() || part == "." || part == "..") return false;
      partStart = i + 1;
      continue;
    }
    const char c = name[i];
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace planetvis
