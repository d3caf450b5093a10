/*
 * Checks the parsers that turn request text into numbers, angles, zones and planet lists, which
 * answer refused text with an empty optional. The cases go from plain decimals to whole numbers,
 * then to angles and zones, where one text is given to three parsers to show where their ranges
 * and spellings part, and last to planet lists. Accepted texts sit beside refused neighbours, so a
 * limit that moves shows up as a failure.
 */
#include "request/values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace planetvis {
namespace {

// The decimal numbers every value is made of: the shapes taken and refused, and the
// value to the last bit, as the shortest text that reads back to it.
TEST(Values, DecimalShapesAndExactValues) {
  EXPECT_EQ(ParseDecimal("5."), 5.0);
  EXPECT_EQ(ParseDecimal(".5"), 0.5);
  EXPECT_EQ(ParseDecimal("-0.25"), -0.25);
  EXPECT_EQ(ParseDecimal("+26.1"), 26.1);
  EXPECT_EQ(ParseDecimal("44.41390000000000000001"), 44.4139);
  for (const char* bad : {"", ".", "-", "+", "-.", "1.2.3", "1e3", "0x10", "inf", "nan", "+-5",
                          "--5", "-+5", " 5", "5 ", "5,5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseDecimal(bad).has_value());
  }
  // Beyond a double's range either way.
  EXPECT_FALSE(ParseDecimal(std::string(400, '9')).has_value());
  // The value, 1e-401, lies below the smallest positive double, about 4.9e-324; it must be
  // refused, not rounded to zero.
  EXPECT_FALSE(ParseDecimal("0." + std::string(400, '0') + "1").has_value());
}

TEST(Values, WholeNumbersInTheirRanges) {
  EXPECT_EQ(ParseYear("-32768"), -32768);
  EXPECT_EQ(ParseYear("+32767"), 32767);
  EXPECT_FALSE(ParseYear("32768").has_value());
  // A decimal point is refused even when the value is whole.
  EXPECT_FALSE(ParseYear("1993.0").has_value());
  EXPECT_EQ(ParseYear("+5"), 5);
  EXPECT_EQ(ParseYear("-5"), -5);
  // One sign at most.
  EXPECT_FALSE(ParseYear("+-5").has_value());
  EXPECT_FALSE(ParseYear("++5").has_value());
  EXPECT_FALSE(ParseColour("+-0").has_value());
  EXPECT_EQ(ParseColour("15"), 15);
  EXPECT_FALSE(ParseColour("16").has_value());
  EXPECT_FALSE(ParseColour("-1").has_value());
}

TEST(Values, AnglesAndZonesInTheirUsualSpellings) {
  // In a row, nullopt means that parser must refuse the text. 90.0001 is too large for a latitude
  // but not for a longitude; 5:30:00 equals the accepted zone +5:30, yet a zone does not take the
  // seconds.
  struct Case {
    const char* text;
    std::optional<double> latitude, longitude, zone;
  };
  const Case cases[] = {
      {"44.4139N", 44.4139, std::nullopt, std::nullopt},
      {"33.87S", -33.87, std::nullopt, std::nullopt},
      {"73.97W", std::nullopt, -73.97, std::nullopt},
      {"-73.97", -73.97, -73.97, std::nullopt},
      {"90", 90, 90, std::nullopt},
      {"90.0001", std::nullopt, 90.0001, std::nullopt},
      {"180.5", std::nullopt, std::nullopt, std::nullopt},
      {"-5", -5, -5, -5},
      {"+5:30", 5.5, 5.5, 5.5},
      {"-3:30", -3.5, -3.5, -3.5},  // the sign covers the minutes
      {"5.75", 5.75, 5.75, 5.75},
      {"14", 14, 14, 14},
      {"14:01", 14 + 1 / 60.0, 14 + 1 / 60.0, std::nullopt},
      {"-12:30", -12.5, -12.5, std::nullopt},
      {"5:30:00", 5.5, 5.5, std::nullopt},
      {"44:60", std::nullopt, std::nullopt, std::nullopt},  // minutes below 60
      {"-44N", std::nullopt, std::nullopt, std::nullopt},   // a sign and a letter
      {"4 4", std::nullopt, std::nullopt, std::nullopt},
      {"1e1", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> results[] = {ParseLatitude(c.text), ParseLongitudeDegrees(c.text),
                                             ParseZoneHours(c.text)};
    const std::optional<double> expected[] = {c.latitude, c.longitude, c.zone};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // ASSERT leaves the test on a mismatch, so neither optional is dereferenced below while
      // empty.
      ASSERT_EQ(results[i].has_value(), expected[i].has_value());
      if (results[i]) {
        EXPECT_NEAR(*results[i], *expected[i], 1e-12);
      }
    }
  }
}

TEST(Values, PlanetsByNumberNameOrList) {
  using List = std::vector<Planet>;
  EXPECT_EQ(ParsePlanets("all"), List(kAllPlanets.begin(), kAllPlanets.end()));
  EXPECT_EQ(ParsePlanets("ALL"), List(kAllPlanets.begin(), kAllPlanets.end()));
  EXPECT_EQ(ParsePlanets("MARTE"), List{Planet::kMars});
  // Four items name two planets: repeats are dropped and the order of first mention is kept. The
  // parentheses stop the macro from splitting the list at its comma.
  EXPECT_EQ(ParsePlanets("neptun,Neptune,1,mercur"), (List{Planet::kNeptune, Planet::kMercury}));
  EXPECT_EQ(ParsePlanets("1,2,5"), (List{Planet::kMercury, Planet::kVenus, Planet::kSaturn}));
  // One bad item refuses the whole list, and "all" cannot be combined with other items.
  for (const char* bad : {"0", "8", "pluto", "1,,2", "", "venus,", "al", "alll", "all,1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParsePlanets(bad).has_value());
  }
}

}  // namespace
}  // namespace planetvis
