#pragma once
// The command line's values read from text: whole and decimal numbers, degrees with a
// hemisphere letter or in sexagesimal, zone offsets. Pure functions of the text, with
// nothing of the console or the options around them, so that the web page reads its
// fields with the same code. Each returns the value, or empty for text it does not accept;
// the ranges are the command line's.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "table/planets.h"

namespace planetvis {

// The whole text as a finite decimal number: an optional sign, digits, a point.
std::optional<double> ParseDecimal(std::string_view text);
// The whole text as a whole number with an optional sign; in [low, high] for the second.
std::optional<long> ParseWhole(std::string_view text);
std::optional<long> ParseWhole(std::string_view text, long low, long high);
// Decimal ("44.4139") or sexagesimal ("44:24:50", "44:24.8") with an optional sign;
// minutes and seconds below 60, decimals in the last part only.
std::optional<double> ParseSexagesimal(std::string_view text);

std::optional<std::int16_t> ParseYear(std::string_view text);        // -32768 to 32767
std::optional<double> ParseLatitude(std::string_view text);          // degrees, N/S or sign
std::optional<double> ParseLongitudeDegrees(std::string_view text);  // degrees, E/W or sign
std::optional<double> ParseZoneHours(std::string_view text);         // "+5:30", "-5", "5.75"
std::optional<std::int16_t> ParseColour(std::string_view text);      // 0 to 15
// "all", or a comma list of planets as ParsePlanet reads them ("1,2,5", "venus,MARTE"),
// each kept once, in the order given.
std::optional<std::vector<Planet>> ParsePlanets(std::string_view text);

// The parts of a comma list, empty ones included ("1,,2" has three).
std::vector<std::string_view> SplitCommas(std::string_view text);

// What each parser accepts, for the messages about text it refuses
// ("\"95N\" is not a latitude from -90 to 90 degrees").
inline constexpr std::string_view kYearExpected = "a year from -32768 to 32767";
inline constexpr std::string_view kLatitudeExpected = "a latitude from -90 to 90 degrees";
inline constexpr std::string_view kLongitudeExpected =
    "a longitude from -180 to 180 degrees (east positive)";
inline constexpr std::string_view kZoneExpected =
    "a zone from -12 to +14 hours ahead of UT (such as 2, -5, +5:30)";
inline constexpr std::string_view kColourExpected = "a colour from 0 to 15";

}  // namespace planetvis
