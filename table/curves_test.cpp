#include "table/curves.h"

#include <gtest/gtest.h>

#include <string>

namespace planetvis {
namespace {

// Every legend line starts with its curve's code: the screen's in its own letters, the
// print chart's in Romanian with diacritics and in English with codes of its own.
TEST(CurveTexts, EachLegendStartsWithItsCode) {
  const char* const codes[] = {"rS", "aS", "ic", "sc", "rp", "ap"};
  const char* const english[] = {"SR", "SS", "TB", "TE", "PR", "PS"};
  for (const Curve curve : kAllCurves) {
    const std::string code(CurveCode(curve));
    SCOPED_TRACE(code);
    EXPECT_EQ(code, codes[static_cast<int>(curve)]);
    EXPECT_EQ(ChartCode(curve, Language::kRomanian), code);
    EXPECT_EQ(ChartCode(curve, Language::kEnglish), english[static_cast<int>(curve)]);
    EXPECT_EQ(ScreenLegend(curve).substr(0, 5), code + " - ");
    EXPECT_EQ(ChartLegend(curve, Language::kRomanian).substr(0, 5), code + " - ");
    EXPECT_EQ(ChartLegend(curve, Language::kEnglish).substr(0, 5),
              std::string(english[static_cast<int>(curve)]) + " - ");
  }
  EXPECT_EQ(ScreenLegend(Curve::kTwilightEnd), "sc - sfarsitul crepusculului");
  EXPECT_EQ(ChartLegend(Curve::kTwilightEnd, Language::kRomanian), "sc - sfârșitul crepusculului");
  EXPECT_EQ(ChartLegend(Curve::kPlanetRise, Language::kEnglish), "PR - rising of the planet");
}

}  // namespace
}  // namespace planetvis
