#include "table/planets.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace planetvis {
namespace {

struct PlanetNames {
  std::string_view romanian;
  std::string_view english;
};

// One row a body, in the order of their numbers: the Sun, the Moon, Mercury to Neptune.
constexpr std::array<PlanetNames, 9> kNames = {{
    {"SOARE", "SUN"},
    {"LUNA", "MOON"},
    {"MERCUR", "MERCURY"},
    {"VENUS", "VENUS"},
    {"MARTE", "MARS"},
    {"JUPITER", "JUPITER"},
    {"SATURN", "SATURN"},
    {"URANUS", "URANUS"},
    {"NEPTUN", "NEPTUNE"},
}};

const PlanetNames& NamesOf(Body body) {
  return kNames[static_cast<std::size_t>(PlanetNumber(body) - PlanetNumber(Body::kSun))];
}

bool SameLetters(std::string_view text, std::string_view name) {
  if (text.size() != name.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != name[i]) return false;
  }
  return true;
}

// A whole number with an optional '+' in front of it; nothing else around it.
std::optional<long> WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Planet> PlanetOfNumber(int number) {
  if (number < 1 || number > static_cast<int>(kAllPlanets.size())) return std::nullopt;
  return static_cast<Planet>(number);
}

std::string_view RomanianName(Body body) {
  return NamesOf(body).romanian;
}

std::string_view EnglishName(Body body) {
  return NamesOf(body).english;
}

std::string PlanetFileName(Body body) {
  std::string name(EnglishName(body));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::optional<Planet> ParsePlanet(std::string_view text) {
  if (const std::optional<long> number = WholeNumber(text)) {
    // Clamped first: a long too large for an int names no planet either.
    return PlanetOfNumber(static_cast<int>(std::clamp<long>(*number, 0, 8)));
  }
  for (const Planet planet : kAllPlanets) {
    if (SameLetters(text, RomanianName(planet)) || SameLetters(text, EnglishName(planet))) {
      return planet;
    }
  }
  return std::nullopt;
}

}  // namespace planetvis
