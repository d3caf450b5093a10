#include "table/planets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace planetvis {
namespace {

// The planet prompt's numbers: 1 Mercury to 7 Neptune, no planet for any other.
TEST(PlanetOfNumber, OneToSevenOnly) {
  const struct {
    int number;
    std::optional<Planet> planet;
  } cases[] = {
      {1, Planet::kMercury}, {2, Planet::kVenus},  {3, Planet::kMars},    {4, Planet::kJupiter},
      {5, Planet::kSaturn},  {6, Planet::kUranus}, {7, Planet::kNeptune}, {0, std::nullopt},
      {8, std::nullopt},     {-1, std::nullopt},   {32767, std::nullopt}, {-32768, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PlanetOfNumber(c.number), c.planet) << c.number;
  for (const Planet planet : kAllPlanets) {
    EXPECT_EQ(PlanetOfNumber(PlanetNumber(planet)), planet);
    EXPECT_TRUE(IsPlanet(planet));
  }
  EXPECT_FALSE(IsPlanet(Body::kSun));
  EXPECT_FALSE(IsPlanet(Body::kMoon));
}

// The names differ between the languages for Mercury, Mars, Neptune, the Moon and the Sun.
TEST(PlanetNames, RomanianEnglishAndFileName) {
  const struct {
    Body planet;
    std::string_view romanian, english, file;
  } cases[] = {
      {Body::kSun, "SOARE", "SUN", "sun"},
      {Body::kMoon, "LUNA", "MOON", "moon"},
      {Planet::kMercury, "MERCUR", "MERCURY", "mercury"},
      {Planet::kVenus, "VENUS", "VENUS", "venus"},
      {Planet::kMars, "MARTE", "MARS", "mars"},
      {Planet::kJupiter, "JUPITER", "JUPITER", "jupiter"},
      {Planet::kSaturn, "SATURN", "SATURN", "saturn"},
      {Planet::kUranus, "URANUS", "URANUS", "uranus"},
      {Planet::kNeptune, "NEPTUN", "NEPTUNE", "neptune"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(RomanianName(c.planet), c.romanian);
    EXPECT_EQ(EnglishName(c.planet), c.english);
    EXPECT_EQ(PlanetFileName(c.planet), c.file);
  }
}

TEST(ParsePlanet, NumberOrNameInEitherLanguageAnyCase) {
  const struct {
    std::string_view text;
    std::optional<Planet> planet;
  } cases[] = {
      {"1", Planet::kMercury},
      {"+7", Planet::kNeptune},
      {"venus", Planet::kVenus},
      {"MARTE", Planet::kMars},
      {"Mars", Planet::kMars},
      {"neptun", Planet::kNeptune},
      {"NePtUnE", Planet::kNeptune},
      {"mercur", Planet::kMercury},
      // Refused: out of range, signs, blanks, a part of a name, other bodies.
      {"0", std::nullopt},
      {"8", std::nullopt},
      {"-3", std::nullopt},
      {"+-3", std::nullopt},
      {"++3", std::nullopt},
      {"+", std::nullopt},
      {"", std::nullopt},
      {" 2", std::nullopt},
      {"2 ", std::nullopt},
      {"2.0", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"ven", std::nullopt},
      {"venusx", std::nullopt},
      {"pluto", std::nullopt},
      {"earth", std::nullopt},
      {"luna", std::nullopt},
      {"moon", std::nullopt},
      {"sun", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePlanet(c.text), c.planet) << '"' << c.text << '"';
}

}  // namespace
}  // namespace planetvis
