#pragma once
// The six curves of the year's table and of every chart drawn from it: their two-letter
// codes and their legends, the screen's and the print chart's in Romanian and English, one
// home for each.

#include <array>
#include <cstdint>
#include <string_view>

#include "table/language.h"

namespace planetvis {

// The six curves of the chart, in the order of the table's columns.
enum class Curve : std::int8_t {
  kSunrise,        // rS
  kSunset,         // aS
  kTwilightBegin,  // ic: beginning of morning astronomical twilight
  kTwilightEnd,    // sc: end of evening astronomical twilight
  kPlanetRise,     // rp
  kPlanetSet,      // ap
};
inline constexpr std::array<Curve, 6> kAllCurves = {Curve::kSunrise,       Curve::kSunset,
                                                    Curve::kTwilightBegin, Curve::kTwilightEnd,
                                                    Curve::kPlanetRise,    Curve::kPlanetSet};

// The curve's label on the screen, which is also its key in the chart's ids: "rS", "aS",
// "ic", "sc", "rp", "ap".
std::string_view CurveCode(Curve curve);

// The screen's legend line of the curve, its code first, in the screen's letters without
// diacritics: "rS - rasaritul Soarelui".
std::string_view ScreenLegend(Curve curve);

// The curve's code on the chart for print: the screen's in Romanian; in English the
// reader's own initials, SR and SS for sunrise and sunset, TB and TE for twilight's
// beginning and end, PR and PS for the planet's rising and setting.
std::string_view ChartCode(Curve curve, Language language);

// The print chart's legend line, its code first, Romanian written with its diacritics:
// "rS - răsăritul Soarelui", "SR - sunrise".
std::string_view ChartLegend(Curve curve, Language language);

}  // namespace planetvis
