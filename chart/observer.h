#pragma once
// The observer's parts of the chart (chart/observer.cpp): the texts that follow the
// twilight depth, the minimum altitude and the Moon, and the discs of the Moon's phases.

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_page.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

enum class ObserverCurve : std::int8_t { kMoonrise, kMoonset, kPlanetTransit };

// "TB - beginning of civil twilight" (`begin`), "TE - end of nautical twilight".
std::string TwilightLegend(Language language, TwilightDepth depth, bool begin);
// The caption's line of conventions: the Sun's, the twilight's depth, the planet's.
std::string TwilightConventions(Language language, TwilightDepth depth);
// The shade's legend with a minimum altitude: "planet at least 10° up, Sun below ...".
std::string MinAltitudeShade(Language language, double minAltitudeDeg);
// The overview's planets' shade for `observing`: "planet at least 15° up, Sun below −12°
// (in its colour)"; empty for the planet above the horizon in astronomical night, which
// the page's words name.
std::string PlanetsShade(Language language, const ObservingRequest& observing);
// The night shade's legend at another depth or with the Moon: "the same, Sun below
// −6°", with ", no Moon" when `moonless`.
std::string NightShade(Language language, TwilightDepth depth, bool moonless);
// The night shade's legend at the astronomical twilight without the Moon: "the same, in
// astronomical night (Sun below −18°)".
std::string PlainNightShade(Language language);
std::string MoonlitShade(Language language);
// How deep into the night a shade goes: the planet up with the Sun down, in the night
// (below the twilight's depth), in the night with the Moon up.
enum class ShadeLevel : std::int8_t { kUp, kNight, kMoonlit };
// The legend of a shade laid over the band named `band`: "polar night, planet above the
// horizon, Sun below −18°", with the minimum altitude and the Moon when asked.
std::string ShadeOnBand(Language language, const ObservingRequest& observing,
                        const std::string& band, ShadeLevel level);
// The observer's curve's code, "rL", "MR", and its legend line, "MR - moonrise".
std::string ObserverCurveCode(Language language, ObserverCurve curve);
std::string ObserverCurveLegend(Language language, ObserverCurve curve);
std::string MoonPhaseName(Language language, MoonPhaseKind kind);
// The caption's note on the observer's events asked for; empty when none is.
std::string ObserverConventions(Language language, const ObservingRequest& observing);

// Points along a disc's rim, `quarters` quarter turns from `fromQuarter` quarter turns
// clockwise from its top; a whole rim (4 quarters) without its closing point.
std::vector<PagePoint> DiscOutline(PagePoint centre, double radius, int fromQuarter, int quarters);

}  // namespace planetvis::chart_parts
