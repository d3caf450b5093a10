#include "table/curves.h"

#include <cstddef>

namespace planetvis {
namespace {

struct CurveTexts {
  std::string_view code;
  std::string_view screen;
  std::string_view romanian;
  std::string_view englishCode;
  std::string_view english;
};

// One row a curve, in the order of Curve.
constexpr std::array<CurveTexts, 6> kCurveTexts = {{
    {"rS", "rS - rasaritul Soarelui", "rS - răsăritul Soarelui", "SR", "SR - sunrise"},
    {"aS", "aS - apusul Soarelui", "aS - apusul Soarelui", "SS", "SS - sunset"},
    {"ic", "ic - inceputul crepusculului", "ic - începutul crepusculului", "TB",
     "TB - beginning of twilight"},
    {"sc", "sc - sfarsitul crepusculului", "sc - sfârșitul crepusculului", "TE",
     "TE - end of twilight"},
    {"rp", "rp - rasaritul planetei", "rp - răsăritul planetei", "PR", "PR - rising of the planet"},
    {"ap", "ap - apusul planetei", "ap - apusul planetei", "PS", "PS - setting of the planet"},
}};

const CurveTexts& TextsOf(Curve curve) {
  return kCurveTexts[static_cast<std::size_t>(curve)];
}

}  // namespace

std::string_view CurveCode(Curve curve) {
  return TextsOf(curve).code;
}

std::string_view ScreenLegend(Curve curve) {
  return TextsOf(curve).screen;
}

std::string_view ChartCode(Curve curve, Language language) {
  return language == Language::kEnglish ? TextsOf(curve).englishCode : TextsOf(curve).code;
}

std::string_view ChartLegend(Curve curve, Language language) {
  return language == Language::kEnglish ? TextsOf(curve).english : TextsOf(curve).romanian;
}

}  // namespace planetvis
