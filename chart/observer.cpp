// The observer's parts of the chart: the texts that follow the twilight depth, the
// minimum altitude and the Moon, and the discs that mark the Moon's phases.

#include <cmath>
#include <cstdio>
#include <string>

#include "chart/observer.h"
#include "table/curves.h"
#include "table/horizon.h"
#include "table/phenomenon_texts.h"

namespace planetvis::chart_parts {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct ObserverTexts {
  const char* twilightBegin;  // the code + this + the twilight's word
  const char* twilightEnd;
  const char* twilightAfter;        // after the word
  const char* conventionsSun;       // before the Sun's altitude
  const char* conventionsRiseSet;   // after it, before the twilight's word
  const char* conventionsTwilight;  // between its word and its depth
  const char* conventionsPlanet;    // before the planet's altitude
  const char* plainNight;           // the night shade's legend before the depth, then ")"
  const char* shadeFrom;            // + 10° + shadeAbove
  const char* shadeAbove;
  const char* nightShade;  // "the same, Sun below " + depth
  const char* moonless;    // after the depth
  const char* moonlit;
  // A shade laid over a band: the planet up, then the Sun's depth and the Moon.
  const char* planetUp;
  const char* sunBelow;  // + depth
  const char* moonUp;
  // The Moon's rising and setting and the planet's transit, in the order of ObserverCurve:
  // their codes (the Romanian ones also in every language's ids) and their legends after
  // the code. English readers have their own: MR, MS for moonrise and moonset, PT for the
  // planet's transit.
  const char* curveCodes[3];
  const char* curveLegends[3];
  const char* minAltitudeFrom;  // + 10° + minAltitudeNote
  const char* minAltitudeNote;
  const char* moonNote;  // before the Moon's altitude
  const char* moonNoteAfter;
  const char* transitNote;  // after the transit's code
};

const ObserverTexts& ObserverTextsOf(Language language) {
  static const ObserverTexts kRomanian{
      " - începutul crepusculului ",
      " - sfârșitul crepusculului ",
      "",
      "Soarele: centrul la ",
      " (răsărit, apus); crepusculul ",
      ": Soarele la ",
      "; planeta: centrul la ",
      "la fel, în noaptea astronomică (Soarele sub ",
      "planeta la cel puțin ",
      " înălțime, Soarele sub orizont",
      "la fel, cu Soarele sub ",
      ", fără Lună",
      "la fel, cu Luna deasupra orizontului",
      "planeta deasupra orizontului",
      ", Soarele sub ",
      ", cu Luna deasupra orizontului",
      {"rL", "aL", "cp"},
      {" - răsăritul Lunii", " - apusul Lunii", " - trecerea planetei la meridian"},
      "umbrit: centrul planetei la cel puțin ",
      " înălțime",
      "Luna: marginea de sus la ",
      " (răsărit, apus); fazele după ora locului",
      ": planeta la meridian, cel mai sus pe cer"};
  static const ObserverTexts kEnglish{" - beginning of ",
                                      " - end of ",
                                      " twilight",
                                      "Sun: centre at ",
                                      " (rise, set); ",
                                      " twilight: Sun at ",
                                      "; planet: centre at ",
                                      "the same, in astronomical night (Sun below ",
                                      "planet at least ",
                                      " up, Sun below the horizon",
                                      "the same, Sun below ",
                                      ", no Moon",
                                      "the same, Moon above the horizon",
                                      "planet above the horizon",
                                      ", Sun below ",
                                      ", Moon above the horizon",
                                      {"MR", "MS", "PT"},
                                      {" - moonrise", " - moonset", " - transit of the planet"},
                                      "shaded: the planet's centre at least ",
                                      " up",
                                      "Moon: upper limb at ",
                                      " (rise, set); phases in zone time",
                                      ": the planet on the meridian, highest in the sky"};
  return language == Language::kEnglish ? kEnglish : kRomanian;
}

// Whole degrees as "10°", else with one decimal "12.5°"; a minus sign when negative.
std::string Degrees(double degrees) {
  char text[32];
  const double rounded = std::round(degrees);
  // No minus sign before a value that rounds to zero.
  const char* minus = std::round(degrees * 10) < 0 ? "\u2212" : "";
  if (std::fabs(degrees - rounded) < 1e-9) {
    std::snprintf(text, sizeof text, "%s%.0f\u00b0", minus, std::fabs(rounded));
  } else {
    std::snprintf(text, sizeof text, "%s%.1f\u00b0", minus, std::fabs(degrees));
  }
  return text;
}

// An altitude in whole arcminutes: "\u221250\u2032".
std::string Arcminutes(double arcminutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%.0f\u2032", arcminutes < 0 ? "\u2212" : "",
                std::fabs(arcminutes));
  return text;
}

// The Sun's depth at the twilight of `depth`: "\u221218\u00b0".
std::string SunDepth(TwilightDepth depth) {
  return Degrees(-TwilightDepthDeg(depth));
}

}  // namespace

std::string TwilightLegend(Language language, TwilightDepth depth, bool begin) {
  const ObserverTexts& t = ObserverTextsOf(language);
  const Curve curve = begin ? Curve::kTwilightBegin : Curve::kTwilightEnd;
  return std::string(ChartCode(curve, language)) + (begin ? t.twilightBegin : t.twilightEnd) +
         TwilightWord(depth, language) + t.twilightAfter;
}

std::string TwilightConventions(Language language, TwilightDepth depth) {
  const ObserverTexts& t = ObserverTextsOf(language);
  return t.conventionsSun + Arcminutes(-kSunRiseSetDepressionArcmin) + t.conventionsRiseSet +
         TwilightWord(depth, language) + t.conventionsTwilight + SunDepth(depth) +
         t.conventionsPlanet + Arcminutes(-kPlanetRiseSetDepressionArcmin);
}

std::string MinAltitudeShade(Language language, double minAltitudeDeg) {
  const ObserverTexts& t = ObserverTextsOf(language);
  return t.shadeFrom + Degrees(minAltitudeDeg) + t.shadeAbove;
}

std::string NightShade(Language language, TwilightDepth depth, bool moonless) {
  const ObserverTexts& t = ObserverTextsOf(language);
  return t.nightShade + SunDepth(depth) + (moonless ? t.moonless : "");
}

std::string ShadeOnBand(Language language, const ObservingRequest& observing,
                        const std::string& band, ShadeLevel level) {
  const ObserverTexts& t = ObserverTextsOf(language);
  std::string text = band + ", ";
  text += observing.minAltitudeDeg
              ? t.shadeFrom + Degrees(*observing.minAltitudeDeg) + t.minAltitudeNote
              : t.planetUp;
  if (level == ShadeLevel::kUp) return text;
  text += t.sunBelow + SunDepth(observing.twilight);
  if (observing.moon) text += level == ShadeLevel::kMoonlit ? t.moonUp : t.moonless;
  return text;
}

std::string PlanetsShade(Language language, const ObservingRequest& observing) {
  if (!observing.minAltitudeDeg && observing.twilight == TwilightDepth::kAstronomical) return {};
  const ObserverTexts& t = ObserverTextsOf(language);
  std::string text = observing.minAltitudeDeg
                         ? t.shadeFrom + Degrees(*observing.minAltitudeDeg) + t.minAltitudeNote
                         : t.planetUp;
  return text + t.sunBelow + SunDepth(observing.twilight) +
         (language == Language::kRomanian ? " (în culoarea ei)" : " (in its colour)");
}

std::string PlainNightShade(Language language) {
  const ObserverTexts& t = ObserverTextsOf(language);
  return t.plainNight + SunDepth(TwilightDepth::kAstronomical) + ")";
}

std::string MoonlitShade(Language language) {
  return ObserverTextsOf(language).moonlit;
}

std::string ObserverCurveCode(Language language, ObserverCurve curve) {
  return ObserverTextsOf(language).curveCodes[static_cast<int>(curve)];
}

std::string ObserverCurveLegend(Language language, ObserverCurve curve) {
  return ObserverCurveCode(language, curve) +
         ObserverTextsOf(language).curveLegends[static_cast<int>(curve)];
}

std::string MoonPhaseName(Language language, MoonPhaseKind kind) {
  // The phases follow the new Moon in both lists.
  const int phase = static_cast<int>(PhenomenonKind::kNewMoon) + static_cast<int>(kind);
  return PhenomenonKindWords(static_cast<PhenomenonKind>(phase), language);
}

std::string ObserverConventions(Language language, const ObservingRequest& observing) {
  const ObserverTexts& t = ObserverTextsOf(language);
  std::string text;
  auto add = [&text](const std::string& part) {
    if (!text.empty()) text += "; ";
    text += part;
  };
  if (observing.minAltitudeDeg) {
    add(t.minAltitudeFrom + Degrees(*observing.minAltitudeDeg) + t.minAltitudeNote);
  }
  if (observing.moon) add(t.moonNote + Arcminutes(-kMoonLimbDepressionArcmin) + t.moonNoteAfter);
  if (observing.transit)
    add(ObserverCurveCode(language, ObserverCurve::kPlanetTransit) + t.transitNote);
  return text;
}

std::vector<PagePoint> DiscOutline(PagePoint centre, double radius, int fromQuarter, int quarters) {
  // Angles from the top of the disc, clockwise on the page (y grows downward).
  constexpr int kStepsPerQuarter = 8;
  std::vector<PagePoint> points;
  const int steps = quarters * kStepsPerQuarter;
  for (int i = 0; i <= steps; ++i) {
    const double angle = (fromQuarter * kStepsPerQuarter + i) * kPi / (2 * kStepsPerQuarter);
    points.push_back({centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)});
  }
  if (quarters == 4) points.pop_back();
  return points;
}

}  // namespace planetvis::chart_parts
