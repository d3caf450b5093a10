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
std::size_t SeriesIndex(Planet planet) {
  if (!IsPlanet(planet)) {
    throw std::out_of_range("no planetary series for the " + PlanetFileName(planet));
  }
  return static_cast<std::size_t>(PlanetNumber(planet) - PlanetNumber(Planet::kMercury));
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
constexpr PackedSeries kEarthPackedSeries = {kEarthPacked, kEarthPhases, &kEarthBlocks};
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

const PlanetSeries& SeriesOf(Planet planet) {
  static const std::array<UnpackedSeries, std::size(kPacked)> unpacked = {
      UnpackedSeries(kPacked[0]), UnpackedSeries(kPacked[1]), UnpackedSeries(kPacked[2]),
      UnpackedSeries(kPacked[3]), UnpackedSeries(kPacked[4]), UnpackedSeries(kPacked[5]),
      UnpackedSeries(kPacked[6])};
  return unpacked[SeriesIndex(planet)].series;
}

const PlanetSeries& EarthSeries() {
  static const UnpackedSeries unpacked(kEarthPackedSeries);
  return unpacked.series;
}
#else
constexpr PlanetSeries kSeries[] = {
    {kMercuryTerms, &kMercuryBlocks}, {kVenusTerms, &kVenusBlocks},
    {kMarsTerms, &kMarsBlocks},       {kJupiterTerms, &kJupiterBlocks},
    {kSaturnTerms, &kSaturnBlocks},   {kUranusTerms, &kUranusBlocks},
    {kNeptuneTerms, &kNeptuneBlocks},
};

const PlanetSeries& SeriesOf(Planet planet) {
  return kSeries[SeriesIndex(planet)];
}

const PlanetSeries& EarthSeries() {
  static constexpr PlanetSeries kEarth = {kEarthTerms, &kEarthBlocks};
  return kEarth;
}
#endif

constexpr double kDaysPerMillennium = 365250;
constexpr double kJ2000 = 2451545.0;  // TT Julian date

// The sums of one power of t's terms A cos(B + C t) at a date, and of their first and
// second derivatives in t (per Julian millennium).
struct TermSums {
  double value = 0;
  double rate = 0;
  double acceleration = 0;
};

// One coordinate, its rate and its acceleration, per Julian millennium.
using Coordinate = TermSums;

// The rectangular state from L, B, R and their derivatives per Julian millennium.
Vsop87State StateOf(const Coordinate& l, const Coordinate& b, const Coordinate& r) {
  const double cl = std::cos(l.value), sl = std::sin(l.value);
  const double cb = std::cos(b.value), sb = std::sin(b.value);
  constexpr double kPerDay = 1 / kDaysPerMillennium;
  const double dl = l.rate * kPerDay, db = b.rate * kPerDay, dr = r.rate * kPerDay;
  const double ddl = l.acceleration * kPerDay * kPerDay;
  const double ddb = b.acceleration * kPerDay * kPerDay;
  const double ddr = r.acceleration * kPerDay * kPerDay;
  // The unit vector to the planet and its derivatives by L and by B.
  const std::array<double, 3> u = {cb * cl, cb * sl, sb};
  const std::array<double, 3> uL = {-cb * sl, cb * cl, 0};
  const std::array<double, 3> uB = {-sb * cl, -sb * sl, cb};
  const std::array<double, 3> uLB = {sb * sl, -sb * cl, 0};
  Vsop87State s;
  for (std::size_t c = 0; c < 3; ++c) {
    const double du = uL[c] * dl + uB[c] * db;
    // d2u/dL2 is -u in the plane of the equator of the axes, d2u/dB2 is -u.
    const double ddu = uL[c] * ddl + uB[c] * ddb + 2 * uLB[c] * dl * db -
                       (c < 2 ? u[c] : 0) * dl * dl - u[c] * db * db;
    s.positionAu[c] = r.value * u[c];
    s.velocityAuPerDay[c] = dr * u[c] + r.value * du;
    s.accelerationAuPerDay2[c] = ddr * u[c] + 2 * dr * du + r.value * ddu;
  }
  return s;
}

// A coordinate from the sums of its powers' terms at t.
Coordinate Combine(const std::array<TermSums, 6>& sums, double t) {
  Coordinate c;
  double power = 1;          // t^n
  double powerRate = 0;      // n t^(n-1)
  double powerRateRate = 0;  // n (n-1) t^(n-2)
  for (std::size_t n = 0; n < 6; ++n) {
    const TermSums& s = sums[n];
    c.value += s.value * power;
    c.rate += s.rate * power + s.value * powerRate;
    c.acceleration += s.acceleration * power + 2 * s.rate * powerRate + s.value * powerRateRate;
    const auto next = static_cast<double>(n + 1);
    powerRateRate = next * powerRate;
    powerRate = next * power;
    power *= t;
  }
  return c;
}

// The sum of one coordinate's series at t Julian millennia from J2000; its derivatives
// only `withRate`.
template <bool withRate>
Coordinate Evaluate(const PlanetSeries& series, int coordinate, double t) {
  std::array<TermSums, 6> sums{};
  for (std::size_t n = 0; n < 6; ++n) {
    const Vsop87Block& block = series.blocks->coordinate[coordinate][n];
    for (int i = block.first; i < block.first + block.count; ++i) {
      const Vsop87Term& term = series.terms[i];
      const double angle = term.phase + term.frequency * t;
      const double cosine = std::cos(angle);
      sums[n].value += term.amplitude * cosine;
      if constexpr (withRate) {
        sums[n].rate -= term.amplitude * term.frequency * std::sin(angle);
        sums[n].acceleration -= term.amplitude * term.frequency * term.frequency * cosine;
      }
    }
  }
  return Combine(sums, t);
}

// Every term of a planet's table with its angle's cosine and sine at the current date and
// the rotation that takes them to the next.
struct RotatingTerms {
  std::vector<double> amplitude, amplitudeRate, amplitudeAcceleration, cosine, sine, stepCosine,
      stepSine;

  RotatingTerms(const PlanetSeries& series, double t, double stepT) {
    const std::size_t n = vsop87_series::TermCount(*series.blocks);
    for (auto* v : {&amplitude, &amplitudeRate, &amplitudeAcceleration, &cosine, &sine, &stepCosine,
                    &stepSine}) {
      v->resize(n);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const Vsop87Term& term = series.terms[i];
      const double angle = term.phase + term.frequency * t;
      amplitude[i] = term.amplitude;
      amplitudeRate[i] = -term.amplitude * term.frequency;
      amplitudeAcceleration[i] = -term.amplitude * term.frequency * term.frequency;
      cosine[i] = std::cos(angle);
      sine[i] = std::sin(angle);
      stepCosine[i] = std::cos(term.frequency * stepT);
      stepSine[i] = std::sin(term.frequency * stepT);
    }
  }

  // The sums of the terms first .. first + count - 1 at the current date; then those
  // terms turned to the next date.
  TermSums SumAndAdvance(int first, int count) {
    TermSums sums;
    const auto end = static_cast<std::size_t>(first + count);
    for (auto i = static_cast<std::size_t>(first); i < end; ++i) {
      sums.value += amplitude[i] * cosine[i];
      sums.rate += amplitudeRate[i] * sine[i];
      sums.acceleration += amplitudeAcceleration[i] * cosine[i];
      const double c = cosine[i] * stepCosine[i] - sine[i] * stepSine[i];
      sine[i] = sine[i] * stepCosine[i] + cosine[i] * stepSine[i];
      cosine[i] = c;
    }
    return sums;
  }
};

// The place, the state and the run of states of one planet's series.
Vsop87Place PlaceOf(const PlanetSeries& series, double ttJD) {
  const double t = (ttJD - kJ2000) / kDaysPerMillennium;
  constexpr double kTurn = 2 * std::numbers::pi;
  Vsop87Place place;
  place.longitudeRad = std::fmod(Evaluate<false>(series, 0, t).value, kTurn);
  if (place.longitudeRad < 0) place.longitudeRad += kTurn;
  place.latitudeRad = Evaluate<false>(series, 1, t).value;
  place.radiusAu = Evaluate<false>(series, 2, t).value;
  return place;
}

Vsop87State StateOf(const PlanetSeries& series, double ttJD) {
  const double t = (ttJD - kJ2000) / kDaysPerMillennium;
  return StateOf(Evaluate<true>(series, 0, t), Evaluate<true>(series, 1, t),
                 Evaluate<true>(series, 2, t));
}

std::vector<Vsop87State> StatesOf(const PlanetSeries& series, double firstTT, double stepDays,
                                  std::size_t count) {
  const double firstT = (firstTT - kJ2000) / kDaysPerMillennium;
  const double stepT = stepDays / kDaysPerMillennium;
  RotatingTerms terms(series, firstT, stepT);
  std::vector<Vsop87State> states;
  states.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const double t = firstT + stepT * static_cast<double>(k);
    std::array<Coordinate, 3> c;
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
      std::array<TermSums, 6> sums{};
      for (std::size_t n = 0; n < 6; ++n) {
        const Vsop87Block& block = series.blocks->coordinate[coordinate][n];
        sums[n] = terms.SumAndAdvance(block.first, block.count);
      }
      c[static_cast<std::size_t>(coordinate)] = Combine(sums, t);
    }
    states.push_back(StateOf(c[0], c[1], c[2]));
  }
  return states;
}

}  // namespace

Vsop87Place Vsop87Heliocentric(Planet planet, double ttJD) {
  return PlaceOf(SeriesOf(planet), ttJD);
}

Vsop87State Vsop87HeliocentricState(Planet planet, double ttJD) {
  return StateOf(SeriesOf(planet), ttJD);
}

std::vector<Vsop87State> Vsop87HeliocentricStates(Planet planet, double firstTT, double stepDays,
                                                  std::size_t count) {
  return StatesOf(SeriesOf(planet), firstTT, stepDays, count);
}

Vsop87Place Vsop87EarthHeliocentric(double ttJD) {
  return PlaceOf(EarthSeries(), ttJD);
}

Vsop87State Vsop87EarthHeliocentricState(double ttJD) {
  return StateOf(EarthSeries(), ttJD);
}

std::vector<Vsop87State> Vsop87EarthHeliocentricStates(double firstTT, double stepDays,
                                                       std::size_t count) {
  return StatesOf(EarthSeries(), firstTT, stepDays, count);
}

}  // namespace planetvis
