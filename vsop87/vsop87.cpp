#include "vsop87/vsop87.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "vsop87/series.h"

namespace planetvis {

namespace {

using vsop87_series::Vsop87Block;
using vsop87_series::Vsop87Blocks;
using vsop87_series::Vsop87Term;

#include "vsop87/series_table.inc"

struct PlanetSeries {
  const Vsop87Term* terms;
  const Vsop87Blocks* blocks;
};

// The index of a planet's series, Mercury's 0; throws for a planet without one.
std::size_t SeriesIndex(int planetNumber) {
  if (planetNumber < kVsop87FirstPlanet || planetNumber > kVsop87LastPlanet) {
    throw std::out_of_range("no planetary series for planet " + std::to_string(planetNumber));
  }
  return static_cast<std::size_t>(planetNumber - kVsop87FirstPlanet);
}

#if PLANETVIS_VSOP87_PACKED
// The web page's build: the terms packed as text and whole numbers (series_packed.inc,
// made from the table by cmake/pack_series.cmake), which compress better than the
// doubles, and read to the table's doubles once, when a planet is first asked for. The table's own
// terms are then never used, and left out of the module.
#include "series_packed.inc"

struct PackedSeries {
  const char* text;
  const unsigned char* phases;
  const Vsop87Blocks* blocks;
};
constexpr PackedSeries kPacked[] = {
    {kMercuryPacked, kMercuryPhases, &kMercuryBlocks},
    {kVenusPacked, kVenusPhases, &kVenusBlocks},
    {kMarsPacked, kMarsPhases, &kMarsBlocks},
    {kJupiterPacked, kJupiterPhases, &kJupiterBlocks},
    {kSaturnPacked, kSaturnPhases, &kSaturnBlocks},
    {kUranusPacked, kUranusPhases, &kUranusBlocks},
    {kNeptunePacked, kNeptunePhases, &kNeptuneBlocks},
};

// A planet's terms read from their text, with its blocks.
struct UnpackedSeries {
  std::vector<Vsop87Term> terms;
  PlanetSeries series;
  explicit UnpackedSeries(const PackedSeries& packed)
      : terms(vsop87_series::UnpackTerms(packed.text, packed.phases,
                                         vsop87_series::TermCount(*packed.blocks))),
        series{terms.data(), packed.blocks} {}
};

const PlanetSeries& SeriesOf(int planetNumber) {
  static const std::array<UnpackedSeries, std::size(kPacked)> unpacked = {
      UnpackedSeries(kPacked[0]), UnpackedSeries(kPacked[1]), UnpackedSeries(kPacked[2]),
      UnpackedSeries(kPacked[3]), UnpackedSeries(kPacked[4]), UnpackedSeries(kPacked[5]),
      UnpackedSeries(kPacked[6])};
  return unpacked[SeriesIndex(planetNumber)].series;
}
#else
constexpr PlanetSeries kSeries[] = {
    {kMercuryTerms, &kMercuryBlocks}, {kVenusTerms, &kVenusBlocks},
    {kMarsTerms, &kMarsBlocks},       {kJupiterTerms, &kJupiterBlocks},
    {kSaturnTerms, &kSaturnBlocks},   {kUranusTerms, &kUranusBlocks},
    {kNeptuneTerms, &kNeptuneBlocks},
};

const PlanetSeries& SeriesOf(int planetNumber) {
  return kSeries[SeriesIndex(planetNumber)];
}
#endif

constexpr double kDaysPerMillennium = 365250;
constexpr double kJ2000 = 2451545.0;  // TT Julian date

// One coordinate and its rate per Julian millennium.
struct Coordinate {
  double value = 0;
  double rate = 0;
};

// The rectangular state from L, B, R and their rates per Julian millennium.
Vsop87State StateOf(const Coordinate& l, const Coordinate& b, const Coordinate& r) {
  const double cl = std::cos(l.value), sl = std::sin(l.value);
  const double cb = std::cos(b.value), sb = std::sin(b.value);
  const double dl = l.rate / kDaysPerMillennium;
  const double db = b.rate / kDaysPerMillennium;
  const double dr = r.rate / kDaysPerMillennium;
  Vsop87State s;
  s.positionAu = {r.value * cb * cl, r.value * cb * sl, r.value * sb};
  s.velocityAuPerDay = {dr * cb * cl - r.value * (sb * cl * db + cb * sl * dl),
                        dr * cb * sl - r.value * (sb * sl * db - cb * cl * dl),
                        dr * sb + r.value * cb * db};
  return s;
}

// A coordinate from the sums of its powers' terms and their rates at t.
Coordinate Combine(const std::array<double, 6>& sums, const std::array<double, 6>& rates,
                   double t) {
  Coordinate c;
  double power = 1;      // t^n
  double powerRate = 0;  // n t^(n-1)
  for (std::size_t n = 0; n < 6; ++n) {
    c.value += sums[n] * power;
    c.rate += rates[n] * power + sums[n] * powerRate;
    powerRate = static_cast<double>(n + 1) * power;
    power *= t;
  }
  return c;
}

// The sum of one coordinate's series at t Julian millennia from J2000; the rate only
// `withRate`.
template <bool withRate>
Coordinate Evaluate(const PlanetSeries& series, int coordinate, double t) {
  std::array<double, 6> sums{}, rates{};
  for (std::size_t n = 0; n < 6; ++n) {
    const Vsop87Block& block = series.blocks->coordinate[coordinate][n];
    for (int i = block.first; i < block.first + block.count; ++i) {
      const Vsop87Term& term = series.terms[i];
      const double angle = term.phase + term.frequency * t;
      sums[n] += term.amplitude * std::cos(angle);
      if constexpr (withRate) rates[n] -= term.amplitude * term.frequency * std::sin(angle);
    }
  }
  return Combine(sums, rates, t);
}

// Every term of a planet's table with its angle's cosine and sine at the current date and
// the rotation that takes them to the next.
struct RotatingTerms {
  std::vector<double> amplitude, amplitudeRate, cosine, sine, stepCosine, stepSine;

  RotatingTerms(const PlanetSeries& series, double t, double stepT) {
    const auto& last = series.blocks->coordinate[2][5];
    const auto n = static_cast<std::size_t>(last.first + last.count);
    for (auto* v : {&amplitude, &amplitudeRate, &cosine, &sine, &stepCosine, &stepSine}) {
      v->resize(n);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const Vsop87Term& term = series.terms[i];
      const double angle = term.phase + term.frequency * t;
      amplitude[i] = term.amplitude;
      amplitudeRate[i] = -term.amplitude * term.frequency;
      cosine[i] = std::cos(angle);
      sine[i] = std::sin(angle);
      stepCosine[i] = std::cos(term.frequency * stepT);
      stepSine[i] = std::sin(term.frequency * stepT);
    }
  }

  // The sum of the terms first .. first + count - 1 and of their rates.
  std::pair<double, double> Sum(int first, int count) const {
    double sum = 0, rate = 0;
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(first + count);
         ++i) {
      sum += amplitude[i] * cosine[i];
      rate += amplitudeRate[i] * sine[i];
    }
    return {sum, rate};
  }

  void Advance() {
    for (std::size_t i = 0; i < cosine.size(); ++i) {
      const double c = cosine[i] * stepCosine[i] - sine[i] * stepSine[i];
      sine[i] = sine[i] * stepCosine[i] + cosine[i] * stepSine[i];
      cosine[i] = c;
    }
  }
};

}  // namespace

Vsop87Place Vsop87Heliocentric(int planetNumber, double ttJD) {
  const PlanetSeries& series = SeriesOf(planetNumber);
  const double t = (ttJD - kJ2000) / kDaysPerMillennium;
  constexpr double kTurn = 2 * std::numbers::pi;
  Vsop87Place place;
  place.longitudeRad = std::fmod(Evaluate<false>(series, 0, t).value, kTurn);
  if (place.longitudeRad < 0) place.longitudeRad += kTurn;
  place.latitudeRad = Evaluate<false>(series, 1, t).value;
  place.radiusAu = Evaluate<false>(series, 2, t).value;
  return place;
}

Vsop87State Vsop87HeliocentricState(int planetNumber, double ttJD) {
  const PlanetSeries& series = SeriesOf(planetNumber);
  const double t = (ttJD - kJ2000) / kDaysPerMillennium;
  return StateOf(Evaluate<true>(series, 0, t), Evaluate<true>(series, 1, t),
                 Evaluate<true>(series, 2, t));
}

std::vector<Vsop87State> Vsop87HeliocentricStates(int planetNumber, double firstTT, double stepDays,
                                                  std::size_t count) {
  const PlanetSeries& series = SeriesOf(planetNumber);
  const double firstT = (firstTT - kJ2000) / kDaysPerMillennium;
  const double stepT = stepDays / kDaysPerMillennium;
  RotatingTerms terms(series, firstT, stepT);
  std::vector<Vsop87State> states;
  states.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const double t = firstT + stepT * static_cast<double>(k);
    std::array<Coordinate, 3> c;
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
      std::array<double, 6> sums{}, rates{};
      for (std::size_t n = 0; n < 6; ++n) {
        const Vsop87Block& block = series.blocks->coordinate[coordinate][n];
        std::tie(sums[n], rates[n]) = terms.Sum(block.first, block.count);
      }
      c[static_cast<std::size_t>(coordinate)] = Combine(sums, rates, t);
    }
    states.push_back(StateOf(c[0], c[1], c[2]));
    terms.Advance();
  }
  return states;
}

}  // namespace planetvis
