/*
 * Checks the hour angle formula first, then the rising and setting times built on it. One table of
 * worked cases serves both entry points: RiseSetTimes is held to its figures, and
 * RiseSetSiderealTimes must then agree with RiseSetTimes exactly. A second, smaller table covers
 * the flags that tell a body above the altitude all day from one below it. The last test passes
 * one variable as both input and output.
 */
#include "riseset/rise_set.h"

#include <gtest/gtest.h>

#include <utility>

namespace planetvis {
namespace {

struct HourAngleCase {
  const char* note;
  Real cosine;
  Real hours;
  Real tolerance;  // 0: exact
};

// For cosine 0.5 the quotient is 0.5 / 1.5 = 1/3, whose root has an arctangent of 30 degrees;
// doubled and divided by 15 that gives 4 hours. The rows around -0.999 pin the edge of the band,
// where the result jumps from about 11.83 to 12.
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

// The x in the notes is the cosine of the hour angle. The setting comes before the rising here, as
// in the output arguments of RiseSetTimes.
struct RiseSetCase {
  const char* note;
  char kind;
  Real latitude, decRise, decSet, raRise, raSet;  // degrees, hours
  Real setLST, riseLST;                           // hours, or NoEvent
  Real tolerance;
};

// Values to the digits given; NoEvent is compared exactly. The Sun of 1993 June 22 is
// itself given to six decimals (its right ascension is nearer 6.0433135), so those rows
// allow a unit of the last digit.
const RiseSetCase kRiseSetCases[] = {
    {"Sun on the equator, x = -0.020361: the rising stays negative", kSunKind, 44.413888, 0.0, 0.0,
     0.0, 0.0, 6.077779, -6.077779, 5e-7},
    {"Sun on 1993 June 22, x = -0.446938", kSunKind, 44.413888, 23.437965, 23.437965, 6.043313,
     6.043313, 13.813138, -1.726511, 1e-6},
    {"twilight on 1993 June 22, x = -0.896263", kTwilightKind, 44.413888, 23.437965, 23.437965,
     6.043313, 6.043313, 16.288056, -4.201429, 1e-6},
    {"Sun at the winter solstice, x = 0.402595", kSunKind, 44.413888, -23.44, -23.44, 18.0, 18.0,
     22.417302, 13.582698, 5e-7},
    {"midnight Sun, x = -2.1533", kSunKind, 80.0, 20.0, 20.0, 6.0, 6.0, NoEvent, NoEvent, 0.0},
    {"polar night, x above 1", kSunKind, 80.0, -20.0, -20.0, 18.0, 18.0, NoEvent, NoEvent, 0.0},
    {"twilight all night, x = -1.4246", kTwilightKind, 60.0, 23.44, 23.44, 6.0, 6.0, NoEvent,
     NoEvent, 0.0},
    {"x1 = -1.01, x2 = -0.99: no rising, a setting", kSunKind, 60.0, 29.4162, 28.9159, 6.0, 6.1,
     6.1 + 11.459394, NoEvent, 5e-6},
    {"x1 = 1.0068, x2 = 0.9664: no rising, a setting", kSunKind, 60.0, -31.0, -30.0, 18.0, 18.1,
     18.1 + 0.992795, NoEvent, 5e-6},
    {"planet: 34' below the horizon, just above the Sun's 50'", kPlanetKind, 44.413888, 0.0, 0.0,
     0.0, 0.0, 6.052888, -6.052888, 5e-7},
    {"an unknown kind never happens", 'x', 44.413888, 0.0, 0.0, 0.0, 0.0, NoEvent, NoEvent, 0.0},
};

TEST(RiseSetTimes, Cases) {
  for (const RiseSetCase& c : kRiseSetCases) {
    SCOPED_TRACE(c.note);
    // No row expects -1, so an output left unwritten fails the comparison.
    Real setLST = -1.0, riseLST = -1.0;
    RiseSetTimes(c.kind, c.latitude, c.decRise, c.decSet, c.raRise, c.raSet, setLST, riseLST);
    for (auto [actual, expected] : {std::pair{setLST, c.setLST}, std::pair{riseLST, c.riseLST}}) {
      // Chosen for each output, not for each row, since a day can have a setting without a rising.
      if (expected == NoEvent) {
        EXPECT_EQ(actual, NoEvent);
      } else {
        EXPECT_NEAR(actual, expected, c.tolerance);
      }
    }
  }
}

TEST(RiseSetSiderealTimes, SameTimesAndWhereTheBodyStaysWithoutAnEvent) {
  for (const RiseSetCase& c : kRiseSetCases) {
    SCOPED_TRACE(c.note);
    Real setLST = -1.0, riseLST = -1.0;
    RiseSetTimes(c.kind, c.latitude, c.decRise, c.decSet, c.raRise, c.raSet, setLST, riseLST);
    const RiseSetSidereal t =
        RiseSetSiderealTimes(c.kind, c.latitude, c.decRise, c.decSet, c.raRise, c.raSet);
    // Exact equality holds because RiseSetTimes only copies out what RiseSetSiderealTimes returns.
    EXPECT_EQ(t.riseLST, riseLST);
    EXPECT_EQ(t.setLST, setLST);
  }
  // Midnight Sun (x < -1) above, polar night (x > 1) below, an unknown kind below; the
  // rising and the setting each from their own declination.
  const struct {
    char kind;
    Real latitude, decRise, decSet;
    // False covers both a body below the altitude and a day with an event: at declination 28.9159
    // the cosine is about -0.99, so there is a setting and setAbove is false.
    bool riseAbove, setAbove;
  } states[] = {
      {kSunKind, 80.0, 20.0, 20.0, true, true},
      {kSunKind, 80.0, -20.0, -20.0, false, false},
      {kTwilightKind, 60.0, 23.44, 23.44, true, true},
      {kSunKind, 60.0, 29.4162, 28.9159, true, false},
      {kSunKind, 60.0, -31.0, -30.0, false, false},
      {'x', 44.413888, 0.0, 0.0, false, false},
  };
  for (const auto& c : states) {
    // The right ascensions, 6 and 6, are arbitrary: the flags depend on the cosines alone.
    const RiseSetSidereal t = RiseSetSiderealTimes(c.kind, c.latitude, c.decRise, c.decSet, 6, 6);
    EXPECT_EQ(t.riseAboveAllDay, c.riseAbove) << c.kind << " " << c.latitude << " " << c.decRise;
    EXPECT_EQ(t.setAboveAllDay, c.setAbove) << c.kind << " " << c.latitude << " " << c.decSet;
  }
}

TEST(RiseSetTimes, OutputsMayShareTheInputsVariables) {
  // The setting written into the variable that held the rising right ascension does not
  // change the rising.
  Real ra = 6.043313;
  Real riseLST = 0.0;
  // The hour angle is 7.769825, so the rising is 6.043313 - 7.769825 = -1.726511. Were the setting
  // stored in ra before the rising was formed, the rising would come out as 13.813138 - 7.769825 =
  // 6.043313.
  RiseSetTimes(kSunKind, 44.413888, 23.437965, 23.437965, ra, ra, ra, riseLST);
  EXPECT_NEAR(ra, 13.813138, 1e-6);
  EXPECT_NEAR(riseLST, -1.726511, 1e-6);
}

}  // namespace
}  // namespace planetvis
