#include "riseset/rise_set.h"

#include <gtest/gtest.h>

#include <optional>

namespace planetvis {
namespace {

struct HourAngleCase {
  const char* note;
  Real cosine;
  Real hours;
  Real tolerance;  // 0: exact
};

// The published examples of the method (x = 1, -1, -0.9995, -0.998 and 0); the band's
// edges and cos 60 degrees follow from the rule and the arc cosine.
const HourAngleCase kHourAngleCases[] = {
    {"upper culmination on the altitude", 1.0, 0.0, 0.0},
    {"x = -1: 12 hours from the band, no division by zero", -1.0, 12.0, 0.0},
    {"inside the band: 12, not 11.88", -0.9995, 12.0, 0.0},
    {"just inside the band", -0.9990001, 12.0, 0.0},
    {"just outside the band: the arc cosine", -0.9989, 11.820823, 5e-7},
    {"outside the band", -0.998, 11.7584, 5e-5},
    {"on the horizon at the equinox", 0.0, 6.0, 1e-12},
    {"cos 60 degrees", 0.5, 4.0, 1e-12},
};

TEST(HourAngleHours, CosineCases) {
  for (const HourAngleCase& c : kHourAngleCases) {
    SCOPED_TRACE(c.note);
    if (c.tolerance == 0.0) {
      EXPECT_EQ(HourAngleHours(c.cosine), c.hours);
    } else {
      EXPECT_NEAR(HourAngleHours(c.cosine), c.hours, c.tolerance);
    }
  }
}

// The stored depressions are the arcs they name to about twelve digits (they lie within
// 1e-12 of them, relatively), and to the bit the old program's values, which every
// classic time follows: a slipped digit shows here before it moves every time of a curve.
TEST(Depression, EachKindsArc) {
  const struct {
    BodyKind kind;
    Real arcminutes;
    Real stored;  // the old program's value, radians
  } cases[] = {{BodyKind::kSun, 50, 0.014544410433288135},
               {BodyKind::kTwilight, 18 * 60, 0.31415926535919425},
               {BodyKind::kPlanet, 34, 0.009890199094641616}};
  for (const auto& c : cases) {
    const Real arcRad = Radians(c.arcminutes / 60.0);
    EXPECT_NEAR(DepressionRad(c.kind) / arcRad, 1.0, 1e-12) << c.arcminutes << "'";
    EXPECT_EQ(DepressionRad(c.kind), c.stored) << c.arcminutes << "'";
  }
}

// A crossing of the table below: a sidereal time, or none with the body above all day.
struct Expected {
  std::optional<Real> lst;  // hours
  bool aboveAllDay = false;
};
constexpr Expected kAbove{std::nullopt, true};
constexpr Expected kBelow{std::nullopt, false};

struct RiseSetCase {
  const char* note;
  BodyKind kind;
  Real latitude, decRise, decSet, raRise, raSet;  // degrees, hours
  Expected rise, set;
  Real tolerance;
};

// The published examples of the method, to the digits given; the Sun of 1993 June 22 is
// itself given to six decimals (its right ascension is nearer 6.0433135), so those rows
// allow a unit of the last digit. The one-sided rows put declinations on either side of
// the limit; their hour angles (11.459394 h, 0.992795 h) and the planet's 6.052888 h come
// from the arc cosine of the quotient worked by hand.
const RiseSetCase kRiseSetCases[] = {
    {"Sun on the equator, x = -0.020361: the rising stays negative",
     BodyKind::kSun,
     44.413888,
     0.0,
     0.0,
     0.0,
     0.0,
     {-6.077779},
     {6.077779},
     5e-7},
    {"Sun on 1993 June 22, x = -0.446938",
     BodyKind::kSun,
     44.413888,
     23.437965,
     23.437965,
     6.043313,
     6.043313,
     {-1.726511},
     {13.813138},
     1e-6},
    {"twilight on 1993 June 22, x = -0.896263",
     BodyKind::kTwilight,
     44.413888,
     23.437965,
     23.437965,
     6.043313,
     6.043313,
     {-4.201429},
     {16.288056},
     1e-6},
    {"Sun at the winter solstice, x = 0.402595",
     BodyKind::kSun,
     44.413888,
     -23.44,
     -23.44,
     18.0,
     18.0,
     {13.582698},
     {22.417302},
     5e-7},
    {"midnight Sun, x = -2.1533", BodyKind::kSun, 80.0, 20.0, 20.0, 6.0, 6.0, kAbove, kAbove, 0.0},
    {"polar night, x above 1", BodyKind::kSun, 80.0, -20.0, -20.0, 18.0, 18.0, kBelow, kBelow, 0.0},
    {"twilight all night, x = -1.4246", BodyKind::kTwilight, 60.0, 23.44, 23.44, 6.0, 6.0, kAbove,
     kAbove, 0.0},
    {"x1 = -1.01, x2 = -0.99: no rising, a setting",
     BodyKind::kSun,
     60.0,
     29.4162,
     28.9159,
     6.0,
     6.1,
     kAbove,
     {6.1 + 11.459394},
     5e-6},
    {"x1 = 1.0068, x2 = 0.9664: no rising, a setting",
     BodyKind::kSun,
     60.0,
     -31.0,
     -30.0,
     18.0,
     18.1,
     kBelow,
     {18.1 + 0.992795},
     5e-6},
    {"planet: 34' below the horizon, just above the Sun's 50'",
     BodyKind::kPlanet,
     44.413888,
     0.0,
     0.0,
     0.0,
     0.0,
     {-6.052888},
     {6.052888},
     5e-7},
};

void ExpectCrossing(const SiderealCrossing& actual, const Expected& expected, Real tolerance) {
  ASSERT_EQ(actual.lstHours.has_value(), expected.lst.has_value());
  if (expected.lst) {
    EXPECT_NEAR(*actual.lstHours, *expected.lst, tolerance);
  } else {
    EXPECT_EQ(actual.aboveAllDay, expected.aboveAllDay);
  }
}

TEST(RiseSetTimes, Cases) {
  for (const RiseSetCase& c : kRiseSetCases) {
    SCOPED_TRACE(c.note);
    const RiseSet times =
        RiseSetTimes(c.kind, LatitudeOf(c.latitude), c.decRise, c.decSet, c.raRise, c.raSet);
    {
      SCOPED_TRACE("rise");
      ExpectCrossing(times.rise, c.rise, c.tolerance);
    }
    {
      SCOPED_TRACE("set");
      ExpectCrossing(times.set, c.set, c.tolerance);
    }
  }
}

}  // namespace
}  // namespace planetvis
