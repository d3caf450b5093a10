#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "diagram/diagram.h"
#include "diagram/test_support.h"

namespace planetvis {
namespace {

using test_support::CountDrawn;
using test_support::CountInBox;
using test_support::CountOnScreen;
using test_support::HeadlessScreen;

constexpr std::int16_t kSun = 14;
constexpr std::int16_t kPlanet = 12;
constexpr std::int16_t kHatch = 9;

TEST(ResetHatchBookkeepingTest, NoSeedAndBothStretchesOpen) {
  PixelBookkeeping pixels;
  pixels.fillSeedCount = 7;
  pixels.setSeedTaken = 1;
  pixels.riseSeedTaken = 1;
  ResetHatchBookkeeping(pixels);
  EXPECT_EQ(pixels.fillSeedCount, 1);
  EXPECT_EQ(pixels.setSeedTaken, 0);
  EXPECT_EQ(pixels.riseSeedTaken, 0);
}

TEST(KeepTodayAsYesterdayTest, CopiesTheColumnAndTheFourCurves) {
  PixelBookkeeping p;
  p.dayX = 140;
  p.sunriseY = 120;
  p.sunsetY = 350;
  p.planetRiseY = 90;
  p.planetSetY = 300;
  KeepTodayAsYesterday(p);
  EXPECT_EQ(p.prevDayX, 140);
  EXPECT_EQ(p.prevSunriseY, 120);
  EXPECT_EQ(p.prevSunsetY, 350);
  EXPECT_EQ(p.prevPlanetRiseY, 90);
  EXPECT_EQ(p.prevPlanetSetY, 300);
}

struct JoinCase {
  std::int16_t prevY, y;
  bool joined;
  const char* note;
  std::int16_t dayX = 201;
};

// One curve stepping from (200, prevY) to (dayX, y); maxY div 3 is 159.
TEST(JoinCurvePointsTest, ShortStepsAreJoinedAndJumpsOfAThirdOfTheScreenStayOpen) {
  const JoinCase cases[] = {
      {200, 202, true, "ordinary step"},
      {200, 200, true, "level"},
      {100, 258, true, "step length 158.003"},
      {100, 259, false, "step length 159.003"},
      {60, 419, false, "across the noon fold"},
      {0, 150, true, "from the top row before the first event"},
      {100, 259, false, "step length exactly 159", 200},
      {100, 258, true, "step length exactly 158", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto g = HeadlessScreen();
    PixelBookkeeping p;
    p.prevDayX = 200;
    p.dayX = c.dayX;
    // Only the sunset curve moves; the three others sit still far apart.
    p.prevSunsetY = c.prevY;
    p.sunsetY = c.y;
    p.prevSunriseY = p.sunriseY = 470;
    p.prevPlanetRiseY = p.planetRiseY = 475;
    p.prevPlanetSetY = p.planetSetY = 478;
    JoinCurvePoints(*g, kSun, kPlanet, p);

    const int dx = c.dayX - 200;
    EXPECT_DOUBLE_EQ(p.sunsetStepLen, std::sqrt(dx * dx + (c.y - c.prevY) * (c.y - c.prevY)));
    EXPECT_DOUBLE_EQ(p.sunriseStepLen, dx);
    EXPECT_DOUBLE_EQ(p.planetSetStepLen, dx);
    const int low = std::min(c.prevY, c.y);
    const int high = std::max(c.prevY, c.y);
    const int onSunset = CountInBox(*g, kSun, {200, low, 201, high});
    if (c.joined) {
      EXPECT_EQ(onSunset, high - low + 1 + (high == low ? dx : 0));
      EXPECT_EQ(g->frame.At(200, c.prevY), kSun);
      EXPECT_EQ(g->frame.At(c.dayX, c.y), kSun);
    } else {
      EXPECT_EQ(onSunset, 0);
    }
    // The still curves are short level lines, in their own colours.
    EXPECT_EQ(g->frame.At(200, 470), kSun);
    EXPECT_EQ(g->frame.At(c.dayX, 475), kPlanet);
    EXPECT_EQ(g->frame.At(c.dayX, 478), kPlanet);
  }
}

TEST(JoinCurvePointsTest, PlanetLinesAreDrawnLastInThePlanetColour) {
  auto g = HeadlessScreen();
  PixelBookkeeping p;
  p.prevDayX = 300;
  p.dayX = 301;
  // All four curves on the same pixels: the planet's setting is drawn last.
  p.prevSunriseY = p.sunriseY = p.prevSunsetY = p.sunsetY = 250;
  p.prevPlanetRiseY = p.planetRiseY = p.prevPlanetSetY = p.planetSetY = 250;
  JoinCurvePoints(*g, kSun, kPlanet, p);
  EXPECT_EQ(g->frame.At(300, 250), kPlanet);
  EXPECT_EQ(g->frame.At(301, 250), kPlanet);
  EXPECT_EQ(g->colour, kPlanet);
}

// One day's seed-relevant values, and what RecordFillSeeds should make of them.
struct SeedCase {
  std::int16_t planetSetY, sunsetY, planetRiseY, sunriseY;
  std::int16_t setTakenBefore, riseTakenBefore;
  std::int16_t seeds;                // seeds recorded this day
  std::int16_t firstSeedY;           // y of the first of them
  std::int16_t setTaken, riseTaken;  // flags after the day
  const char* note;
};

// Morning values that record nothing and keep the rise flag: the planet rises before the
// Sun by less than 6 pixels.
constexpr std::int16_t kQuietRise = 103, kQuietSunrise = 100;
// Evening values that record nothing and keep the set flag.
constexpr std::int16_t kQuietSet = 346, kQuietSunset = 350;

TEST(RecordFillSeedsTest, OneSeedAtTheStartOfEveryStretch) {
  const SeedCase cases[] = {
      {300, 306, kQuietRise, kQuietSunrise, 0, 0, 1, 303, 1, 0, "evening gap of 6 records"},
      {301, 306, kQuietRise, kQuietSunrise, 0, 0, 0, 0, 0, 0, "evening gap of 5 does not"},
      {301, 306, kQuietRise, kQuietSunrise, 1, 0, 0, 0, 1, 0, "nor does it re-arm"},
      {239, 300, kQuietRise, kQuietSunrise, 0, 0, 0, 0, 0, 0, "setting at midnight: none"},
      {240, 300, kQuietRise, kQuietSunrise, 0, 0, 1, 270, 1, 0, "one pixel before midnight"},
      {300, 320, kQuietRise, kQuietSunrise, 1, 0, 0, 0, 1, 0, "stretch already seeded"},
      {310, 306, kQuietRise, kQuietSunrise, 1, 0, 0, 0, 0, 0, "planet sets first: re-armed"},
      {317, 316, kQuietRise, kQuietSunrise, 1, 0, 0, 0, 0, 0, "by one pixel"},
      {306, 306, kQuietRise, kQuietSunrise, 1, 0, 0, 0, 1, 0, "same pixel: no re-arming"},
      {kQuietSet, kQuietSunset, 156, 150, 0, 0, 1, 153, 0, 1, "morning gap of 6 records"},
      {kQuietSet, kQuietSunset, 155, 150, 0, 0, 0, 0, 0, 0, "morning gap of 5 does not"},
      {kQuietSet, kQuietSunset, 239, 100, 0, 0, 0, 0, 0, 0, "rising at midnight: none"},
      {kQuietSet, kQuietSunset, 238, 100, 0, 0, 1, 169, 0, 1, "one pixel after midnight"},
      {kQuietSet, kQuietSunset, 140, 150, 0, 1, 0, 0, 0, 0, "planet rises after: re-armed"},
      {kQuietSet, kQuietSunset, 160, 150, 0, 1, 0, 0, 0, 1, "stretch already seeded"},
      {315, 325, kQuietRise, kQuietSunrise, 0, 0, 1, 320, 1, 0, "midpoint 320"},
      {315, 322, kQuietRise, kQuietSunrise, 0, 0, 1, 318, 1, 0, "318.5 rounds to 318"},
      {317, 324, kQuietRise, kQuietSunrise, 0, 0, 1, 320, 1, 0, "320.5 rounds to 320"},
      {313, 320, kQuietRise, kQuietSunrise, 0, 0, 1, 316, 1, 0, "316.5 rounds to 316"},
      {311, 320, kQuietRise, kQuietSunrise, 0, 0, 1, 316, 1, 0, "315.5 rounds to 316"},
      {300, 320, 180, 150, 0, 0, 2, 310, 1, 1, "evening seed before morning seed"},
  };
  auto g = HeadlessScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    PixelBookkeeping p;
    ResetHatchBookkeeping(p);
    p.dayX = 250;
    p.planetSetY = c.planetSetY;
    p.sunsetY = c.sunsetY;
    p.planetRiseY = c.planetRiseY;
    p.sunriseY = c.sunriseY;
    p.setSeedTaken = c.setTakenBefore;
    p.riseSeedTaken = c.riseTakenBefore;
    RecordFillSeeds(*g, p);
    EXPECT_EQ(p.fillSeedCount, 1 + c.seeds);
    EXPECT_EQ(p.setSeedTaken, c.setTaken);
    EXPECT_EQ(p.riseSeedTaken, c.riseTaken);
    if (c.seeds > 0) {
      EXPECT_EQ(p.fillSeedX[1], 250);
      EXPECT_EQ(p.fillSeedY[1], c.firstSeedY);
    }
  }
  // The evening-then-morning day: the morning seed is the second.
  PixelBookkeeping p;
  ResetHatchBookkeeping(p);
  p.dayX = 250;
  p.planetSetY = 300;
  p.sunsetY = 320;
  p.planetRiseY = 180;
  p.sunriseY = 150;
  RecordFillSeeds(*g, p);
  EXPECT_EQ(p.fillSeedY[2], 165);
  EXPECT_EQ(CountDrawn(*g), 0);
}

TEST(RecordFillSeedsTest, AStretchThatStaysOpenHasOneSeedAndAReopenedOneANewSeed) {
  auto g = HeadlessScreen();
  PixelBookkeeping p;
  ResetHatchBookkeeping(p);
  p.sunriseY = kQuietSunrise;
  p.planetRiseY = kQuietRise;
  const std::int16_t planetSet[] = {300, 298, 296, 296, 310, 302, 290};  // against sunset 306
  for (std::int16_t day = 0; day < 7; ++day) {
    p.dayX = static_cast<std::int16_t>(138 + day);
    p.sunsetY = 306;
    p.planetSetY = planetSet[day];
    RecordFillSeeds(*g, p);
  }
  ASSERT_EQ(p.fillSeedCount, 3);
  EXPECT_EQ(p.fillSeedX[1], 138);
  EXPECT_EQ(p.fillSeedY[1], 303);
  EXPECT_EQ(p.fillSeedX[2], 144) << "the reopened stretch's first day whose gap reaches 6";
  EXPECT_EQ(p.fillSeedY[2], 298);
}

TEST(RecordFillSeedsTest, SeedsBeyondTheHundredthAreDropped) {
  auto g = HeadlessScreen();
  PixelBookkeeping p;
  ResetHatchBookkeeping(p);
  p.fillSeedY[0] =
      -7;  // entry 0 is never used; a write past entry 100 of fillSeedX would land here
  p.sunriseY = kQuietSunrise;
  p.planetRiseY = kQuietRise;
  // 101 evening stretches: each opens with a 6-pixel gap and closes the next day.
  for (int stretch = 1; stretch <= 101; ++stretch) {
    p.dayX = static_cast<std::int16_t>(stretch);
    p.sunsetY = 306;
    p.planetSetY = 300;
    RecordFillSeeds(*g, p);
    EXPECT_EQ(p.setSeedTaken, 1) << stretch;
    p.planetSetY = 310;
    RecordFillSeeds(*g, p);
  }
  EXPECT_EQ(p.fillSeedCount, kMaxFillSeeds + 1);
  EXPECT_EQ(p.fillSeedX[kMaxFillSeeds], 100);
  EXPECT_EQ(p.fillSeedY[0], -7);
  EXPECT_EQ(p.fillSeedX[0], 0);

  // A full table: the 101st stretch is still marked as seeded, so it is not retried.
  p.planetSetY = 300;
  RecordFillSeeds(*g, p);
  EXPECT_EQ(p.setSeedTaken, 1);
  EXPECT_EQ(p.fillSeedCount, kMaxFillSeeds + 1);
  EXPECT_EQ(p.fillSeedY[0], -7);
}

TEST(RecordFillSeedsTest, WithoutResetNothingIsWrittenToEntryZero) {
  auto g = HeadlessScreen();
  PixelBookkeeping p;  // fillSeedCount 0
  p.dayX = 200;
  p.planetSetY = 300;
  p.sunsetY = 320;
  RecordFillSeeds(*g, p);
  EXPECT_EQ(p.fillSeedX[0], 0);
  EXPECT_EQ(p.fillSeedY[0], 0);
}

class FillHatchRegionsTest : public ::testing::Test {
 protected:
  void Fill() { FillHatchRegions(*g, kMarginX, kMarginY, kSun, kHatch, kSun, pixels); }

  static constexpr std::int16_t kMarginX = 137;
  static constexpr std::int16_t kMarginY = 60;
  std::unique_ptr<Graphics> g = HeadlessScreen();
  PixelBookkeeping pixels;
};

TEST_F(FillHatchRegionsTest, WithoutSeedsOnlyTheFrameIsRedrawnSolid) {
  ResetHatchBookkeeping(pixels);
  g->lineStyle = kDottedLine;  // as the curve labels leave it
  Fill();
  for (int x = 137; x <= 502; ++x) ASSERT_EQ(g->frame.At(x, 60), kSun) << x;
  for (int y = 60; y <= 419; ++y) ASSERT_EQ(g->frame.At(502, y), kSun) << y;
  EXPECT_EQ(CountOnScreen(*g, kSun), 2 * 366 + 2 * 358);
  EXPECT_EQ(CountOnScreen(*g, kHatch), 0);
}

TEST_F(FillHatchRegionsTest, FillsTheEnclosedRegionWithDotsUpToTheBorder) {
  // An evening stretch: sunset curve at y 350, planet set curve at y 300, closed at both ends.
  SetColor(*g, kSun);
  Line(*g, 200, 300, 260, 300);
  Line(*g, 200, 350, 260, 350);
  Line(*g, 200, 300, 200, 350);
  Line(*g, 260, 300, 260, 350);
  ResetHatchBookkeeping(pixels);
  pixels.fillSeedCount = 2;
  pixels.fillSeedX[1] = 200;  // the first day's column: the fill starts 4 pixels right of it
  pixels.fillSeedY[1] = 325;
  Fill();

  const int inside = CountInBox(*g, kHatch, {201, 301, 259, 349});
  EXPECT_GT(inside, 0);
  EXPECT_LT(inside, 59 * 49 / 4) << "wide dots, not a solid fill";
  EXPECT_EQ(CountOnScreen(*g, kHatch), inside) << "nothing leaks past the border";
  EXPECT_EQ(g->colour, kHatch);
  EXPECT_EQ(g->fillPattern, kWideDotFill);
  EXPECT_EQ(g->fillColour, kHatch);
}

TEST_F(FillHatchRegionsTest, ReadsOnlyTheTablesEntries) {
  // A count past the table fills at most the hundred entries (all in one small box here).
  SetColor(*g, kSun);
  Rectangle(*g, 300, 195, 310, 205);
  pixels.fillSeedCount = 30000;
  pixels.fillSeedX.fill(300);
  pixels.fillSeedY.fill(200);
  pixels.fillSeedX[0] = 400;  // entry 0 is no seed: filling from it would hatch the open frame
  pixels.fillSeedY[0] = 100;
  Fill();
  EXPECT_GT(CountOnScreen(*g, kHatch), 0);
  EXPECT_EQ(CountOnScreen(*g, kHatch), CountInBox(*g, kHatch, {301, 196, 309, 204}));
}

}  // namespace
}  // namespace planetvis
