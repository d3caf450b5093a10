#include "zones/time_zone.h"

#include <absl/time/internal/cctz/include/cctz/civil_time.h>
#include <absl/time/internal/cctz/include/cctz/time_zone.h>

#include <algorithm>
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

// The instants from `first` to `last` (both included) at which the clocks change.
std::vector<Seconds> ChangeInstants(const cctz::time_zone& zone, const Seconds& first,
                                    const Seconds& last) {
  std::vector<Seconds> instants;
  Seconds from = first - cctz::seconds(1);
  while (const std::optional<Seconds> candidate = NextCandidate(zone, from)) {
    const Seconds at = *candidate;
    if (at > last || at <= from) break;
    // A change of the abbreviation alone, or a footer's change that changes nothing.
    if (OffsetOf(zone, at - cctz::seconds(1)).zoneHours != OffsetOf(zone, at).zoneHours) {
      instants.push_back(at);
    }
    from = at;
  }
  return instants;
}

// Where the day of midnight `m` (its 00:00 on the clocks) begins: at the first 00:00 where
// the clocks show it twice; at the change where they skip from 00:00; where they skip
// from before midnight to after it, at the instant whose clock would have shown 00:00 on
// the offset after the change (the stretch before the change is the day before's).
Seconds DayStart(const cctz::time_zone& zone, const cctz::civil_second& m) {
  const cctz::time_zone::civil_lookup lookup = zone.lookup(m);
  if (lookup.kind != cctz::time_zone::civil_lookup::SKIPPED) return lookup.pre;
  return lookup.pre == lookup.trans ? lookup.trans : lookup.post;
}

// Where the day before midnight `m` ends: the last instant its clocks show 00:00 of the
// next date (the second where the clocks go back to the day before), the change where
// they skip it.
Seconds DayEnd(const cctz::time_zone& zone, const cctz::civil_second& m) {
  const cctz::time_zone::civil_lookup lookup = zone.lookup(m);
  switch (lookup.kind) {
    case cctz::time_zone::civil_lookup::UNIQUE: return lookup.pre;
    case cctz::time_zone::civil_lookup::SKIPPED: return lookup.trans;
    case cctz::time_zone::civil_lookup::REPEATED: break;
  }
  // Back to the date before: that date goes on to the second 00:00.
  return cctz::convert(lookup.trans, zone) < m ? lookup.post : lookup.pre;
}

// The offset whose clock shows 00:00 of the day at its start: the one in force there,
// the one before a change at the start, or the one after the change just past it.
ZoneOffset StartOffset(const cctz::time_zone& zone, const Seconds& start,
                       const cctz::civil_second& m, const std::vector<Seconds>& changes) {
  const cctz::time_zone::absolute_lookup at = zone.lookup(start);
  const auto wanted =
      static_cast<int>((m - cctz::civil_second()) - start.time_since_epoch().count());
  if (at.offset == wanted) return OffsetOf(zone, start);
  if (!changes.empty() && changes.front() > start) return OffsetOf(zone, changes.front());
  return OffsetOf(zone, start - cctz::seconds(1));
}

// Adds the stretch [from, to) to `spans`, joined to the last one where it goes on from it.
void AddSpan(std::vector<UtSpan>& spans, const Seconds& from, const Seconds& to) {
  if (to <= from) return;
  if (!spans.empty() && spans.back().toJD == JDOf(from)) {
    spans.back().toJD = JDOf(to);
  } else {
    spans.push_back({JDOf(from), JDOf(to)});
  }
}

// The stretches of [start, end) on which the clocks show another date than the day of
// midnight `m` (to the next midnight `next`).
std::vector<UtSpan> ElsewhereSpans(const cctz::time_zone& zone, const cctz::civil_second& m,
                                   const cctz::civil_second& next, const Seconds& start,
                                   const Seconds& end, const std::vector<Seconds>& changes) {
  const auto secondsOf = [](const cctz::civil_second& c) {
    return Seconds(cctz::seconds(c - cctz::civil_second()));
  };
  std::vector<UtSpan> spans;
  Seconds from = start;
  for (std::size_t i = 0; i <= changes.size(); ++i) {
    const Seconds to = i < changes.size() ? std::clamp(changes[i], start, end) : end;
    if (to > from) {
      // One offset from one change to the next: the day's date from its 00:00 to the next.
      const cctz::seconds offset(zone.lookup(from).offset);
      const Seconds ownFrom = std::clamp(secondsOf(m) - offset, from, to);
      const Seconds ownTo = std::clamp(secondsOf(next) - offset, ownFrom, to);
      AddSpan(spans, from, ownFrom);
      AddSpan(spans, ownTo, to);
    }
    from = std::max(from, to);
  }
  return spans;
}

// The wall-clock day whose 00:00 is midnight `m` and whose next 00:00 is `next`.
WallDay WallDayOf(const cctz::time_zone& zone, const cctz::civil_second& m,
                  const cctz::civil_second& next) {
  const Seconds start = DayStart(zone, m);
  const Seconds end = std::max(start, DayEnd(zone, next));
  const std::vector<Seconds> instants = ChangeInstants(zone, start, end);
  WallDay day;
  day.startJD = JDOf(start);
  day.endJD = JDOf(end);
  day.start = StartOffset(zone, start, m, instants);
  double current = day.start.zoneHours;
  for (const Seconds& at : instants) {
    const ZoneOffset before = OffsetOf(zone, at - cctz::seconds(1));
    const ZoneOffset after = OffsetOf(zone, at);
    // At the very start, the change the day's clock starts before; at the very end, one
    // the clocks make before they reach midnight.
    const cctz::seconds beforeOffset(zone.lookup(at - cctz::seconds(1)).offset);
    const cctz::civil_day dateBefore(cctz::convert(at, cctz::fixed_time_zone(beforeOffset)));
    const bool inside = (at > start || before.zoneHours == current) &&
                        (at < end || dateBefore == cctz::civil_day(m));
    if (!inside || after.zoneHours == current) continue;
    day.changes.push_back({JDOf(at), after});
    current = after.zoneHours;
  }
  day.elsewhere = ElsewhereSpans(zone, m, next, start, end, instants);
  return day;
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

std::optional<std::size_t> DayHolding(const std::vector<WallDay>& days, double utJD) {
  const auto after = std::upper_bound(days.begin(), days.end(), utJD,
                                      [](double t, const WallDay& day) { return t < day.startJD; });
  // The last day begun, or the one before it where the two share a stretch.
  const auto begun = static_cast<std::size_t>(after - days.begin());
  for (std::size_t k = begun; k > 0 && begun - k < 2; --k) {
    if (days[k - 1].Holds(utJD)) return k - 1;
  }
  return std::nullopt;
}

Expected<std::vector<WallDay>> WallDaysOfYear(const std::string& name, int year) {
  const std::optional<cctz::time_zone> zone = LoadZone(name);
  if (!zone) return UnknownZone(name);
  // 00:00 of every day of the year and of the day after it, in the program's calendar.
  std::vector<cctz::civil_second> midnights;
  for (const CalendarDay& d : DaysOfYear(static_cast<std::int16_t>(year))) {
    const double jd =
        std::floor(CalendarToJD(d.day, d.month, static_cast<std::int16_t>(year))) + 0.5;
    midnights.push_back(cctz::convert(InstantOf(jd), cctz::utc_time_zone()));
  }
  midnights.push_back(midnights.back() + 86400);
  std::vector<WallDay> result;
  result.reserve(midnights.size() - 1);
  for (std::size_t i = 0; i + 1 < midnights.size(); ++i) {
    result.push_back(WallDayOf(*zone, midnights[i], midnights[i + 1]));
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
