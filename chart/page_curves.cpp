// The chart's curves.

#include "chart/page_curves.h"

#include <array>
#include <cmath>

#include "chart/marks.h"
#include "chart/observer.h"
#include "chart/stretches.h"
#include "table/curves.h"
#include "table/phenomenon_texts.h"

namespace planetvis::chart_parts {

namespace {

constexpr std::array<const char*, 6> kCurveNames = {"curve-sunrise",        "curve-sunset",
                                                    "curve-twilight-begin", "curve-twilight-end",
                                                    "curve-planet-rise",    "curve-planet-set"};

// Three styles that stay apart in black and white: the Sun thin and solid, twilight
// dashed, the planet thick.
StrokeStyle CurveStroke(Curve curve, const Palette& palette, double k) {
  switch (curve) {
    case Curve::kSunrise:
    case Curve::kSunset: return {palette.sun, 1.0 * k, {}};
    case Curve::kTwilightBegin:
    case Curve::kTwilightEnd: return {palette.twilight, 0.8 * k, {3.2 * k, 2.2 * k}};
    default: return {palette.planet, 1.9 * k, {}};
  }
}

// Each overview planet's rising and setting in its own line, named once in the legend.
void AddPlanetLines(std::vector<CurveLine>& lines, const std::vector<const YearTable*>& planets,
                    Language language, double k) {
  for (const YearTable* planet : planets) {
    const int number = PlanetNumberOf(planet->request);
    const std::string id = PlanetId(number);
    const std::string name = PlanetNameOf(planet->request, language);
    const StrokeStyle stroke = PlanetStroke(number, k);
    lines.push_back(
        {"curve-" + id + "-rise", name, name, name, stroke, Curve::kPlanetRise, nullptr, planet});
    lines.push_back(
        {"curve-" + id + "-set", name, name, {}, stroke, Curve::kPlanetSet, nullptr, planet});
  }
}

// The Moon's curves, thin, the rising dotted and the setting in short dashes, and the
// planet's transit, thin and dash-dotted in the planet's colour (on the overview each of
// `planets`' in its own), as `observing` asks.
void AddObserverLines(std::vector<CurveLine>& lines, const ObservingRequest& observing,
                      const std::vector<const YearTable*>& planets, Language language,
                      const Palette& palette, double k) {
  auto add = [&](const char* name, const char* key, ObserverCurve which, StrokeStyle stroke,
                 DayEvent ObservingEvents::*event) {
    lines.push_back({name, key, ObserverCurveCode(language, which),
                     ObserverCurveLegend(language, which), std::move(stroke), std::nullopt, event});
  };
  if (observing.moon) {
    add("curve-moonrise", "rL", ObserverCurve::kMoonrise,
        {palette.moon, 0.9 * k, {0.9 * k, 1.5 * k}}, &ObservingEvents::moonrise);
    add("curve-moonset", "aL", ObserverCurve::kMoonset, {palette.moon, 0.9 * k, {3 * k, 1.8 * k}},
        &ObservingEvents::moonset);
  }
  if (observing.transit && planets.empty()) {
    add("curve-planet-transit", "cp", ObserverCurve::kPlanetTransit,
        {palette.planet, 0.9 * k, {5 * k, 1.6 * k, 1 * k, 1.6 * k}},
        &ObservingEvents::planetTransit);
  }
  // On the overview each planet's transit thin in its colour and its pattern, named once.
  for (std::size_t i = 0; observing.transit && i < planets.size(); ++i) {
    const int number = PlanetNumberOf(planets[i]->request);
    StrokeStyle stroke = PlanetStroke(number, k);
    stroke.widthPt = 0.7 * k;
    lines.push_back({"curve-" + PlanetId(number) + "-transit", "cp",
                     ObserverCurveCode(language, ObserverCurve::kPlanetTransit),
                     i == 0 ? ObserverCurveLegend(language, ObserverCurve::kPlanetTransit) +
                                  (language == Language::kRomanian ? " (subțire, în culoarea ei)"
                                                                   : " (thin, in its colour)")
                            : std::string(),
                     std::move(stroke), std::nullopt, &ObservingEvents::planetTransit, planets[i]});
  }
}

// One line's pieces through the days of `source`.
Polylines TraceLine(const CurveLine& line, const YearTable& source, const PageLayout& layout) {
  Polylines pieces;
  std::optional<double> previous;  // yesterday's hours from noon, when it happened
  double previousZone = 0;         // and the offset of the clock it was read on
  for (std::size_t day = 0; day < source.days.size(); ++day) {
    const DayRow& row = source.days[day];
    const DayEvent& event = line.Of(row);
    if (!event.Happens()) {
      previous.reset();
      continue;
    }
    const double hours = HoursFromNoon(*event.zoneHours);
    const double zone = event.changedZoneHours.value_or(row.zoneHours);
    // Half the axis in one day can only be the curve crossing the noon fold; a change
    // of the clocks breaks the curve instead of joining across it.
    if (!previous || std::fabs(hours - *previous) >= 12 || zone != previousZone) {
      pieces.emplace_back();
    }
    pieces.back().push_back(layout.AtDay(hours, static_cast<double>(day) + 1));
    previous = hours;
    previousZone = zone;
  }
  return pieces;
}

}  // namespace

std::vector<CurveLine> CurveLines(const ObservingRequest& observing,
                                  const std::vector<const YearTable*>& planets, Language language,
                                  const Palette& palette, double k) {
  const bool overview = !planets.empty();
  std::vector<CurveLine> lines;
  const TwilightDepth depth = observing.twilight;
  for (Curve curve : kAllCurves) {
    if (overview && (curve == Curve::kPlanetRise || curve == Curve::kPlanetSet)) continue;
    const auto index = static_cast<std::size_t>(curve);
    std::string legend(ChartLegend(curve, language));
    if (depth != TwilightDepth::kAstronomical &&
        (curve == Curve::kTwilightBegin || curve == Curve::kTwilightEnd)) {
      legend = TwilightLegend(language, depth, curve == Curve::kTwilightBegin);
    }
    lines.push_back({kCurveNames[index], std::string(CurveCode(curve)),
                     std::string(ChartCode(curve, language)), legend,
                     CurveStroke(curve, palette, k), curve});
  }
  AddPlanetLines(lines, planets, language, k);
  AddObserverLines(lines, observing, planets, language, palette, k);
  return lines;
}

PageCurves TraceCurves(const std::vector<CurveLine>& lines, const YearTable& table,
                       const PageLayout& layout) {
  PageCurves curves{lines, {}};
  for (const CurveLine& line : curves.lines) {
    curves.pieces.push_back(TraceLine(line, line.source != nullptr ? *line.source : table, layout));
  }
  return curves;
}

Shapes CurveShapes(const PageCurves& curves) {
  Shapes shapes;
  for (std::size_t index = 0; index < curves.lines.size(); ++index) {
    const CurveLine& line = curves.lines[index];
    shapes.push_back(
        PathShape{line.name, "curves", curves.pieces[index], false, line.stroke, std::nullopt});
  }
  return shapes;
}

}  // namespace planetvis::chart_parts
