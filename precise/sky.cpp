#include "precise/sky.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "brightness/brightness.h"
#include "parallel/parallel.h"
#include "precise/precise.h"
#include "table/planets.h"
#include "vsop87/vsop87.h"

namespace planetvis {
namespace precise_sky {

namespace {

// Gaussian gravitational constant: the Sun's GM is its square, AU^3/day^2.
constexpr double kGaussK = 0.01720209895;

// The Earth, the planets and the celestial intermediate pole are computed a few days
// apart and interpolated, each far closer than an event's hundredth of a second asks.
// The Earth and the planets by their VSOP87 series, each node's position, velocity and
// acceleration interpolated by quintic Hermite. The Earth every 4 days (0.0005" seen from
// the Sun; the Moon's monthly pull is its fastest motion), brought to ERFA's Earth, which
// was fitted to DE405, by the two's difference at 8 steps spanning the nodes, interpolated
// by cubic Hermite (within 0.01" of ERFA's Earth near 2000, 0.03" a thousand years away);
// the same calls give the Sun's place about the barycentre.
constexpr double kEarthStepDays = 4.0;
constexpr std::size_t kEarthCorrectionSteps = 8;
// The pole every 2 days by the light series, by cubic Lagrange: its fortnightly nutation
// (0.2") followed to 0.004", the nodes being closer than a quarter of its period. The full
// series only where the light one is corrected: at 6 nodes spanning the pole's, 3 steps
// of about 4 months between the middle ones.
constexpr double kPoleStepDays = 2.0;
constexpr int kPoleCorrectionSteps = 3;
// The bodies' apparent places are computed twice a day and interpolated by cubic
// Lagrange at every altitude the search asks for (error below 0.01").
constexpr double kSampleStepDays = 0.5;
// The Moon moves thirteen times as fast: its places every 12 hours, interpolated by
// quintic Lagrange (error below 0.02"; cubic Lagrange every 8 hours leaves 0.3", a tenth
// of a second of a moonrise).
constexpr double kMoonStepDays = 0.5;
constexpr int kMoonPoints = 6;
// The rotation to the ecliptic of date of the ecliptic tracks, every 2 days: the
// fortnightly nutation terms are followed to a few thousandths of an arcsecond, so that
// the slow turn of an outer planet at its stationary point is timed by the planet and
// not by the nodes.
constexpr double kEclipticStepDays = 2.0;

// The planets' series every few days, within 0.002" of the series seen from the Earth:
// Mercury every 2 days, Venus every 8, Mars every 16, the outer planets every 32.
double PlanetStepDays(Planet planet) {
  constexpr std::array<double, 7> kSteps = {2, 8, 16, 32, 32, 32, 32};
  return kSteps[static_cast<std::size_t>(PlanetNumber(planet) - 1)];
}

// An even grid of nodes of kind T covering TT firstTT to lastTT with room for cubic
// interpolation at either end, its values not yet computed.
template <typename T>
EvenGrid<T> EmptyNodes(double firstTT, double lastTT, double stepDays) {
  EvenGrid<T> nodes;
  nodes.stepDays = stepDays;
  nodes.firstJD = firstTT - 2 * stepDays;
  const auto count = static_cast<std::size_t>(std::ceil((lastTT - nodes.firstJD) / stepDays)) + 3;
  nodes.values.resize(count);
  return nodes;
}

// An even grid of `steps` + 3 nodes whose middle `steps` steps span the grid `over`, for
// cubic interpolation between its nodes, its values not yet computed.
template <typename T, typename U>
EvenGrid<T> SpanningNodes(const EvenGrid<U>& over, int steps) {
  EvenGrid<T> nodes;
  const double first = over.firstJD;
  const double last = over.At(over.values.size() - 1);
  nodes.stepDays = (last - first) / steps;
  nodes.firstJD = first - nodes.stepDays;
  nodes.values.resize(static_cast<std::size_t>(steps) + 3);
  return nodes;
}

// Index of the node of `grid` below jd and the fraction above it, kept so that the nodes
// index and index + 1 exist: the two a Hermite interpolation reads.
template <typename T>
std::pair<std::size_t, double> LocatePair(const EvenGrid<T>& grid, double jd) {
  const double x = (jd - grid.firstJD) / grid.stepDays;
  const double maxIndex = static_cast<double>(grid.values.size()) - 2;
  const double k = std::clamp(std::floor(x), 0.0, maxIndex);
  return {static_cast<std::size_t>(k), x - k};
}

// A share of the nodes' work: `count` calls of `task` with the indexes 0 to count - 1,
// each independent of the others.
struct NodeWork {
  std::size_t count;
  std::function<void(std::size_t)> task;
};

// Every node of `grid` computed by `compute` at its instant, one call an index.
template <typename T, typename F>
NodeWork FillNodes(EvenGrid<T>& grid, const F& compute) {
  return {grid.values.size(),
          [&grid, &compute](std::size_t i) { grid.values[i] = compute(grid.At(i)); }};
}

// The works run on up to `threads` threads, as many of their calls at once as there are
// threads: each node is computed alone, so the nodes are the same on any number of them.
void RunNodeWorks(std::span<const NodeWork> works, int threads) {
  std::size_t total = 0;
  for (const NodeWork& work : works) total += work.count;
  ForEachIndex(total, threads, [works](std::size_t i) {
    for (const NodeWork& work : works) {
      if (i < work.count) return work.task(i);
      i -= work.count;
    }
  });
}

// X and Y by IAU 2006 precession (Fukushima-Williams angles) and IAU 2000B nutation, s
// left 0: a tenth of the cost of the full IAU 2000A series and within a milliarcsecond of
// it near 2000, but its arguments, linear in time, drift from the full ones: the pole
// moves away from the full one by up to 0.03" a thousand years from 2000.
PoleNode ComputeLightPole(double ttJD) {
  const double t = ttJD - ERFA_DJ00;
  double gamb = 0, phib = 0, psib = 0, epsa = 0;
  eraPfw06(ERFA_DJ00, t, &gamb, &phib, &psib, &epsa);
  double dpsi = 0, deps = 0;
  eraNut00b(ERFA_DJ00, t, &dpsi, &deps);
  PoleNode pole{};
  eraFw2xy(gamb, phib, psib + dpsi, epsa + deps, &pole[0], &pole[1]);
  return pole;
}

// What the light pole lacks at one TT instant: the full pole's X and Y (IAU 2006/2000A)
// less the light ones, and s + XY/2. All three change slowly (the drift of the 18.6-year
// term; periodic parts below 2 mas), so that a few a year, interpolated, complete the
// light pole to the full one.
PoleNode ComputePoleCorrection(double ttJD) {
  PoleNode full{};
  eraXys06a(ERFA_DJ00, ttJD - ERFA_DJ00, &full[0], &full[1], &full[2]);
  const PoleNode light = ComputeLightPole(ttJD);
  return {full[0] - light[0], full[1] - light[1], full[2] + full[0] * full[1] / 2};
}

// The pole's nodes and their corrections, to be computed; CompletePoles joins them.
struct PoleNodes {
  EvenGrid<PoleNode> light;
  EvenGrid<PoleNode> corrections;
};

PoleNodes EmptyPoleNodes(double firstTT, double lastTT) {
  PoleNodes poles{EmptyNodes<PoleNode>(firstTT, lastTT, kPoleStepDays), {}};
  poles.corrections = SpanningNodes<PoleNode>(poles.light, kPoleCorrectionSteps);
  return poles;
}

// The light pole at every node completed by the corrections interpolated there.
EvenGrid<PoleNode> CompletePoles(PoleNodes&& poles) {
  for (std::size_t i = 0; i < poles.light.values.size(); ++i) {
    const PoleNode c = Interpolate(poles.corrections, poles.light.At(i));
    PoleNode& pole = poles.light.values[i];
    pole[0] += c[0];
    pole[1] += c[1];
    pole[2] = c[2] - pole[0] * pole[1] / 2;
  }
  return std::move(poles.light);
}

// A heliocentric position (AU), velocity (AU/day) and acceleration (AU/day^2) in the
// GCRS axes at one TT instant.
struct Motion {
  Vec3 pos, vel, acc;
};

// The states of a VSOP87 series (in the ecliptic and equinox of J2000) put on the grid
// `nodes`, turned into the GCRS (the IAU 2006 obliquity of J2000 and the frame bias).
void PutMotions(EvenGrid<Motion>& nodes, const std::vector<Vsop87State>& states) {
  double toEcliptic[3][3];
  eraEcm06(ERFA_DJ00, 0, toEcliptic);
  auto turn = [&toEcliptic](const std::array<double, 3>& v) {
    double p[3] = {v[0], v[1], v[2]};
    eraTrxp(toEcliptic, p, p);
    return Vec3{p[0], p[1], p[2]};
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Vsop87State& s = states[i];
    nodes.values[i] = {turn(s.positionAu), turn(s.velocityAuPerDay), turn(s.accelerationAuPerDay2)};
  }
}

// Quintic Hermite interpolation of a position from two nodes h days apart, fraction s;
// returns the position and the velocity.
std::pair<Vec3, Vec3> QuinticHermite(const Motion& a, const Motion& b, double h, double s) {
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s, s5 = s4 * s;
  // The weights of a's position, velocity and acceleration, then of b's; and of their
  // derivatives.
  const std::array<double, 6> w = {
      1 - 10 * s3 + 15 * s4 - 6 * s5,          (s - 6 * s3 + 8 * s4 - 3 * s5) * h,
      (s2 - 3 * s3 + 3 * s4 - s5) * h * h / 2, 10 * s3 - 15 * s4 + 6 * s5,
      (-4 * s3 + 7 * s4 - 3 * s5) * h,         (s3 - 2 * s4 + s5) * h * h / 2};
  const std::array<double, 6> d = {(-30 * s2 + 60 * s3 - 30 * s4) / h,
                                   1 - 18 * s2 + 32 * s3 - 15 * s4,
                                   (2 * s - 9 * s2 + 12 * s3 - 5 * s4) * h / 2,
                                   (30 * s2 - 60 * s3 + 30 * s4) / h,
                                   -12 * s2 + 28 * s3 - 15 * s4,
                                   (3 * s2 - 8 * s3 + 5 * s4) * h / 2};
  Vec3 p{}, v{};
  for (std::size_t c = 0; c < 3; ++c) {
    const std::array<double, 6> x = {a.pos[c], a.vel[c], a.acc[c], b.pos[c], b.vel[c], b.acc[c]};
    for (std::size_t j = 0; j < 6; ++j) {
      p[c] += w[j] * x[j];
      v[c] += d[j] * x[j];
    }
  }
  return {p, v};
}

// The position and velocity of a grid of motions at a TT instant.
std::pair<Vec3, Vec3> InterpolateMotion(const EvenGrid<Motion>& nodes, double ttJD) {
  const auto [k, u] = LocatePair(nodes, ttJD);
  return QuinticHermite(nodes.values[k], nodes.values[k + 1], nodes.stepDays, u);
}

// Cubic Hermite interpolation of a position from two nodes h days apart, fraction s;
// returns the position and the velocity.
std::pair<Vec3, Vec3> Hermite(const Vec3& p0, const Vec3& v0, const Vec3& p1, const Vec3& v1,
                              double h, double s) {
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2,
               h11 = s3 - s2;
  const double d00 = 6 * s2 - 6 * s, d10 = 3 * s2 - 4 * s + 1, d01 = -6 * s2 + 6 * s,
               d11 = 3 * s2 - 2 * s;
  Vec3 p{};
  Vec3 v{};
  for (std::size_t c = 0; c < 3; ++c) {
    p[c] = h00 * p0[c] + h10 * h * v0[c] + h01 * p1[c] + h11 * h * v1[c];
    v[c] = (d00 * p0[c] + d01 * p1[c]) / h + d10 * v0[c] + d11 * v1[c];
  }
  return {p, v};
}

// ERFA's heliocentric Earth less the series' at one node, and the Sun's place about the
// barycentre (all GCRS, AU and AU/day): both change slowly.
struct EarthCorrection {
  Vec3 helioPos, helioVel, sunPos, sunVel;
};

// ERFA's Earth (eraEpv00) at one TT instant, the series' not yet taken off.
EarthCorrection ComputeErfaEarth(double ttJD) {
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(ERFA_DJ00, ttJD - ERFA_DJ00, pvh, pvb);
  EarthCorrection e{};
  for (std::size_t c = 0; c < 3; ++c) {
    e.helioPos[c] = pvh[0][c];
    e.helioVel[c] = pvh[1][c];
    e.sunPos[c] = pvb[0][c] - pvh[0][c];
    e.sunVel[c] = pvb[1][c] - pvh[1][c];
  }
  return e;
}

// The Earth's nodes: its series' motions, and the corrections at every `every`-th of them.
struct EarthNodes {
  EvenGrid<Motion> series;
  EvenGrid<EarthCorrection> corrections;
  std::size_t every = 1;
};

// The Earth's nodes covering TT firstTT to lastTT, their values not yet computed.
EarthNodes EmptyEarthNodes(double firstTT, double lastTT) {
  EarthNodes earth;
  earth.series = EmptyNodes<Motion>(firstTT, lastTT, kEarthStepDays);
  const std::size_t steps = earth.series.values.size() - 1;
  earth.every = (steps + kEarthCorrectionSteps - 1) / kEarthCorrectionSteps;
  const std::size_t corrections = (steps + earth.every - 1) / earth.every + 1;
  earth.series.values.resize((corrections - 1) * earth.every + 1);
  earth.corrections.firstJD = earth.series.firstJD;
  earth.corrections.stepDays = kEarthStepDays * static_cast<double>(earth.every);
  earth.corrections.values.resize(corrections);
  return earth;
}

// The nodes the places are interpolated from: the Earth's and the planets'.
struct BodyNodes {
  EarthNodes earth;
  std::array<std::optional<EvenGrid<Motion>>, kAllPlanets.size()> planets;
};

// The planet's nodes covering TT firstTT to lastTT, computed as one run of dates.
EvenGrid<Motion> MakePlanetNodes(Planet planet, double firstTT, double lastTT) {
  auto nodes = EmptyNodes<Motion>(firstTT, lastTT, PlanetStepDays(planet));
  PutMotions(nodes,
             Vsop87HeliocentricStates(planet, nodes.firstJD, nodes.stepDays, nodes.values.size()));
  return nodes;
}

// The works that compute `nodes` for TT firstTT to lastTT: each planet's series and the
// Earth's one run of dates (the longest pieces, first), then ERFA's Earth node by node.
// FinishBodyNodes completes them once they are done.
std::vector<NodeWork> BodyNodeWorks(BodyNodes& nodes, std::span<const Planet> planets,
                                    double firstTT, double lastTT) {
  std::vector<NodeWork> works;
  std::array<bool, kAllPlanets.size()> asked{};
  for (const Planet planet : planets) {
    auto& once = asked[static_cast<std::size_t>(PlanetNumber(planet) - 1)];
    if (std::exchange(once, true)) continue;
    works.push_back({1, [&nodes, planet, firstTT, lastTT](std::size_t) {
                       nodes.planets[static_cast<std::size_t>(PlanetNumber(planet) - 1)] =
                           MakePlanetNodes(planet, firstTT, lastTT);
                     }});
  }
  EarthNodes& earth = nodes.earth;
  works.push_back({1, [&earth](std::size_t) {
                     PutMotions(earth.series, Vsop87EarthHeliocentricStates(
                                                  earth.series.firstJD, earth.series.stepDays,
                                                  earth.series.values.size()));
                   }});
  works.push_back(FillNodes(earth.corrections, ComputeErfaEarth));
  return works;
}

// ERFA's Earth less the series' at the corrections' nodes.
void FinishBodyNodes(BodyNodes& nodes) {
  EarthNodes& earth = nodes.earth;
  for (std::size_t j = 0; j < earth.corrections.values.size(); ++j) {
    const Motion& m = earth.series.values[j * earth.every];
    EarthCorrection& c = earth.corrections.values[j];
    c.helioPos = Sub(c.helioPos, m.pos);
    c.helioVel = Sub(c.helioVel, m.vel);
  }
}

// The Earth's state at a TT instant, and the GCRS-to-CIRS rotation where it is asked for.
struct EarthState {
  Vec3 helioPos, helioVel, baryPos, baryVel;
  double rc2i[3][3];
};

EarthState InterpolateEarthOnly(const EarthNodes& earth, double ttJD) {
  EarthState e{};
  std::tie(e.helioPos, e.helioVel) = InterpolateMotion(earth.series, ttJD);
  const auto [k, u] = LocatePair(earth.corrections, ttJD);
  const EarthCorrection& a = earth.corrections.values[k];
  const EarthCorrection& b = earth.corrections.values[k + 1];
  const double h = earth.corrections.stepDays;
  const auto [dp, dv] = Hermite(a.helioPos, a.helioVel, b.helioPos, b.helioVel, h, u);
  const auto [sunPos, sunVel] = Hermite(a.sunPos, a.sunVel, b.sunPos, b.sunVel, h, u);
  e.helioPos = Add(e.helioPos, dp);
  e.helioVel = Add(e.helioVel, dv);
  e.baryPos = Add(e.helioPos, sunPos);
  e.baryVel = Add(e.helioVel, sunVel);
  return e;
}

EarthState InterpolateEarth(const EarthNodes& earth, const EvenGrid<PoleNode>& poles, double ttJD) {
  EarthState e = InterpolateEarthOnly(earth, ttJD);
  const PoleNode pole = Interpolate(poles, ttJD);
  eraC2ixys(pole[0], pole[1], pole[2], e.rc2i);
  return e;
}

// A planet's heliocentric position (AU), velocity (AU/day) and acceleration by the Sun's
// attraction at a TT instant, from its nodes.
Motion InterpolatePlanet(const EvenGrid<Motion>& nodes, double ttJD) {
  Motion state{};
  std::tie(state.pos, state.vel) = InterpolateMotion(nodes, ttJD);
  const double r = Norm(state.pos);
  state.acc = Scale(state.pos, -kGaussK * kGaussK / (r * r * r));
  return state;
}

// Geocentric apparent direction in the GCRS (a unit vector) and distance (AU) of a body
// whose barycentric position and velocity at the observation instant are given, with
// the barycentric acceleration for the light-time step.
struct GcrsPlace {
  Vec3 direction;
  double distanceAu;
};

GcrsPlace GcrsApparentPlace(const EarthState& earth, const Vec3& bodyPos, const Vec3& bodyVel,
                            const Vec3& bodyAcc) {
  // Light time: the body where it was when the light left it, to second order.
  Vec3 geometric = Sub(bodyPos, earth.baryPos);
  for (int i = 0; i < 2; ++i) {
    const double tau = Norm(geometric) * ERFA_AULT / ERFA_DAYSEC;  // days
    const Vec3 back = Add(Scale(bodyVel, -tau), Scale(bodyAcc, 0.5 * tau * tau));
    geometric = Sub(Add(bodyPos, back), earth.baryPos);
  }
  const double distance = Norm(geometric);
  // Annual aberration by the Earth's barycentric velocity.
  double natural[3] = {geometric[0] / distance, geometric[1] / distance, geometric[2] / distance};
  double v[3];
  for (std::size_t c = 0; c < 3; ++c) v[c] = earth.baryVel[c] * ERFA_AULT / ERFA_DAYSEC;
  const double bm1 = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
  double apparent[3];
  eraAb(natural, v, Norm(earth.helioPos), bm1, apparent);
  return {{apparent[0], apparent[1], apparent[2]}, distance};
}

// The product of a rotation matrix and a vector.
Vec3 Rotate(const double (&r)[3][3], const Vec3& v) {
  Vec3 out{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t c = 0; c < 3; ++c) out[i] += r[i][c] * v[c];
  }
  return out;
}

// The place in the celestial intermediate system (AU): precession, nutation and frame
// bias.
Vec3 ApparentPlace(const EarthState& earth, const Vec3& bodyPos, const Vec3& bodyVel,
                   const Vec3& bodyAcc) {
  const GcrsPlace place = GcrsApparentPlace(earth, bodyPos, bodyVel, bodyAcc);
  return Scale(Rotate(earth.rc2i, place.direction), place.distanceAu);
}

// The rotation from the GCRS to the true ecliptic and equinox of date at one TT instant,
// row by row: frame bias, precession (IAU 2006) and nutation, then the true obliquity.
// The nutation is IAU 2000B's, within a milliarcsecond of the full series near 2000.
using EclipticNode = std::array<double, 9>;

EclipticNode ComputeEclipticNode(double ttJD) {
  double dpsi = 0, deps = 0, epsa = 0;
  eraNut00b(ERFA_DJ00, ttJD - ERFA_DJ00, &dpsi, &deps);
  double rb[3][3], rp[3][3], rbp[3][3], rn[3][3], r[3][3];
  eraPn06(ERFA_DJ00, ttJD - ERFA_DJ00, dpsi, deps, &epsa, rb, rp, rbp, rn, r);
  eraRx(epsa + deps, r);
  EclipticNode node{};
  for (int i = 0; i < 9; ++i) node[static_cast<std::size_t>(i)] = r[i / 3][i % 3];
  return node;
}

// The samples that cover firstUT to lastUT, two steps before it and a few after: the
// first sample's UT, their number, and the TT span of the nodes they are interpolated
// from.
struct SampleSpan {
  double firstUT = 0;
  std::size_t count = 0;
  double firstTT = 0;
  double lastTT = 0;
};

SampleSpan SampleSpanOf(double firstUT, double lastUT) {
  const double firstSample = firstUT - 2 * kSampleStepDays;
  const auto count =
      static_cast<std::size_t>(std::ceil((lastUT - firstSample) / kSampleStepDays)) + 3;
  return {firstSample, count, TTOfUT(firstSample),
          TTOfUT(firstSample + kSampleStepDays * static_cast<double>(count))};
}

// The Moon's places (eraMoon98, geocentric GCRS) every kMoonStepDays from firstSample to
// at least lastUT, on up to `threads` threads.
PlaceGrid ComputeMoonPlaces(const EarthNodes& earth, const EvenGrid<PoleNode>& poles,
                            double firstSample, double lastUT, int threads) {
  PlaceGrid moon{firstSample, kMoonStepDays, {}, kMoonPoints};
  moon.values.resize(static_cast<std::size_t>(std::ceil((lastUT - firstSample) / kMoonStepDays)) +
                     4);
  ForEachIndex(moon.values.size(), threads, [&](std::size_t i) {
    const double tt = TTOfUT(moon.At(i));
    const EarthState e = InterpolateEarth(earth, poles, tt);
    double pv[2][3];
    eraMoon98(ERFA_DJ00, tt - ERFA_DJ00, pv);
    const Vec3 geo = {pv[0][0], pv[0][1], pv[0][2]};
    const Vec3 vel = {pv[1][0], pv[1][1], pv[1][2]};
    // Light takes little more than a second from the Moon: no acceleration term needed.
    moon.values[i] = ApparentPlace(e, Add(e.baryPos, geo), Add(e.baryVel, vel), {});
  });
  return moon;
}

// The Sun's and the planets' places at sample i of `places`, from the nodes.
void PutSample(SkyPlaces& places, std::size_t i, const BodyNodes& nodes) {
  const double tt = TTOfUT(places.sun.At(i));
  const EarthState earth = InterpolateEarth(nodes.earth, places.poles, tt);
  const Vec3 sunPos = Sub(earth.baryPos, earth.helioPos);
  const Vec3 sunVel = Sub(earth.baryVel, earth.helioVel);
  places.sun.values[i] = ApparentPlace(earth, sunPos, sunVel, {});
  for (std::size_t p = 0; p < nodes.planets.size(); ++p) {
    if (!nodes.planets[p]) continue;
    const Motion planet = InterpolatePlanet(*nodes.planets[p], tt);
    places.planets[p]->values[i] =
        ApparentPlace(earth, Add(sunPos, planet.pos), Add(sunVel, planet.vel), planet.acc);
  }
}

}  // namespace

double TTOfUT(double utJD) {
  const double decimalYear = 2000.0 + (utJD - 2451544.5) / 365.2425;
  return utJD + DeltaTSeconds(decimalYear) / ERFA_DAYSEC;
}

SkyPlaces ComputeSkyPlaces(double firstUT, double lastUT, std::span<const Planet> planets,
                           bool withMoon, int threads) {
  const SampleSpan span = SampleSpanOf(firstUT, lastUT);
  BodyNodes nodes{EmptyEarthNodes(span.firstTT, span.lastTT), {}};
  PoleNodes poles = EmptyPoleNodes(span.firstTT, span.lastTT);
  std::vector<NodeWork> works = BodyNodeWorks(nodes, planets, span.firstTT, span.lastTT);
  works.push_back(FillNodes(poles.light, ComputeLightPole));
  works.push_back(FillNodes(poles.corrections, ComputePoleCorrection));
  RunNodeWorks(works, threads);
  FinishBodyNodes(nodes);

  SkyPlaces places;
  places.firstUT = firstUT;
  places.lastUT = lastUT;
  places.poles = CompletePoles(std::move(poles));
  const PlaceGrid empty{span.firstUT, kSampleStepDays, std::vector<Vec3>(span.count)};
  places.sun = empty;
  for (std::size_t p = 0; p < nodes.planets.size(); ++p) {
    if (nodes.planets[p]) places.planets[p] = empty;
  }
  ForEachIndex(span.count, threads, [&](std::size_t i) { PutSample(places, i, nodes); });
  if (withMoon) {
    places.moon = ComputeMoonPlaces(nodes.earth, places.poles, span.firstUT, lastUT, threads);
  }
  return places;
}

Vec3 EclipticPole(const EvenGrid<PoleNode>& poles, double ttJD) {
  const PoleNode pole = Interpolate(poles, ttJD);
  double rc2i[3][3];
  eraC2ixys(pole[0], pole[1], pole[2], rc2i);
  double rm[3][3];
  eraEcm06(ERFA_DJ00, ttJD - ERFA_DJ00, rm);
  Vec3 n{};
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 3; ++c) n[r] += rc2i[r][c] * rm[2][c];
  }
  return n;
}

namespace {

// The apparent place in the ecliptic of date (rows of m) at a TT instant of the Sun, or
// of the planet of `planetNodes` when there are some.
EclipticXyz EclipticSample(const EarthState& earth, const EclipticNode& m,
                           const EvenGrid<Motion>* planetNodes, double ttJD) {
  const Vec3 sunPos = Sub(earth.baryPos, earth.helioPos);
  const Vec3 sunVel = Sub(earth.baryVel, earth.helioVel);
  GcrsPlace place{};
  if (planetNodes != nullptr) {
    const Motion planet = InterpolatePlanet(*planetNodes, ttJD);
    place = GcrsApparentPlace(earth, Add(sunPos, planet.pos), Add(sunVel, planet.vel), planet.acc);
  } else {
    place = GcrsApparentPlace(earth, sunPos, sunVel, {});
  }
  const Vec3& d = place.direction;
  return {(m[0] * d[0] + m[1] * d[1] + m[2] * d[2]) * place.distanceAu,
          (m[3] * d[0] + m[4] * d[1] + m[5] * d[2]) * place.distanceAu,
          (m[6] * d[0] + m[7] * d[1] + m[8] * d[2]) * place.distanceAu};
}

}  // namespace

}  // namespace precise_sky

using precise_sky::LagrangeWeights;

EclipticXyz EclipticTrack::At(double utJD) const {
  const double x = (utJD - firstUT) / stepDays;
  const double maxIndex = static_cast<double>(samples.size()) - 3;
  const double k = std::clamp(std::floor(x), 1.0, maxIndex);
  const auto w = LagrangeWeights(x - k);
  EclipticXyz r;
  for (std::size_t j = 0; j < 4; ++j) {
    const EclipticXyz& v = samples[static_cast<std::size_t>(k) - 1 + j];
    r.x += w[j] * v.x;
    r.y += w[j] * v.y;
    r.z += w[j] * v.z;
  }
  return r;
}

std::vector<EclipticTrack> ComputeEclipticTracks(std::span<const Body> bodies, double firstUT,
                                                 double lastUT, int threads) {
  using namespace precise_sky;
  std::vector<Planet> planets;
  for (const Body body : bodies) {
    if (IsPlanet(body)) {
      planets.push_back(body);
    } else if (body != Body::kSun) {
      throw std::invalid_argument("no ecliptic track of the " + PlanetFileName(body));
    }
  }
  const SampleSpan span = SampleSpanOf(firstUT, lastUT);
  BodyNodes nodes{EmptyEarthNodes(span.firstTT, span.lastTT), {}};
  auto eclipticNodes = EmptyNodes<EclipticNode>(span.firstTT, span.lastTT, kEclipticStepDays);
  std::vector<NodeWork> works = BodyNodeWorks(nodes, planets, span.firstTT, span.lastTT);
  works.push_back(FillNodes(eclipticNodes, ComputeEclipticNode));
  RunNodeWorks(works, threads);
  FinishBodyNodes(nodes);
  std::vector<EclipticTrack> tracks(bodies.size());
  for (EclipticTrack& track : tracks) {
    track = {span.firstUT, kSampleStepDays, std::vector<EclipticXyz>(span.count)};
  }
  ForEachIndex(span.count, threads, [&](std::size_t i) {
    const double tt = TTOfUT(span.firstUT + kSampleStepDays * static_cast<double>(i));
    const EarthState earth = InterpolateEarthOnly(nodes.earth, tt);
    const EclipticNode m = Interpolate(eclipticNodes, tt);
    for (std::size_t b = 0; b < bodies.size(); ++b) {
      const EvenGrid<Motion>* planetNodes = nullptr;
      if (IsPlanet(bodies[b])) {
        const auto& grid = nodes.planets[static_cast<std::size_t>(PlanetNumber(bodies[b]) - 1)];
        planetNodes = &*grid;
      }
      tracks[b].samples[i] = EclipticSample(earth, m, planetNodes, tt);
    }
  });
  return tracks;
}

EclipticTrack ComputeEclipticTrack(Body body, double firstUT, double lastUT) {
  const Body bodies[] = {body};
  return std::move(ComputeEclipticTracks(bodies, firstUT, lastUT, 1).front());
}

namespace {

// Delta T before 1800, in seconds (see DeltaTSeconds).
double DeltaTBefore1800(double y) {
  if (y < 500) {
    const double u = (y - 1820) / 100;
    if (y < -500) return -20 + 32 * u * u;
    const double v = y / 100;
    return 10583.6 - 1014.41 * v + 33.78311 * v * v - 5.952053 * v * v * v -
           0.1798452 * std::pow(v, 4) + 0.022174192 * std::pow(v, 5) +
           0.0090316521 * std::pow(v, 6);
  }
  if (y < 1600) {
    const double u = (y - 1000) / 100;
    return 1574.2 - 556.01 * u + 71.23472 * u * u + 0.319781 * std::pow(u, 3) -
           0.8503463 * std::pow(u, 4) - 0.005050998 * std::pow(u, 5) +
           0.0083572073 * std::pow(u, 6);
  }
  if (y < 1700) {
    const double t = y - 1600;
    return 120 - 0.9808 * t - 0.01532 * t * t + std::pow(t, 3) / 7129;
  }
  const double t = y - 1700;
  return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * std::pow(t, 3) -
         std::pow(t, 4) / 1174000;
}

}  // namespace

double DeltaTSeconds(double y) {
  // Espenak and Meeus, "Five Millennium Canon of Solar Eclipses" (NASA/TP-2006-214141),
  // section 2.6, in seconds.
  if (y < 1800) return DeltaTBefore1800(y);
  if (y < 1860) {
    const double t = y - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * std::pow(t, 3) -
           0.00037436 * std::pow(t, 4) + 0.0000121272 * std::pow(t, 5) -
           0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
           0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) -
           0.000197 * std::pow(t, 4);
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) +
           0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

}  // namespace planetvis
