#include "table/csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "timescales/julian_date.h"

namespace planetvis {
namespace {

struct Date {
  int year = 0;
  int month = 1;
  int day = 1;
};

// The clock of a row's day: its 0h UT, the offset at its 00:00, and whether a named zone
// keeps it.
struct RowClock {
  double midnightJD = 0;
  double zoneHours = 0;
  bool namedZone = false;
};

// `value` in decimal, at least `width` digits with leading zeros (as printf's %0*ld).
void AppendPadded(std::string& out, long value, int width) {
  if (value < 0) {
    out += '-';
    value = -value;
  }
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  for (auto length = end - digits; length < width; ++length) out += '0';
  out.append(digits, end);
}

// The quick way of AppendFixed, up to 9 decimals: |value| x 10^decimals, rounded to a
// whole number, written with its decimal point. Below 2^52 the product is the exact one
// rounded to a double, which keeps it on the exact one's side of every halfway point
// (these are doubles there); so it rounds as printf rounds the exact value unless it
// lands on a halfway point itself. Then (and for anything larger) false, and nothing
// written.
bool AppendFixedScaled(std::string& out, double value, int decimals) {
  constexpr std::uint64_t kPowers[] = {1,       10,        100,        1'000,       10'000,
                                       100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
  if (decimals < 0 || decimals > 9) return false;
  const std::uint64_t power = kPowers[decimals];
  const double scaled = std::fabs(value) * static_cast<double>(power);
  if (!(scaled < 0x1p52)) return false;
  const double whole = std::floor(scaled);
  // Exact: below 2^52 a double and its floor differ by a multiple of its last place.
  const double fraction = scaled - whole;
  if (fraction == 0.5) return false;
  const auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  if (value < 0 && rounded != 0) out += '-';
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, rounded / power);
  out.append(digits, end);
  if (decimals == 0) return true;
  out += '.';
  const auto [fractionEnd, fractionError] =
      std::to_chars(digits, digits + sizeof digits, rounded % power);
  out.append(static_cast<std::size_t>(decimals - (fractionEnd - digits)), '0');
  out.append(digits, fractionEnd);
  return true;
}

// `value` with `decimals` decimals, rounded as printf's %.*f rounds (std::to_chars is
// specified to write what printf writes, without its format parsing and locale); a
// value that rounds to zero written without its minus sign.
void AppendFixed(std::string& out, double value, int decimals) {
  if (AppendFixedScaled(out, value, decimals)) return;
  char text[400];  // the longest double in fixed notation, with its decimals
#if defined(__cpp_lib_to_chars)
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
#else
  // A standard library without floating-point to_chars (the web build's).
  const char* end = text + std::snprintf(text, sizeof text, "%.*f", decimals, value);
#endif
  const char* first = text;
  const char* last = end;
  if (*first == '-' && std::all_of(first + 1, last, [](char c) { return c == '0' || c == '.'; })) {
    ++first;
  }
  out.append(first, last);
}

// "YYYY-MM-DD", the year with at least four digits and a minus sign before year 0; past
// 9999 in ISO 8601's expanded form, "+10000-01-01".
void AppendIsoDate(std::string& out, const Date& date) {
  if (date.year < 0) out += '-';
  if (date.year > 9999) out += '+';
  AppendPadded(out, std::labs(date.year), 4);
  out += '-';
  AppendPadded(out, date.month, 2);
  out += '-';
  AppendPadded(out, date.day, 2);
}

// "HH:MM:SS" of `seconds` into the day, or "HH:MM".
void AppendClock(std::string& out, long seconds, bool withSeconds) {
  AppendPadded(out, seconds / 3600, 2);
  out += ':';
  AppendPadded(out, seconds / 60 % 60, 2);
  if (withSeconds) {
    out += ':';
    AppendPadded(out, seconds % 60, 2);
  }
}

// "+HH:MM" or "-HH:MM", or "+HH:MM:SS" for an offset that is not whole minutes; rounded
// to the second.
void AppendOffset(std::string& out, double zoneHours) {
  const long seconds = std::lround(zoneHours * 3600.0);
  out += seconds < 0 ? '-' : '+';
  AppendClock(out, std::labs(seconds), std::labs(seconds) % 60 != 0);
}

// The ISO 8601 date-time of an event `hours` after 00:00 of the row's day, in the
// proleptic Gregorian calendar, with the offset in force then. The offset is written to
// the second, and the clock time on it, so that the text names the event's instant.
void AppendIsoDateTime(std::string& out, double hours, const RowClock& clock, double zoneHours) {
  hours += static_cast<double>(std::lround(zoneHours * 3600.0)) / 3600.0 - zoneHours;
  const long seconds = std::lround(hours * 3600.0);
  // A time that rounds to the end of the day is the next day's midnight.
  const long dayShift = seconds >= 0 ? seconds / 86400 : -1 - (-seconds - 1) / 86400;
  const GregorianDate g = GregorianDateOf(clock.midnightJD + static_cast<double>(dayShift));
  AppendIsoDate(out, {g.year, g.month, g.day});
  out += 'T';
  AppendClock(out, seconds - dayShift * 86400, true);
  AppendOffset(out, zoneHours);
}

void AppendTime(std::string& out, const DayEvent& event, TableFormat format,
                const RowClock& clock) {
  if (!event.Happens()) return;
  const double hours = *event.zoneHours;
  switch (format) {
    case TableFormat::kHours: AppendFixed(out, hours, 6); break;
    case TableFormat::kClock: AppendClock(out, std::lround(hours * 60.0) * 60, false); break;
    case TableFormat::kIso:
      AppendIsoDateTime(out, hours, clock, event.changedZoneHours.value_or(clock.zoneHours));
      break;
  }
}

// ',' and a number with `decimals` decimals, or an empty field.
void AppendNumberField(std::string& out, const std::optional<double>& value, int decimals) {
  out += ',';
  if (value) AppendFixed(out, *value, decimals);
}

// The observer's columns the request asks for: the header names and the fields of a row.
std::string ObservingHeader(const ObservingRequest& observing) {
  std::string header;
  if (observing.minAltitudeDeg) header += ",planet_above,planet_below";
  if (observing.transit) header += ",planet_transit,transit_altitude_deg";
  if (observing.moon) header += ",moonrise,moonset,moon_illuminated";
  return header;
}

void AppendObservingFields(std::string& out, const ObservingRequest& observing,
                           const ObservingEvents& events, TableFormat format,
                           const RowClock& clock) {
  auto time = [&](const DayEvent& event) {
    out += ',';
    AppendTime(out, event, format, clock);
  };
  if (observing.minAltitudeDeg) {
    time(events.planetAbove);
    time(events.planetBelow);
  }
  if (observing.transit) {
    time(events.planetTransit);
    AppendNumberField(out, events.transitAltitudeDeg, 4);
  }
  if (observing.moon) {
    time(events.moonrise);
    time(events.moonset);
    AppendNumberField(out, events.moonIlluminated, 4);
  }
}

// ",elongation,magnitude" to two decimals, or two empty fields.
void AppendSkyFields(std::string& out, const std::optional<DaySky>& sky) {
  if (!sky) {
    out += ",,";
    return;
  }
  AppendNumberField(out, sky->elongationDeg, 2);
  AppendNumberField(out, sky->magnitude, 2);
}

}  // namespace

std::string FixedDecimals(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

std::string YearTableCsv(const YearTable& table, TableFormat format) {
  const bool namedZone = !table.request.timeZoneName.empty();
  const ObservingRequest& observing = table.request.observing;
  std::string csv = "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set";
  csv += ObservingHeader(observing);
  csv += namedZone ? ",utc_offset" : "";
  csv += ",elongation_deg,magnitude\n";
  csv.reserve(csv.size() + table.days.size() * 160);
  for (std::size_t index = 0; index < table.days.size(); ++index) {
    const DayRow& row = table.days[index];
    // The request, not the row, says which offset the day started with.
    const double zoneHours = table.request.ZoneHoursOnDay(index);
    const auto year = static_cast<std::int16_t>(table.request.year);
    const RowClock clock{CalendarToJD(row.day, row.month, year), zoneHours, namedZone};
    AppendIsoDate(csv, {year, row.month, row.day});
    for (const Curve curve : kAllCurves) {
      csv += ',';
      AppendTime(csv, row[curve], format, clock);
    }
    AppendObservingFields(csv, observing, row.observing, format, clock);
    if (namedZone) {
      // A day the clocks change names the offset at its start and at its end.
      csv += ',';
      AppendOffset(csv, zoneHours);
      if (row.endZoneHours) {
        csv += '/';
        AppendOffset(csv, *row.endZoneHours);
      }
    }
    AppendSkyFields(csv, row.sky);
    csv += '\n';
  }
  return csv;
}

}  // namespace planetvis
