#include "table/phenomenon_texts.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "table/csv.h"
#include "table/planets.h"

namespace planetvis {

std::string PlanetName(Body body, Language language) {
  std::string name(language == Language::kRomanian ? RomanianName(body) : EnglishName(body));
  for (std::size_t i = 1; i < name.size(); ++i) {
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return name;
}

std::string Decimal(double value, Language language) {
  std::string decimal = FixedDecimals(value, 1);
  if (language == Language::kRomanian) {
    for (char& c : decimal) {
      if (c == '.') c = ',';
    }
  }
  return decimal;
}

std::string PhenomenonWords(const Phenomenon& p, Language language) {
  const bool ro = language == Language::kRomanian;
  const std::string angle = Decimal(std::abs(p.elongationDeg), language) + "°";
  switch (p.kind) {
    case PhenomenonKind::kConjunction:
      return ro ? " în conjuncție cu Soarele" : " in conjunction with the Sun";
    case PhenomenonKind::kInferiorConjunction:
      return ro ? " în conjuncție inferioară" : " at inferior conjunction";
    case PhenomenonKind::kSuperiorConjunction:
      return ro ? " în conjuncție superioară" : " at superior conjunction";
    case PhenomenonKind::kOpposition: return ro ? " la opoziție" : " at opposition";
    case PhenomenonKind::kGreatestElongationEast:
      return (ro ? " la elongația estică maximă (" : " at greatest eastern elongation (") + angle +
             ")";
    case PhenomenonKind::kGreatestElongationWest:
      return (ro ? " la elongația vestică maximă (" : " at greatest western elongation (") + angle +
             ")";
    case PhenomenonKind::kStationaryRetrograde:
      return ro ? " staționar, începe mersul retrograd" : " stationary, turning retrograde";
    case PhenomenonKind::kStationaryDirect:
      return ro ? " staționar, reia mersul direct" : " stationary, resuming direct motion";
    case PhenomenonKind::kPlanetConjunction: {
      const std::string other = p.otherPlanet ? PlanetName(*p.otherPlanet, language) : "";
      const std::string apart = Decimal(std::abs(p.separationDeg), language) + "°";
      const bool north = p.separationDeg >= 0;
      if (ro) return " la " + apart + (north ? " nord de " : " sud de ") + other;
      return " " + apart + (north ? " north of " : " south of ") + other;
    }
    case PhenomenonKind::kNewMoon:
    case PhenomenonKind::kFirstQuarter:
    case PhenomenonKind::kFullMoon:
    case PhenomenonKind::kLastQuarter: break;
  }
  return {};
}

std::string PhenomenonKindWords(PhenomenonKind kind, Language language) {
  const bool ro = language == Language::kRomanian;
  switch (kind) {
    case PhenomenonKind::kConjunction: return ro ? "conjuncție" : "conjunction";
    case PhenomenonKind::kInferiorConjunction:
      return ro ? "conjuncție inferioară" : "inferior conjunction";
    case PhenomenonKind::kSuperiorConjunction:
      return ro ? "conjuncție superioară" : "superior conjunction";
    case PhenomenonKind::kOpposition: return ro ? "opoziție" : "opposition";
    case PhenomenonKind::kGreatestElongationEast:
      return ro ? "elongația estică maximă" : "greatest eastern elongation";
    case PhenomenonKind::kGreatestElongationWest:
      return ro ? "elongația vestică maximă" : "greatest western elongation";
    case PhenomenonKind::kStationaryRetrograde:
      return ro ? "staționar, apoi retrograd" : "stationary, then retrograde";
    case PhenomenonKind::kStationaryDirect:
      return ro ? "staționar, apoi direct" : "stationary, then direct";
    case PhenomenonKind::kPlanetConjunction:
      return ro ? "conjuncție cu o planetă" : "conjunction with a planet";
    case PhenomenonKind::kNewMoon: return ro ? "Lună nouă" : "New Moon";
    case PhenomenonKind::kFirstQuarter: return ro ? "Primul pătrar" : "First quarter";
    case PhenomenonKind::kFullMoon: return ro ? "Lună plină" : "Full Moon";
    case PhenomenonKind::kLastQuarter: return ro ? "Ultimul pătrar" : "Last quarter";
  }
  return {};
}

std::string PhenomenonListedKind(PhenomenonKind kind, Language language) {
  const bool ro = language == Language::kRomanian;
  switch (kind) {
    case PhenomenonKind::kConjunction:
      return ro ? "conjuncție cu Soarele" : "conjunction with the Sun";
    case PhenomenonKind::kGreatestElongationEast:
      return ro ? "elongație estică maximă (seara)" : "greatest elongation east (evening)";
    case PhenomenonKind::kGreatestElongationWest:
      return ro ? "elongație vestică maximă (dimineața)" : "greatest elongation west (morning)";
    // The planet, a feminine noun in Romanian, is the subject.
    case PhenomenonKind::kStationaryRetrograde:
      if (ro) return "staționară, apoi retrogradă";
      break;
    case PhenomenonKind::kStationaryDirect:
      if (ro) return "staționară, apoi directă";
      break;
    case PhenomenonKind::kPlanetConjunction:
      return ro ? "conjuncție cu altă planetă" : "conjunction with another planet";
    case PhenomenonKind::kInferiorConjunction:
    case PhenomenonKind::kSuperiorConjunction:
    case PhenomenonKind::kOpposition:
    case PhenomenonKind::kNewMoon:
    case PhenomenonKind::kFirstQuarter:
    case PhenomenonKind::kFullMoon:
    case PhenomenonKind::kLastQuarter: break;
  }
  return PhenomenonKindWords(kind, language);
}

std::string PhenomenonSummary(const Phenomenon& p, Language language) {
  if (IsMoonPhase(p.kind)) return PhenomenonKindWords(p.kind, language);
  return PlanetName(p.body, language) + PhenomenonWords(p, language);
}

}  // namespace planetvis
