#pragma once
// The words of the year's phenomena in both languages, one home for every output that
// names them: the events file, the chart's marks, the yearbook's list and the web page's.

#include <string>

#include "table/language.h"
#include "table/year_table.h"

namespace planetvis {

// Whether the kind is one of the Moon's phases (its body the Moon, not a planet).
constexpr bool IsMoonPhase(PhenomenonKind kind) {
  return kind == PhenomenonKind::kNewMoon || kind == PhenomenonKind::kFirstQuarter ||
         kind == PhenomenonKind::kFullMoon || kind == PhenomenonKind::kLastQuarter;
}

// The body's name as a reader writes it: "Mercur", "Mercury", "Luna", "Moon".
std::string PlanetName(Body body, Language language);

// The number of the year's planet (1 Mercury .. 7 Neptune), 0 for none.
inline int PlanetNumberOf(const YearRequest& request) {
  return request.planet ? PlanetNumber(*request.planet) : 0;
}

// The name of the year's planet as PlanetName writes it, "" for none.
inline std::string PlanetNameOf(const YearRequest& request, Language language) {
  return request.planet ? PlanetName(*request.planet, language) : std::string();
}

// A number with one decimal in the language's way: "47.1", "47,1"; "0.0" for a value
// that rounds to zero, never "-0.0".
std::string Decimal(double value, Language language);

// What happens, after the planet's name: " at greatest western elongation (23.5°)".
std::string PhenomenonWords(const Phenomenon& p, Language language);

// The planet's name and what happens: "Mercury at greatest western elongation (23.5°)";
// a phase of the Moon by its name ("Full Moon", "Lună plină").
std::string PhenomenonSummary(const Phenomenon& p, Language language);

// The kind alone, as a legend names it: "greatest eastern elongation", "opoziție".
std::string PhenomenonKindWords(PhenomenonKind kind, Language language);

// The kind as a list of the year's phenomena names it after the date, the planet its
// subject: "greatest elongation east (evening)", "staționară, apoi retrogradă"; where
// there is nothing more to say, as the legend names it ("opoziție", "Full Moon").
std::string PhenomenonListedKind(PhenomenonKind kind, Language language);

}  // namespace planetvis
