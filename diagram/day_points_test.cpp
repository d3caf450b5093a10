#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "diagram/diagram.h"
#include "diagram/pixel_math.h"
#include "diagram/test_support.h"

namespace planetvis {
namespace {

using test_support::Box;
using test_support::CountDrawn;
using test_support::CountInBox;
using test_support::CountOnScreen;
using test_support::HeadlessScreen;
using test_support::TextReach;

constexpr std::int16_t kSun = 14;
constexpr std::int16_t kTwilight = 11;
constexpr std::int16_t kPlanet = 12;
constexpr std::int16_t kFrame = 15;
constexpr std::int16_t kMarginX = 137;
constexpr std::int16_t kMarginY = 60;

TEST(NearestEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    long double value, nearest;
  } cases[] = {{2.5L, 2},     {3.5L, 4},     {-0.5L, 0},    {-1.5L, -2},
               {-2.5L, -2},   {0.49999L, 0}, {0.50001L, 1}, {89.5L, 90},
               {182.5L, 182}, {315.5L, 316}, {316.5L, 316}};
  for (const auto& c : cases)
    EXPECT_EQ(NearestEven(c.value), c.nearest) << static_cast<double>(c.value);
}

struct PointCase {
  Real eventTime;
  Real dayOfYear;
  std::int16_t leapYear;
  std::int16_t x, y;
  const char* note;
};

TEST(PlotCurvePointTest, MapsDayAndTimeToPixel) {
  const Real justBelow24 = std::nextafter(24.0, 0.0);
  const PointCase cases[] = {
      {0.0, 1, 0, 138, 239, "morning midnight, 1 January"},
      {6.0, 1, 0, 138, 150, "89.5 rounds to 90"},
      {18.0, 1, 0, 138, 329, "89.5 rounds to 90"},
      {justBelow24, 1, 0, 138, 240, "evening midnight, one pixel below the morning one"},
      {2.0, 1, 0, 138, 209, "one pixel above the 2h tick"},
      {14.0, 1, 0, 138, 389, "one pixel above the 14h tick"},
      {12.0, 1, 0, 138, 419, "noon is an evening time: the bottom edge"},
      {std::nextafter(12.0, 0.0), 1, 0, 138, 60, "just before noon: the top edge"},
      {7.865, 1, 0, 138, 122, "sunrise, 1 January 1993, Bucharest"},
      {16.779, 1, 0, 138, 348, "sunset"},
      {20.643, 1, 0, 138, 290, "Venus sets"},
      {0.0, 100, 0, 237, 239, "day n at 137 + n in a common year"},
      {0.0, 365, 0, 502, 239, "31 December on the right edge"},
      {0.0, 366, 1, 502, 239, "31 December of a leap year on the right edge"},
      {0.0, 183, 1, 319, 239, "182.5 rounds to 182"},
      {0.0, 0, 0, 137, 239, "day 0 would be the left edge"},
  };
  auto g = HeadlessScreen();
  for (const auto& c : cases) {
    std::int16_t x = -1, y = -1;
    PlotCurvePoint(*g, c.eventTime, c.dayOfYear, kMarginX, kMarginY, x, y, c.leapYear);
    EXPECT_EQ(x, c.x) << c.note;
    EXPECT_EQ(y, c.y) << c.note;
  }
  EXPECT_EQ(CountDrawn(*g), 0) << "mapping draws nothing";
}

TEST(PlotCurvePointTest, AbsurdInputsStayInTheSixteenBitRange) {
  auto g = HeadlessScreen();
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const struct {
    Real eventTime, dayOfYear;
    std::int16_t marginX, marginY, leapYear;
  } cases[] = {
      {0, 1, 32767, 32767, 0},    {0, 1, -32768, -32768, 0},    {23, 366, -5, -5, 1},
      {0, 1, 137, 60, -365},      {0, inf, 137, 60, 0},         {nan, nan, 137, 60, 0},
      {1e300, 1e300, 137, 60, 0}, {-1e300, -1e300, 137, 60, 0}, {0, 1, 137, 60, -32768},
  };
  for (const auto& c : cases) {
    std::int16_t x = 0, y = 0;
    PlotCurvePoint(*g, c.eventTime, c.dayOfYear, c.marginX, c.marginY, x, y, c.leapYear);
  }
  // A zero-length year puts day 1 infinitely far right: clamped to the largest x.
  std::int16_t x = 0, y = 0;
  PlotCurvePoint(*g, 0.0, 1.0, kMarginX, kMarginY, x, y, -365);
  EXPECT_EQ(x, 32767);
  EXPECT_EQ(y, 239);
}

TEST(DateLabelTest, DayAndMonthRightAlignedInTwoCharacters) {
  EXPECT_EQ(DateLabel(1, 3), " 1. 3");
  EXPECT_EQ(DateLabel(31, 12), "31.12");
  EXPECT_EQ(DateLabel(11, 1), "11. 1");
  EXPECT_EQ(DateLabel(21, 10), "21.10");
}

// One day's six times.
struct DayTimes {
  Real sunrise = 7.865, sunset = 16.779, twilightBegin = 6.112, twilightEnd = 18.532,
       planetRise = 10.397, planetSet = 20.643;
};

// Expected y of the times above on a 480-line screen with marginY 60.
constexpr std::int16_t kSunriseY = 122, kSunsetY = 348, kTwilightBeginY = 148, kTwilightEndY = 322,
                       kPlanetRiseY = 84, kPlanetSetY = 290;

class PlotDayPointsTest : public ::testing::Test {
 protected:
  void Plot(const DayTimes& t, Real dayOfYear, std::int16_t day, std::int16_t month,
            std::int16_t leapYear = 0) {
    PlotDayPoints(*g, t.sunrise, t.sunset, t.twilightBegin, t.twilightEnd, t.planetRise,
                  t.planetSet, dayOfYear, kMarginX, kMarginY, kSun, kTwilight, kPlanet, kFrame, day,
                  month, leapYear, pixels);
  }
  static DayTimes NoEvents() { return {NoEvent, NoEvent, NoEvent, NoEvent, NoEvent, NoEvent}; }

  std::unique_ptr<Graphics> g = HeadlessScreen();
  PixelBookkeeping pixels;
};

TEST_F(PlotDayPointsTest, FirstOfJanuaryPlotsAllSixAndRecordsTheJanuaryAnchors) {
  Plot(DayTimes{}, 1.0, 1, 1);
  EXPECT_EQ(g->frame.At(138, kSunriseY), kSun);
  EXPECT_EQ(g->frame.At(138, kSunsetY), kSun);
  EXPECT_EQ(g->frame.At(138, kTwilightBeginY), kTwilight);
  EXPECT_EQ(g->frame.At(138, kTwilightEndY), kTwilight);
  EXPECT_EQ(g->frame.At(138, kPlanetRiseY), kPlanet);
  EXPECT_EQ(g->frame.At(138, kPlanetSetY), kPlanet);

  const PixelBookkeeping& p = pixels;
  EXPECT_EQ(p.anchorRsJanX, 138);
  EXPECT_EQ(p.anchorRsJanY, kSunriseY);
  EXPECT_EQ(p.anchorAsJanX, 138);
  EXPECT_EQ(p.anchorAsJanY, kSunsetY);
  EXPECT_EQ(p.anchorIcJanX, 138);
  EXPECT_EQ(p.anchorIcJanY, kTwilightBeginY);
  EXPECT_EQ(p.anchorScJanX, 138);
  EXPECT_EQ(p.anchorScJanY, kTwilightEndY);
  EXPECT_EQ(p.anchorRpJanX, 138);
  EXPECT_EQ(p.anchorRpJanY, kPlanetRiseY);
  EXPECT_EQ(p.anchorApJanX, 138);
  EXPECT_EQ(p.anchorApJanY, kPlanetSetY);
  for (const std::int16_t v : {p.anchorRsDecX, p.anchorRsDecY, p.anchorAsDecX, p.anchorAsDecY,
                               p.anchorIcDecX, p.anchorIcDecY, p.anchorScDecX, p.anchorScDecY,
                               p.anchorRpDecX, p.anchorRpDecY, p.anchorApDecX, p.anchorApDecY}) {
    EXPECT_EQ(v, 0);
  }

  EXPECT_EQ(p.sunriseY, kSunriseY);
  EXPECT_EQ(p.sunsetY, kSunsetY);
  EXPECT_EQ(p.planetRiseY, kPlanetRiseY);
  EXPECT_EQ(p.planetSetY, kPlanetSetY);
  EXPECT_EQ(p.dayX, 138);
  // The shared point holds the last curve mapped: the planet's setting.
  EXPECT_EQ(p.pointX, 138);
  EXPECT_EQ(p.pointY, kPlanetSetY);
}

TEST_F(PlotDayPointsTest, ThirtyFirstOfDecemberRecordsOnlyTheDecemberAnchors) {
  for (const std::int16_t leapYear : {0, 1}) {
    pixels = {};
    Plot(DayTimes{}, 365.0 + leapYear, 31, 12, leapYear);
    const PixelBookkeeping& p = pixels;
    EXPECT_EQ(p.anchorRsDecX, 502);
    EXPECT_EQ(p.anchorRsDecY, kSunriseY);
    EXPECT_EQ(p.anchorAsDecY, kSunsetY);
    EXPECT_EQ(p.anchorIcDecX, 502) << "the last day is always a twilight day";
    EXPECT_EQ(p.anchorIcDecY, kTwilightBeginY);
    EXPECT_EQ(p.anchorScDecY, kTwilightEndY);
    EXPECT_EQ(p.anchorRpDecY, kPlanetRiseY);
    EXPECT_EQ(p.anchorApDecX, 502);
    EXPECT_EQ(p.anchorApDecY, kPlanetSetY);
    EXPECT_EQ(p.anchorRsJanX, 0);
    EXPECT_EQ(p.anchorApJanY, 0);
  }
}

TEST_F(PlotDayPointsTest, OtherDaysRecordNoAnchor) {
  // 2 January, 31 January, 1 December, 30 December: none is an anchor date.
  const struct {
    Real dayOfYear;
    std::int16_t day, month;
  } days[] = {{2, 2, 1}, {31, 31, 1}, {335, 1, 12}, {364, 30, 12}};
  for (const auto& d : days) Plot(DayTimes{}, d.dayOfYear, d.day, d.month);
  const PixelBookkeeping& p = pixels;
  for (const std::int16_t v :
       {p.anchorRsJanX, p.anchorRsJanY, p.anchorAsJanX, p.anchorIcJanX, p.anchorScJanY,
        p.anchorRpJanX, p.anchorApJanY, p.anchorRsDecX, p.anchorRsDecY, p.anchorAsDecX,
        p.anchorIcDecY, p.anchorScDecX, p.anchorRpDecY, p.anchorApDecX}) {
    EXPECT_EQ(v, 0);
  }
}

TEST_F(PlotDayPointsTest, NoEventDrawsNothingAndChangesNothing) {
  // An earlier day left its values.
  pixels.pointX = 200;
  pixels.pointY = 300;
  pixels.sunriseY = 111;
  pixels.sunsetY = 333;
  pixels.planetRiseY = 100;
  pixels.planetSetY = 350;
  pixels.dayX = 199;

  Plot(NoEvents(), 64.0, 5, 3);  // 5 March: a twilight day, no date mark

  EXPECT_EQ(CountDrawn(*g), 0);
  EXPECT_EQ(pixels.pointX, 200);
  EXPECT_EQ(pixels.pointY, 300);
  EXPECT_EQ(pixels.sunriseY, 111);
  EXPECT_EQ(pixels.sunsetY, 333);
  EXPECT_EQ(pixels.planetRiseY, 100);
  EXPECT_EQ(pixels.planetSetY, 350);
  EXPECT_EQ(pixels.dayX, 200) << "today's column is the last point's, from an earlier day";
}

TEST_F(PlotDayPointsTest, NoEventOnAnAnchorDateLeavesTheAnchorAtZero) {
  DayTimes t;
  t.sunset = NoEvent;
  t.planetRise = NoEvent;
  pixels.sunsetY = 333;
  Plot(t, 1.0, 1, 1);
  EXPECT_EQ(pixels.anchorAsJanX, 0);
  EXPECT_EQ(pixels.anchorAsJanY, 0);
  EXPECT_EQ(pixels.anchorRpJanX, 0);
  EXPECT_EQ(pixels.anchorRpJanY, 0);
  EXPECT_EQ(pixels.anchorRsJanX, 138);
  EXPECT_EQ(pixels.sunsetY, 333) << "kept from the day before";
  EXPECT_EQ(CountOnScreen(*g, kPlanet), 1);
}

TEST_F(PlotDayPointsTest, TwilightIsPlottedEveryFifthDayAndOnTheFirstAndLastDay) {
  const struct {
    Real dayOfYear;
    std::int16_t leapYear;
    bool twilight;
  } cases[] = {{1, 0, true},    {2, 0, false},  {4, 0, false},  {5, 0, true},
               {6, 0, false},   {10, 0, true},  {250, 0, true}, {361, 0, false},
               {364, 0, false}, {365, 0, true}, {365, 1, true}, {366, 1, true}};
  for (const auto& c : cases) {
    auto screen = HeadlessScreen();
    std::swap(g, screen);
    Plot(DayTimes{}, c.dayOfYear, 2, 6, c.leapYear);  // no date mark on the 2nd
    EXPECT_EQ(CountOnScreen(*g, kTwilight), c.twilight ? 2 : 0) << c.dayOfYear;
    EXPECT_EQ(CountOnScreen(*g, kSun), 2) << c.dayOfYear;
    EXPECT_EQ(CountOnScreen(*g, kPlanet), 2) << c.dayOfYear;
  }
}

TEST_F(PlotDayPointsTest, DateMarksOnThe1st11thAnd21stAndOn31December) {
  const struct {
    std::int16_t day, month;
    bool mark;
    const char* label;
  } cases[] = {{1, 3, true, " 1. 3"},   {11, 7, true, "11. 7"}, {21, 10, true, "21.10"},
               {31, 12, true, "31.12"}, {31, 1, false, ""},     {2, 5, false, ""},
               {10, 8, false, ""},      {20, 12, false, ""},    {30, 12, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(DateLabel(c.day, c.month));
    auto screen = HeadlessScreen();
    std::swap(g, screen);
    Plot(DayTimes{}, 200.0, c.day, c.month);  // column 337
    const int x = 337;
    const std::string label = DateLabel(c.day, c.month);
    if (!c.mark) {
      EXPECT_EQ(CountOnScreen(*g, kFrame), 0);
      continue;
    }
    for (int y = 56; y <= 60; ++y) EXPECT_EQ(g->frame.At(x, y), kFrame) << "tick above, y " << y;
    for (int y = 419; y <= 423; ++y) EXPECT_EQ(g->frame.At(x, y), kFrame) << "tick below, y " << y;
    // The labels: 37 pixels above the top edge and 5 below the bottom edge, 6 pixels left
    // of the column; all the rest of the frame colour is theirs.
    const Box above = TextReach(*g, x - 6, 60 - 37, label);
    const Box below = TextReach(*g, x - 6, 419 + 5, label);
    const int inAbove = CountInBox(*g, kFrame, above);
    const int inBelow = CountInBox(*g, kFrame, below);
    EXPECT_GT(inAbove, 0);
    EXPECT_GT(inBelow, 0);
    EXPECT_EQ(CountInBox(*g, kFrame, {above.x1, above.y1, above.x2, 55}) +
                  CountInBox(*g, kFrame, {below.x1, 424, below.x2, below.y2}) + 10,
              CountOnScreen(*g, kFrame));

    // Exactly the ticks and the two labels with the expected text.
    auto expected = HeadlessScreen();
    SetColor(*expected, kFrame);
    Line(*expected, 337, 60, 337, 56);
    Line(*expected, 337, 419, 337, 423);
    SetTextStyle(*expected, kSmallFont, kVerticalText, 4);
    OutTextXY(*expected, 331, 23, c.label);
    OutTextXY(*expected, 331, 424, c.label);
    for (std::size_t i = 0; i < g->frame.pixels.size(); ++i) {
      ASSERT_EQ(g->frame.pixels[i] == kFrame, expected->frame.pixels[i] == kFrame)
          << "pixel " << i % 640 << ", " << i / 640;
    }
  }
}

TEST_F(PlotDayPointsTest, DateMarkOfAnEmptyDayUsesTheLastPointFromAnEarlierDay) {
  Plot(DayTimes{}, 9.0, 9, 1);  // column 146
  Plot(NoEvents(), 10.0, 10, 1);
  Plot(NoEvents(), 11.0, 11, 1);
  EXPECT_EQ(g->frame.At(146, 58), kFrame);
  EXPECT_EQ(g->frame.At(146, 421), kFrame);
  EXPECT_EQ(g->frame.At(148, 58), 0);
  EXPECT_EQ(pixels.dayX, 146);
}

TEST_F(PlotDayPointsTest, AWholeCommonYearHasOneColumnADayAndThirtySevenDateMarks) {
  static constexpr std::int16_t kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  Real dayOfYear = 1.0;
  std::int16_t expectedX = 138;
  for (std::int16_t month = 1; month <= 12; ++month) {
    for (std::int16_t day = 1; day <= kDaysInMonth[month - 1]; ++day) {
      Plot(DayTimes{}, dayOfYear, day, month);
      ASSERT_EQ(pixels.dayX, expectedX);
      dayOfYear += 1.0;
      ++expectedX;
    }
  }
  // The ticks below the frame, one a mark (the twilight and Sun points stay inside it).
  int marks = 0;
  for (int x = 0; x < kScreenWidth; ++x) marks += g->frame.At(x, 421) == kFrame;
  EXPECT_EQ(marks, 37);
  EXPECT_EQ(g->frame.At(502, 421), kFrame) << "31 December";
  EXPECT_EQ(g->frame.At(501, 421), 0) << "30 December";
  EXPECT_EQ(g->frame.At(168, 421), 0) << "31 January";
}

TEST_F(PlotDayPointsTest, ExtremeMarginsDoNotOverflow) {
  const std::int16_t margins[] = {-32768, -5, 32767};
  for (const std::int16_t m : margins) {
    PlotDayPoints(*g, 0.0, 23.0, 1.0, 22.0, 11.0, 13.0, 1.0, m, m, kSun, kTwilight, kPlanet, kFrame,
                  1, 1, 0, pixels);
  }
}

}  // namespace
}  // namespace planetvis
