#pragma once
// The altitudes at which the program's events happen: the rising and setting of the Sun,
// the planets and the Moon, and the twilight's depths with their names. The computations
// take their angles from here and the chart its texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "table/language.h"

namespace planetvis {

// Sunrise and sunset: the Sun's centre 50' below the horizon (34' of refraction and 16' of
// its semidiameter), arcminutes.
inline constexpr double kSunRiseSetDepressionArcmin = 50;
// A planet rises and sets with its centre 34' below the horizon (refraction), arcminutes.
inline constexpr double kPlanetRiseSetDepressionArcmin = 34;
// The Moon rises and sets with its upper limb 34' below the horizon (refraction),
// arcminutes.
inline constexpr double kMoonLimbDepressionArcmin = 34;

// How far below the horizon the Sun's centre is where twilight begins and ends.
enum class TwilightDepth : std::int8_t { kCivil, kNautical, kAstronomical };

// A twilight's depth with its names.
struct TwilightKind {
  TwilightDepth depth;
  const char* name;      // as --twilight and the web page give it, and the English chart's word
  const char* romanian;  // the Romanian chart's word
  double depthDeg;       // the Sun's centre below the horizon, degrees
};

// The twilights, in the order of TwilightDepth.
inline constexpr std::array<TwilightKind, 3> kTwilightKinds = {{
    {TwilightDepth::kCivil, "civil", "civil", 6},
    {TwilightDepth::kNautical, "nautical", "nautic", 12},
    {TwilightDepth::kAstronomical, "astronomical", "astronomic", 18},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < kTwilightKinds.size(); ++i) {
        if (static_cast<std::size_t>(kTwilightKinds[i].depth) != i) return false;
      }
      return true;
    }(),
    "kTwilightKinds follows TwilightDepth");

constexpr const TwilightKind& TwilightKindOf(TwilightDepth depth) {
  return kTwilightKinds[static_cast<std::size_t>(depth)];
}

// The Sun's depth below the horizon at the twilight of `depth`, degrees.
constexpr double TwilightDepthDeg(TwilightDepth depth) {
  return TwilightKindOf(depth).depthDeg;
}

// The twilight's word in `language`: "nautic", "nautical".
constexpr const char* TwilightWord(TwilightDepth depth, Language language) {
  const TwilightKind& kind = TwilightKindOf(depth);
  return language == Language::kEnglish ? kind.name : kind.romanian;
}

// The depth of the twilight named `name` ("civil", "nautical", "astronomical", as
// written); none for any other text.
constexpr std::optional<TwilightDepth> TwilightDepthNamed(std::string_view name) {
  for (const TwilightKind& kind : kTwilightKinds) {
    if (name == kind.name) return kind.depth;
  }
  return std::nullopt;
}

}  // namespace planetvis
