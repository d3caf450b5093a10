#pragma once
// ISO 8601 date-times with their offsets read back: the instant they name.

#include <cstdio>
#include <optional>
#include <string>

namespace planetvis {

// An ISO 8601 date-time to the second with its offset ("2022-11-06T00:25:22-04:00"), in
// the proleptic Gregorian calendar.
struct IsoDateTime {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int offsetSeconds = 0;

  // Seconds since 1970-01-01 0h UT of the instant it names.
  long long UnixSeconds() const {
    // Days from 1970-01-01 of a Gregorian date (the civil-from-days algorithm reversed).
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097LL + doe - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
  }
};

// The fields of `text`, or none where it is not of that form.
inline std::optional<IsoDateTime> ParseIsoDateTime(const std::string& text) {
  IsoDateTime t;
  int offsetHours = 0, offsetMinutes = 0, length = 0;
  char sign = '+';
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d%n", &t.year, &t.month, &t.day, &t.hour,
                  &t.minute, &t.second, &sign, &offsetHours, &offsetMinutes, &length) != 9 ||
      static_cast<std::size_t>(length) != text.size() || (sign != '+' && sign != '-')) {
    return std::nullopt;
  }
  t.offsetSeconds = (sign == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
  return t;
}

}  // namespace planetvis
