#pragma once
// The bodies the program computes, the Sun, the Moon and the seven planets Mercury to
// Neptune: their numbers, names and file names, and the reading of a planet from a name or
// a number.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace planetvis {

// A body of the sky, one type from the request down to the ephemerides. The planets are
// numbered as the planet prompt numbers them, the Moon 0 before them, the Sun -1.
enum class Body : std::int8_t {
  kSun = -1,
  kMoon = 0,
  kMercury = 1,
  kVenus = 2,
  kMars = 3,
  kJupiter = 4,
  kSaturn = 5,
  kUranus = 6,
  kNeptune = 7,
};

// A body that is one of the seven planets, Mercury to Neptune: what a chart is drawn
// for and what the planetary theories and the magnitudes' formulas know. The name says
// which values a variable may hold; the type is Body.
using Planet = Body;

// Whether `body` is one of the seven planets.
constexpr bool IsPlanet(Body body) {
  return body >= Body::kMercury && body <= Body::kNeptune;
}

// Every planet, Mercury first.
inline constexpr std::array<Planet, 7> kAllPlanets = {
    Planet::kMercury, Planet::kVenus,  Planet::kMars,   Planet::kJupiter,
    Planet::kSaturn,  Planet::kUranus, Planet::kNeptune};

// The body's number: the prompt's 1 (Mercury) to 7 (Neptune) for a planet, 0 for the
// Moon, -1 for the Sun.
constexpr int PlanetNumber(Body body) {
  return static_cast<int>(body);
}

// The planet of number 1 (Mercury) to 7 (Neptune); any other number has none.
std::optional<Planet> PlanetOfNumber(int number);

// The body's name in capitals, as the screen and the chart write it: "MERCUR", "MARTE",
// "NEPTUN", "LUNA", "SOARE" in Romanian, "MERCURY", "MARS", "NEPTUNE", "MOON", "SUN" in
// English.
std::string_view RomanianName(Body body);
std::string_view EnglishName(Body body);

// The body's part of a file name: its English name in small letters ("venus", "moon").
std::string PlanetFileName(Body body);

// A planet read from its number ("2", "+2") or its English or Romanian name in any case
// ("venus", "MARTE", "Neptune"); nothing for any other text, the Sun's and the Moon's
// names included.
std::optional<Planet> ParsePlanet(std::string_view text);

}  // namespace planetvis
