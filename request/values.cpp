#include "request/values.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace planetvis {
namespace {

// Drops a leading '+', which from_chars does not take; false when nothing is left or a
// second sign follows it ("+-5", "++5").
bool StripPlus(std::string_view& text) {
  if (text.empty() || text.front() != '+') return !text.empty();
  text.remove_prefix(1);
  return !text.empty() && text.front() != '+' && text.front() != '-';
}

// Degrees with an optional hemisphere letter at the end: the positive and the negative
// letter (N/S, E/W, any case). A letter and a sign together are refused.
std::optional<double> ParseAngle(std::string_view text, char positive, char negative) {
  if (text.empty()) return std::nullopt;
  const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  double sign = 1;
  if (last == positive || last == negative) {
    text.remove_suffix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    if (last == negative) sign = -1;
  }
  const std::optional<double> degrees = ParseSexagesimal(text);
  if (!degrees) return std::nullopt;
  return sign * *degrees;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!StripPlus(text)) return std::nullopt;
  // The shape is checked here and the digits converted by strtod: the web build's
  // library has no from_chars for floating point. strtod rounds correctly too, and the
  // program never leaves the "C" locale, whose decimal point is '.'.
  std::string_view digits = text;
  if (digits.front() == '-') digits.remove_prefix(1);
  bool point = false;
  bool anyDigit = false;
  for (const char c : digits) {
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      anyDigit = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  const std::string copy(text);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  // Too large or too small to hold, as from_chars refuses it.
  if (errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> ParseWhole(std::string_view text) {
  if (!StripPlus(text)) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<long> ParseWhole(std::string_view text, long low, long high) {
  const std::optional<long> number = ParseWhole(text);
  if (!number || *number < low || *number > high) return std::nullopt;
  return number;
}

std::optional<double> ParseSexagesimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t colon = text.find(':');
    parts.push_back(text.substr(0, colon));
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  if (parts.size() > 3) return std::nullopt;
  double value = 0;
  double unit = 1;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    // Only the last part may carry decimals; every part is unsigned.
    if (parts[i].empty() || parts[i].front() == '-' || parts[i].front() == '+') return std::nullopt;
    if (!last && parts[i].find('.') != std::string_view::npos) return std::nullopt;
    const std::optional<double> part = ParseDecimal(parts[i]);
    if (!part || (i > 0 && *part >= 60)) return std::nullopt;
    value += *part * unit;
    unit /= 60;
  }
  return negative ? -value : value;
}

std::optional<std::int16_t> ParseYear(std::string_view text) {
  const std::optional<long> year = ParseWhole(text, -32768, 32767);
  if (!year) return std::nullopt;
  return static_cast<std::int16_t>(*year);
}

std::optional<double> ParseLatitude(std::string_view text) {
  const std::optional<double> degrees = ParseAngle(text, 'N', 'S');
  if (!degrees || std::fabs(*degrees) > 90) return std::nullopt;
  return degrees;
}

std::optional<double> ParseLongitudeDegrees(std::string_view text) {
  const std::optional<double> degrees = ParseAngle(text, 'E', 'W');
  if (!degrees || std::fabs(*degrees) > 180) return std::nullopt;
  return degrees;
}

std::optional<double> ParseZoneHours(std::string_view text) {
  // The sign belongs to the whole offset: "-3:30" is three and a half hours behind UT.
  const std::optional<double> hours = ParseSexagesimal(text);
  if (!hours || text.find(':') != text.rfind(':') || *hours < -12 || *hours > 14) {
    return std::nullopt;
  }
  return hours;
}

std::optional<std::int16_t> ParseColour(std::string_view text) {
  const std::optional<long> colour = ParseWhole(text, 0, 15);
  if (!colour) return std::nullopt;
  return static_cast<std::int16_t>(*colour);
}

std::optional<std::vector<Planet>> ParsePlanets(std::string_view text) {
  const auto sameLetter = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  };
  if (std::equal(text.begin(), text.end(), std::string_view("all").begin(),
                 std::string_view("all").end(), sameLetter)) {
    return std::vector<Planet>(kAllPlanets.begin(), kAllPlanets.end());
  }
  std::vector<Planet> planets;
  for (const std::string_view part : SplitCommas(text)) {
    const std::optional<Planet> planet = ParsePlanet(part);
    if (!planet) return std::nullopt;
    // A planet named twice is drawn once.
    if (std::find(planets.begin(), planets.end(), *planet) == planets.end()) {
      planets.push_back(*planet);
    }
  }
  return planets;
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace planetvis
