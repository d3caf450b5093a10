#include "phenomena/phenomena.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "brightness/brightness.h"
#include "precise/precise.h"
#include "timescales/calendar.h"
#include "timescales/julian_date.h"
#include "timescales/real.h"

namespace planetvis {
namespace {

// The functions whose roots are the phenomena are looked at once a day: their roots lie
// weeks apart (Mercury's stationary points and greatest elongations at least a week).
constexpr double kScanStepDays = 1.0;
// Each root is refined by bisection to a hundredth of a second.
constexpr double kToleranceDays = 0.01 / 86400.0;
// Rates are central differences over this much either side, days.
constexpr double kRateStepDays = 0.01;
// The tracks reach this far beyond the stretch asked for, so that a phenomenon near either
// end is bracketed and its rates can be taken.
constexpr double kMarginDays = 3.0;
constexpr double kJ2000 = 2451545.0;

double LongitudeDeg(const EclipticXyz& v) {
  return std::atan2(v.y, v.x) * kDegreesPerRadian;
}

double LatitudeDeg(const EclipticXyz& v) {
  return std::atan2(v.z, std::hypot(v.x, v.y)) * kDegreesPerRadian;
}

double Norm(const EclipticXyz& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// An angle reduced to -180 .. 180 degrees.
double Wrap180(double deg) {
  return deg - 360.0 * std::floor((deg + 180.0) / 360.0);
}

// A root of f: where it was found and whether f was falling through it.
struct Root {
  double utJD;
  bool falling;
};

// The roots of f from first to last: a change of sign between two daily looks, refined by
// bisection. A jump of an angle through +-180 degrees is not a root: both looks must lie
// within 90 of zero.
template <typename F>
std::vector<Root> RootsOf(const F& f, double first, double last) {
  std::vector<Root> roots;
  double a = first - kScanStepDays;
  double fa = f(a);
  while (a < last) {
    const double b = a + kScanStepDays;
    const double fb = f(b);
    if ((fa < 0) != (fb < 0) && std::abs(fa) < 90 && std::abs(fb) < 90) {
      double lo = a;
      double hi = b;
      double flo = fa;
      while (hi - lo > kToleranceDays) {
        const double mid = 0.5 * (lo + hi);
        const double fm = f(mid);
        if ((fm < 0) == (flo < 0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      const double t = 0.5 * (lo + hi);
      if (t >= first && t < last) roots.push_back({t, fa > 0});
    }
    a = b;
    fa = fb;
  }
  return roots;
}

// Whether the planet is Mercury or Venus, within the Earth's orbit.
bool IsInner(Planet planet) {
  return planet == Planet::kMercury || planet == Planet::kVenus;
}

// The rate of an angle in degrees a day, across +-180.
template <typename F>
double RateOf(const F& angle, double t) {
  return Wrap180(angle(t + kRateStepDays) - angle(t - kRateStepDays)) / (2 * kRateStepDays);
}

struct Sky {
  const EclipticTrack& sun;
  const EclipticTrack& planet;
  Planet body;

  Phenomenon At(double t, PhenomenonKind kind) const {
    const PlanetBrightness b = BrightnessOf(body, sun.At(t), planet.At(t), (t - kJ2000) / 36525.0);
    Phenomenon p;
    p.utJD = t;
    p.body = body;
    p.kind = kind;
    p.elongationDeg = b.elongationDeg;
    p.magnitude = b.magnitude;
    return p;
  }
};

// Conjunctions with the Sun and oppositions.
void AddSunAlignments(const Sky& sky, double first, double last, std::vector<Phenomenon>& out) {
  const bool inner = IsInner(sky.body);
  auto apart = [&](double t) {
    return Wrap180(LongitudeDeg(sky.planet.At(t)) - LongitudeDeg(sky.sun.At(t)));
  };
  for (const Root& r : RootsOf(apart, first, last)) {
    PhenomenonKind kind = PhenomenonKind::kConjunction;
    if (inner) {
      kind = Norm(sky.planet.At(r.utJD)) < Norm(sky.sun.At(r.utJD))
                 ? PhenomenonKind::kInferiorConjunction
                 : PhenomenonKind::kSuperiorConjunction;
    }
    out.push_back(sky.At(r.utJD, kind));
  }
  if (inner) return;
  auto opposite = [&](double t) { return Wrap180(apart(t) - 180.0); };
  for (const Root& r : RootsOf(opposite, first, last)) {
    out.push_back(sky.At(r.utJD, PhenomenonKind::kOpposition));
  }
}

// Greatest elongations: the maxima of the angle from the Sun.
void AddGreatestElongations(const Sky& sky, double first, double last,
                            std::vector<Phenomenon>& out) {
  auto angle = [&](double t) { return std::abs(ElongationDeg(sky.sun.At(t), sky.planet.At(t))); };
  auto rate = [&](double t) { return RateOf(angle, t); };
  for (const Root& r : RootsOf(rate, first, last)) {
    if (!r.falling) continue;  // a least angle, near a conjunction
    const Phenomenon p = sky.At(r.utJD, PhenomenonKind::kGreatestElongationEast);
    out.push_back(p);
    if (p.elongationDeg < 0) out.back().kind = PhenomenonKind::kGreatestElongationWest;
  }
}

// Stationary points: the longitude's rate through zero.
void AddStations(const Sky& sky, double first, double last, std::vector<Phenomenon>& out) {
  auto longitude = [&](double t) { return LongitudeDeg(sky.planet.At(t)); };
  auto rate = [&](double t) { return RateOf(longitude, t); };
  for (const Root& r : RootsOf(rate, first, last)) {
    out.push_back(sky.At(r.utJD, r.falling ? PhenomenonKind::kStationaryRetrograde
                                           : PhenomenonKind::kStationaryDirect));
  }
}

// Two planets at the same longitude.
void AddPlanetConjunctions(const Sky& a, const Sky& b, double first, double last,
                           std::vector<Phenomenon>& out) {
  auto apart = [&](double t) {
    return Wrap180(LongitudeDeg(a.planet.At(t)) - LongitudeDeg(b.planet.At(t)));
  };
  for (const Root& r : RootsOf(apart, first, last)) {
    Phenomenon p = a.At(r.utJD, PhenomenonKind::kPlanetConjunction);
    p.otherPlanet = b.body;
    p.separationDeg = LatitudeDeg(a.planet.At(r.utJD)) - LatitudeDeg(b.planet.At(r.utJD));
    out.push_back(p);
  }
}

}  // namespace

std::vector<Phenomenon> MoonPhasePhenomena(const YearTable& table) {
  std::vector<Phenomenon> phases;
  for (const MoonPhase& phase : table.moonPhases) {
    Phenomenon p;
    p.utJD = phase.utJD;
    p.body = Body::kMoon;
    p.kind = static_cast<PhenomenonKind>(static_cast<int>(PhenomenonKind::kNewMoon) +
                                         static_cast<int>(phase.kind));
    const int quarter = static_cast<int>(phase.kind);
    p.elongationDeg = quarter == 3 ? -90.0 : 90.0 * quarter;
    phases.push_back(p);
  }
  return phases;
}

std::vector<Phenomenon> FindPhenomena(double firstUT, double lastUT,
                                      std::span<const Planet> planetsAsked, int threads) {
  std::vector<Planet> planets(planetsAsked.begin(), planetsAsked.end());
  std::sort(planets.begin(), planets.end());
  planets.erase(std::unique(planets.begin(), planets.end()), planets.end());
  std::erase_if(planets, [](Body body) { return !IsPlanet(body); });

  const double from = firstUT - kMarginDays;
  const double to = lastUT + kMarginDays;
  std::vector<Body> bodies = {Body::kSun};
  bodies.insert(bodies.end(), planets.begin(), planets.end());
  const std::vector<EclipticTrack> tracks = ComputeEclipticTracks(bodies, from, to, threads);
  const EclipticTrack& sun = tracks[0];

  std::vector<Phenomenon> out;
  for (std::size_t i = 0; i < planets.size(); ++i) {
    const Sky sky{sun, tracks[i + 1], planets[i]};
    AddSunAlignments(sky, firstUT, lastUT, out);
    if (IsInner(planets[i])) AddGreatestElongations(sky, firstUT, lastUT, out);
    AddStations(sky, firstUT, lastUT, out);
    for (std::size_t j = i + 1; j < planets.size(); ++j) {
      AddPlanetConjunctions(sky, Sky{sun, tracks[j + 1], planets[j]}, firstUT, lastUT, out);
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Phenomenon& a, const Phenomenon& b) { return a.utJD < b.utJD; });
  return out;
}

std::vector<Phenomenon> YearPhenomena(const YearRequest& request, std::span<const Planet> planets,
                                      int threads) {
  if (!PreciseYearSupported(request.year)) throw std::invalid_argument(PreciseYearRefusal());
  const auto lastDay = static_cast<std::size_t>(364 + LeapYearFlag(request.year));
  const double first = CalendarToJD(1, 1, request.year) - request.ZoneHoursOnDay(0) / 24.0;
  const double last = CalendarToJD(1, 1, static_cast<std::int16_t>(request.year + 1)) -
                      request.ZoneHoursOnDay(lastDay) / 24.0;
  return FindPhenomena(first, last, planets, threads);
}

std::vector<Phenomenon> TablePhenomena(const YearTable& table) {
  return ChartPhenomena(table.request, table.method);
}

std::vector<Phenomenon> ChartPhenomena(const YearRequest& request, Method method, int threads) {
  if (method != Method::kPrecise || !request.planet) return {};
  const Planet planet[] = {*request.planet};
  try {
    return YearPhenomena(request, planet, threads);
  } catch (const std::invalid_argument&) {
    return {};  // outside the ephemeris's years: the chart without marks
  }
}

}  // namespace planetvis
