#include "precise/precise.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "parallel/parallel.h"
#include "table/horizon.h"
#include "table/planets.h"
#include "timescales/calendar.h"
#include "timescales/julian_date.h"
#include "vsop87/vsop87.h"

namespace planetvis {

namespace {

using Vec3 = std::array<double, 3>;

constexpr double kDegToRad = ERFA_DD2R;
// Gaussian gravitational constant: the Sun's GM is its square, AU^3/day^2.
constexpr double kGaussK = 0.01720209895;

// Altitudes of the events: geometric altitude of the body's centre, radians.
constexpr double kSunAltitudeRad = -kSunRiseSetDepressionArcmin / 60.0 * kDegToRad;
constexpr double kPlanetAltitudeRad = -kPlanetRiseSetDepressionArcmin / 60.0 * kDegToRad;
// Moonrise and moonset: the Moon's upper limb at the horizon with the standard refraction,
// its topocentric centre 34' plus its topocentric semidiameter below the horizon.
constexpr double kMoonLimbAltitudeRad = -kMoonLimbDepressionArcmin / 60.0 * kDegToRad;
constexpr double kMoonRadiusAu = 1737.4e3 / ERFA_DAU;  // mean radius

// The Earth and the celestial intermediate pole are where most of a year's cost lies, so
// they are computed a few days apart and interpolated. The Earth every 6 days, by cubic
// Hermite from its positions and velocities: at most 0.8e-6 AU, 0.15" seen from 1 AU (the
// Moon's monthly pull dominates). The pole every 2 days by the light series, by cubic
// Lagrange: its fortnightly nutation (0.2") followed to 0.004", the nodes being closer
// than a quarter of its period. The full series only where the light one is corrected:
// at 6 nodes spanning the year's, 3 steps of about 4 months between the middle ones.
constexpr double kEarthStepDays = 6.0;
constexpr double kPoleStepDays = 2.0;
constexpr int kPoleCorrectionSteps = 3;
// The bodies' apparent places are computed twice a day and interpolated by cubic
// Lagrange at every altitude the search asks for (error below 0.01").
constexpr double kSampleStepDays = 0.5;
// The Moon moves thirteen times as fast: its places every 8 hours (error below 0.2", half
// a second of a moonrise).
constexpr double kMoonStepDays = 1.0 / 3;
// The Moon's phases are looked for day by day: it gains 11 to 15 degrees a day on the
// Sun, so that no two phases fall in one step.
constexpr double kPhaseStepDays = 1;
// The altitude is looked at every 2 hours of the day. Between two looks it changes
// monotonically unless it passes an extreme; extremes (about 12 hours apart) are looked
// for apart, so that a rising and a setting inside one step are not missed.
constexpr int kStepsPerDay = 12;
// An extreme of the sampled sine of the altitude lies within this of the true one: the
// look nearest a culmination is at most an hour (15 degrees of hour angle) from it, which
// moves the sine by at most 1 - cos 15 degrees = 0.034.
constexpr double kExtremeMargin = 0.05;
// Events are refined to a hundredth of a second, days.
constexpr double kRootToleranceDays = 0.01 / ERFA_DAYSEC;
// Extremes are located to about a second, days.
constexpr int kGoldenSteps = 26;

Vec3 Add(const Vec3& a, const Vec3& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec3 Sub(const Vec3& a, const Vec3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec3 Scale(const Vec3& a, double k) {
  return {a[0] * k, a[1] * k, a[2] * k};
}
double Dot(const Vec3& a, const Vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Norm(const Vec3& a) {
  return std::sqrt(Dot(a, a));
}

// Weights of cubic Lagrange interpolation at fraction u (0..1) between the 2nd and 3rd
// of four equally spaced points.
std::array<double, 4> LagrangeWeights(double u) {
  return {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2, -(u + 1) * u * (u - 2) / 2,
          (u + 1) * u * (u - 1) / 6};
}

// Values of kind T on an even grid of Julian dates, interpolated by cubic Lagrange.
template <typename T>
struct EvenGrid {
  double firstJD = 0;
  double stepDays = 1;
  std::vector<T> values;

  double At(std::size_t i) const { return firstJD + stepDays * static_cast<double>(i); }

  // Index of the grid point below jd and the fraction above it, kept so that the four
  // points from index - 1 to index + 2 exist.
  std::pair<std::size_t, double> Locate(double jd) const {
    const double x = (jd - firstJD) / stepDays;
    const double maxIndex = static_cast<double>(values.size()) - 3;
    const double k = std::clamp(std::floor(x), 1.0, maxIndex);
    return {static_cast<std::size_t>(k), x - k};
  }
};

// Geocentric apparent place of a body in the celestial intermediate system: direction
// corrected for light time and aberration, times the distance, AU.
using PlaceGrid = EvenGrid<Vec3>;

// Cubic Lagrange interpolation of a grid of N components at jd, each component alone.
template <std::size_t N>
std::array<double, N> Interpolate(const EvenGrid<std::array<double, N>>& grid, double jd) {
  const auto [k, u] = grid.Locate(jd);
  const auto w = LagrangeWeights(u);
  std::array<double, N> r{};
  for (std::size_t j = 0; j < 4; ++j) {
    const std::array<double, N>& v = grid.values[k - 1 + j];
    for (std::size_t c = 0; c < N; ++c) r[c] += w[j] * v[c];
  }
  return r;
}

// The Earth's heliocentric and barycentric position and velocity at one TT instant, AU
// and AU/day.
struct EarthNode {
  Vec3 helioPos, helioVel, baryPos, baryVel;
};

EarthNode ComputeEarthNode(double ttJD) {
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(ERFA_DJ00, ttJD - ERFA_DJ00, pvh, pvb);
  EarthNode node{};
  for (int c = 0; c < 3; ++c) {
    node.helioPos[c] = pvh[0][c];
    node.helioVel[c] = pvh[1][c];
    node.baryPos[c] = pvb[0][c];
    node.baryVel[c] = pvb[1][c];
  }
  return node;
}

// The celestial intermediate pole X, Y and the CIO locator s at one TT instant, radians.
using PoleNode = std::array<double, 3>;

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

// The light pole at a node completed by the corrections interpolated there.
void CompletePole(PoleNode& pole, const PoleNode& correction) {
  pole[0] += correction[0];
  pole[1] += correction[1];
  pole[2] = correction[2] - pole[0] * pole[1] / 2;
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
  for (int c = 0; c < 3; ++c) {
    p[c] = h00 * p0[c] + h10 * h * v0[c] + h01 * p1[c] + h11 * h * v1[c];
    v[c] = (d00 * p0[c] + d01 * p1[c]) / h + d10 * v0[c] + d11 * v1[c];
  }
  return {p, v};
}

// The Earth's state and the GCRS-to-CIRS rotation at a TT instant, from the nodes.
struct EarthState {
  Vec3 helioPos, helioVel, baryPos, baryVel;
  double rc2i[3][3];
};

// The Earth's state alone, without the rotation.
EarthState InterpolateEarthOnly(const EvenGrid<EarthNode>& earth, double ttJD) {
  const auto [k, u] = earth.Locate(ttJD);
  const EarthNode& a = earth.values[k];
  const EarthNode& b = earth.values[k + 1];
  EarthState e{};
  std::tie(e.helioPos, e.helioVel) =
      Hermite(a.helioPos, a.helioVel, b.helioPos, b.helioVel, earth.stepDays, u);
  std::tie(e.baryPos, e.baryVel) =
      Hermite(a.baryPos, a.baryVel, b.baryPos, b.baryVel, earth.stepDays, u);
  return e;
}

EarthState InterpolateEarth(const EvenGrid<EarthNode>& earth, const EvenGrid<PoleNode>& poles,
                            double ttJD) {
  EarthState e = InterpolateEarthOnly(earth, ttJD);
  const PoleNode pole = Interpolate(poles, ttJD);
  eraC2ixys(pole[0], pole[1], pole[2], e.rc2i);
  return e;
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
  for (int c = 0; c < 3; ++c) v[c] = earth.baryVel[c] * ERFA_AULT / ERFA_DAYSEC;
  const double bm1 = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
  double apparent[3];
  eraAb(natural, v, Norm(earth.helioPos), bm1, apparent);
  return {{apparent[0], apparent[1], apparent[2]}, distance};
}

// The product of a rotation matrix and a vector.
Vec3 Rotate(const double (&r)[3][3], const Vec3& v) {
  Vec3 out{};
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 3; ++c) out[i] += r[i][c] * v[c];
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

// A planet's heliocentric position (AU) and velocity (AU/day) in the GCRS axes at one TT
// instant.
struct PlanetNode {
  Vec3 pos, vel;
};

// The planets' series are evaluated a few days apart and interpolated by cubic Hermite
// from their positions and velocities, as the Earth's are: Mercury every half day, Venus
// every day, Mars every 2 days, the outer planets every 8; everywhere within 0.003" of the
// series seen from the Earth.
double PlanetStepDays(int planetNumber) {
  constexpr std::array<double, 7> kSteps = {0.5, 1, 2, 8, 8, 8, 8};
  return kSteps[static_cast<std::size_t>(planetNumber - 1)];
}

// The heliocentric states of `planetNumber` (1 Mercury .. 7 Neptune) covering TT firstTT to
// lastTT with room for interpolation: the VSOP87 series in the ecliptic and equinox of J2000,
// turned into the GCRS (the IAU 2006 obliquity of J2000 and the frame bias).
EvenGrid<PlanetNode> MakePlanetNodes(int planetNumber, double firstTT, double lastTT) {
  EvenGrid<PlanetNode> nodes;
  nodes.stepDays = PlanetStepDays(planetNumber);
  nodes.firstJD = firstTT - 2 * nodes.stepDays;
  const auto count =
      static_cast<std::size_t>(std::ceil((lastTT - nodes.firstJD) / nodes.stepDays)) + 3;
  double toEcliptic[3][3];
  eraEcm06(ERFA_DJ00, 0, toEcliptic);
  nodes.values.reserve(count);
  for (const Vsop87State& s :
       Vsop87HeliocentricStates(planetNumber, nodes.firstJD, nodes.stepDays, count)) {
    double pos[3] = {s.positionAu[0], s.positionAu[1], s.positionAu[2]};
    double vel[3] = {s.velocityAuPerDay[0], s.velocityAuPerDay[1], s.velocityAuPerDay[2]};
    eraTrxp(toEcliptic, pos, pos);
    eraTrxp(toEcliptic, vel, vel);
    nodes.values.push_back({{pos[0], pos[1], pos[2]}, {vel[0], vel[1], vel[2]}});
  }
  return nodes;
}

// A planet's heliocentric position (AU), velocity (AU/day) and acceleration by the Sun's
// attraction at a TT instant, from its nodes.
struct PlanetState {
  Vec3 pos, vel, acc;
};

PlanetState InterpolatePlanet(const EvenGrid<PlanetNode>& nodes, double ttJD) {
  const auto [k, u] = nodes.Locate(ttJD);
  const PlanetNode& a = nodes.values[k];
  const PlanetNode& b = nodes.values[k + 1];
  PlanetState state{};
  std::tie(state.pos, state.vel) = Hermite(a.pos, a.vel, b.pos, b.vel, nodes.stepDays, u);
  // Gaussian constant squared: the Sun's GM.
  const double r = Norm(state.pos);
  state.acc = Scale(state.pos, -kGaussK * kGaussK / (r * r * r));
  return state;
}

// TT of a UT Julian date (UT1 taken as UTC).
double TTOfUT(double utJD) {
  const double decimalYear = 2000.0 + (utJD - 2451544.5) / 365.2425;
  return utJD + DeltaTSeconds(decimalYear) / ERFA_DAYSEC;
}

// The rotation from the GCRS to the true ecliptic and equinox of date at one TT instant,
// row by row: frame bias, precession (IAU 2006) and nutation, then the true obliquity.
// The nutation is IAU 2000B's, within a milliarcsecond of the full series. Computed every
// 2 days and interpolated: the fortnightly nutation terms are followed to a few
// thousandths of an arcsecond, so that the slow turn of an outer planet at its
// stationary point is timed by the planet and not by the nodes.
constexpr double kEclipticStepDays = 2.0;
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

struct Places {
  PlaceGrid sun;
  std::optional<PlaceGrid> planet;
  std::optional<PlaceGrid> moon;
  EvenGrid<PoleNode> poles;  // for the ecliptic of date
};

// The Moon's places (eraMoon98, geocentric GCRS) on a grid of UT instants every
// kMoonStepDays from firstSample to at least lastUT.
PlaceGrid ComputeMoonPlaces(const EvenGrid<EarthNode>& earthNodes,
                            const EvenGrid<PoleNode>& poleNodes, double firstSample,
                            double lastUT) {
  PlaceGrid moon{firstSample, kMoonStepDays, {}};
  const auto samples =
      static_cast<std::size_t>(std::ceil((lastUT - firstSample) / kMoonStepDays)) + 3;
  moon.values.reserve(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const double tt = TTOfUT(moon.At(i));
    const EarthState earth = InterpolateEarth(earthNodes, poleNodes, tt);
    double pv[2][3];
    eraMoon98(ERFA_DJ00, tt - ERFA_DJ00, pv);
    const Vec3 geo = {pv[0][0], pv[0][1], pv[0][2]};
    const Vec3 vel = {pv[1][0], pv[1][1], pv[1][2]};
    // Light takes little more than a second from the Moon: no acceleration term needed.
    moon.values.push_back(
        ApparentPlace(earth, Add(earth.baryPos, geo), Add(earth.baryVel, vel), {}));
  }
  return moon;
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

// The Sun's and the planet's places on a grid of UT instants from firstUT to lastUT, and
// the Moon's when `withMoon`; their nodes computed on up to `threads` threads.
Places ComputePlaces(double firstUT, double lastUT, std::optional<Planet> planet, bool withMoon,
                     int threads) {
  const bool hasPlanet = planet.has_value();
  const SampleSpan span = SampleSpanOf(firstUT, lastUT);
  auto earthNodes = EmptyNodes<EarthNode>(span.firstTT, span.lastTT, kEarthStepDays);
  auto poleNodes = EmptyNodes<PoleNode>(span.firstTT, span.lastTT, kPoleStepDays);
  auto corrections = SpanningNodes<PoleNode>(poleNodes, kPoleCorrectionSteps);
  std::optional<EvenGrid<PlanetNode>> planetNodes;
  // The planet's series is one run of dates (each date's terms from the last), and the
  // longest piece: it goes first.
  const NodeWork works[] = {{hasPlanet ? 1U : 0U,
                             [&](std::size_t) {
                               planetNodes = MakePlanetNodes(PlanetNumber(*planet), span.firstTT,
                                                             span.lastTT);
                             }},
                            FillNodes(earthNodes, ComputeEarthNode),
                            FillNodes(poleNodes, ComputeLightPole),
                            FillNodes(corrections, ComputePoleCorrection)};
  RunNodeWorks(works, threads);
  for (std::size_t i = 0; i < poleNodes.values.size(); ++i) {
    CompletePole(poleNodes.values[i], Interpolate(corrections, poleNodes.At(i)));
  }

  Places places;
  places.sun = {span.firstUT, kSampleStepDays, {}};
  places.sun.values.reserve(span.count);
  if (hasPlanet) places.planet = PlaceGrid{span.firstUT, kSampleStepDays, {}};
  for (std::size_t i = 0; i < span.count; ++i) {
    const double tt = TTOfUT(places.sun.At(i));
    const EarthState earth = InterpolateEarth(earthNodes, poleNodes, tt);
    const Vec3 sunPos = Sub(earth.baryPos, earth.helioPos);
    const Vec3 sunVel = Sub(earth.baryVel, earth.helioVel);
    places.sun.values.push_back(ApparentPlace(earth, sunPos, sunVel, {}));
    if (hasPlanet) {
      const PlanetState state = InterpolatePlanet(*planetNodes, tt);
      places.planet->values.push_back(
          ApparentPlace(earth, Add(sunPos, state.pos), Add(sunVel, state.vel), state.acc));
    }
  }
  if (withMoon) places.moon = ComputeMoonPlaces(earthNodes, poleNodes, span.firstUT, lastUT);
  places.poles = poleNodes;
  return places;
}

// The observer on the WGS84 ellipsoid at sea level: terrestrial position (AU), the
// local vertical and the direction of the east point (unit vectors).
struct Observer {
  Vec3 positionAu;
  Vec3 up;
  Vec3 east;
};

Observer MakeObserver(double latitudeDeg, double longitudeDeg) {
  const double phi = latitudeDeg * kDegToRad;
  const double lambda = longitudeDeg * kDegToRad;
  double xyz[3];
  eraGd2gc(ERFA_WGS84, lambda, phi, 0.0, xyz);
  return {{xyz[0] / ERFA_DAU, xyz[1] / ERFA_DAU, xyz[2] / ERFA_DAU},
          {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)},
          {-std::sin(lambda), std::cos(lambda), 0.0}};
}

// A body's place seen from the observer at a UT instant, terrestrial axes, AU. The Earth
// rotation angle turns the intermediate system into the terrestrial one (polar motion and
// diurnal aberration, both below 0.5", left out).
Vec3 Topocentric(const PlaceGrid& grid, const Observer& observer, double utJD) {
  const Vec3 p = Interpolate(grid, utJD);
  const double era = eraEra00(ERFA_DJ00, utJD - ERFA_DJ00);
  const double c = std::cos(era);
  const double s = std::sin(era);
  const Vec3 terrestrial = {c * p[0] + s * p[1], -s * p[0] + c * p[1], p[2]};
  return Sub(terrestrial, observer.positionAu);
}

// Sine of the geometric altitude of a body's centre for the observer at a UT instant.
double SineAltitude(const PlaceGrid& grid, const Observer& observer, double utJD) {
  const Vec3 topocentric = Topocentric(grid, observer, utJD);
  return Dot(topocentric, observer.up) / Norm(topocentric);
}

// Sine of the geometric altitude of the Moon's upper limb: its centre's altitude raised
// by its topocentric semidiameter.
double MoonLimbSine(const PlaceGrid& moon, const Observer& observer, double utJD) {
  const Vec3 topocentric = Topocentric(moon, observer, utJD);
  const double distance = Norm(topocentric);
  const double altitude = std::asin(Dot(topocentric, observer.up) / distance);
  return std::sin(altitude + std::asin(kMoonRadiusAu / distance));
}

// cos(declination) sin(hour angle) of a body for the observer at a UT instant: it passes
// zero upward at the upper meridian transit, downward at the lower.
double WestwardSine(const PlaceGrid& grid, const Observer& observer, double utJD) {
  const Vec3 topocentric = Topocentric(grid, observer, utJD);
  return -Dot(topocentric, observer.east) / Norm(topocentric);
}

// One look at the altitude: days after the day's 00:00 and the sine.
struct Knot {
  double t;
  double sine;
};

// The event of a threshold crossing between two knots with values on either side of
// `target`: modified regula falsi (Illinois) to kRootToleranceDays.
template <typename F>
double RefineCrossing(const F& sine, Knot lo, Knot hi, double target) {
  double flo = lo.sine - target;
  double fhi = hi.sine - target;
  double a = lo.t;
  double b = hi.t;
  double t = a;
  int side = 0;
  for (int i = 0; i < 60 && b - a > kRootToleranceDays; ++i) {
    const double next = b - fhi * (b - a) / (fhi - flo);
    const double moved = std::abs(next - t);
    t = next;
    const double f = sine(t) - target;
    if ((f < 0) == (flo < 0)) {
      a = t;
      flo = f;
      if (side == -1) fhi /= 2;
      side = -1;
    } else {
      b = t;
      fhi = f;
      if (side == 1) flo /= 2;
      side = 1;
    }
    if (moved < kRootToleranceDays && i > 0) break;
  }
  return t;
}

// The extreme of the altitude between two instants: golden-section search for the
// maximum (`highest`) or the minimum.
template <typename F>
Knot LocateExtreme(const F& sine, double a, double b, bool highest) {
  constexpr double kInvPhi = 0.6180339887498949;
  const double sign = highest ? 1.0 : -1.0;
  double c = b - kInvPhi * (b - a);
  double d = a + kInvPhi * (b - a);
  double fc = sign * sine(c);
  double fd = sign * sine(d);
  for (int i = 0; i < kGoldenSteps; ++i) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - kInvPhi * (b - a);
      fc = sign * sine(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + kInvPhi * (b - a);
      fd = sign * sine(d);
    }
  }
  return fc > fd ? Knot{c, sign * fc} : Knot{d, sign * fd};
}

// One day of the year's rows: the program's own calendar (Julian up to 1582), so that
// both methods name the same days. Each row's 0h UT comes from the program's own Julian
// dates; from 15 October 1582 on they agree with ERFA's eraCal2jd, which counts Gregorian
// throughout. A named zone's day is that of its clocks, from 00:00 to 24:00 as they show
// them.
struct ZoneDay {
  std::int16_t month, day;
  double zoneHours;     // the offset at the day's 00:00
  double startUT;       // 00:00 on the day's clock, UT Julian date
  double lengthDays;    // to the next day's 00:00: 1, or 23 or 25 hours on a change day
  const WallDay* wall;  // a named zone's clock, or none for a fixed zone
};

std::vector<ZoneDay> ZoneDaysOf(const YearRequest& request) {
  std::vector<ZoneDay> zoneDays;
  zoneDays.reserve(366);
  for (const auto [m, d] : DaysOfYear(request.year)) {
    const WallDay* wall = request.WallDayOf(zoneDays.size());
    const double zone = request.ZoneHoursOnDay(zoneDays.size());
    const double midnightUT = std::floor(CalendarToJD(d, m, request.year)) + 0.5;
    const double start = wall != nullptr ? wall->startJD : midnightUT - zone / 24.0;
    const double length = wall != nullptr ? wall->endJD - wall->startJD : 1.0;
    zoneDays.push_back({m, d, zone, start, length, wall});
  }
  return zoneDays;
}

// The clock time of the instant `t` days after the start of day `z`, hours after its
// 00:00, and the offset in force then where it is not the day's.
struct ClockTime {
  double hours;
  std::optional<double> changedZoneHours;
};

ClockTime ClockTimeOf(double t, const ZoneDay& z) {
  ClockTime clock{t * 24.0, std::nullopt};
  if (z.wall != nullptr && !z.wall->changes.empty()) {
    const double offset = z.wall->ZoneHoursAt(z.startUT + t);
    clock.hours += offset - z.zoneHours;
    if (offset != z.zoneHours) clock.changedZoneHours = offset;
  }
  return clock;
}

// Days after the start of day `z` of an event the day's search found.
double DaysAfterStart(const DayEvent& event, const ZoneDay& z) {
  return (*event.zoneHours - (event.changedZoneHours.value_or(z.zoneHours) - z.zoneHours)) / 24;
}

// The first rising and setting through one altitude in one day, or the state the body
// kept when one of them is missing.
struct DayCrossings {
  DayEvent rising;
  DayEvent setting;
};

DayCrossings CrossingsOfDay(const auto& sine, const std::vector<Knot>& knots, double target,
                            const ZoneDay& z) {
  std::optional<double> rising;
  std::optional<double> setting;
  // Time spent above the altitude, days, to name the state of a day without an event.
  double aboveDays = 0;
  double since = knots.front().t;
  bool above = knots.front().sine >= target;
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    const Knot& lo = knots[i];
    const Knot& hi = knots[i + 1];
    const bool loAbove = lo.sine >= target;
    const bool hiAbove = hi.sine >= target;
    if (loAbove == hiAbove) continue;
    const double t = RefineCrossing(sine, lo, hi, target);
    // Where the clocks go back across midnight, a crossing the clocks date to the day
    // before or after belongs to that day's row.
    const bool own = z.wall == nullptr || z.wall->elsewhere.empty() || z.wall->Holds(z.startUT + t);
    if (hiAbove && !rising && own) rising = t;
    if (!hiAbove && !setting && own) setting = t;
    if (above) aboveDays += t - since;
    since = t;
    above = hiAbove;
  }
  if (above) aboveDays += knots.back().t - since;
  // A day with only the other crossing, or none, is named after the state the body kept
  // for the longer part of the day; without any crossing that is the state all day.
  const AllDay state = aboveDays > 0.5 * z.lengthDays ? AllDay::kAbove : AllDay::kBelow;
  auto toEvent = [state, &z](std::optional<double> t) {
    DayEvent e;
    if (t) {
      const ClockTime clock = ClockTimeOf(*t, z);
      e.zoneHours = std::clamp(clock.hours, 0.0, 24.0);
      e.changedZoneHours = clock.changedZoneHours;
    }
    e.allDay = state;
    return e;
  };
  return {toEvent(rising), toEvent(setting)};
}

// Looks at the altitude every step (about 2 hours) over a day of `lengthDays` (days after
// its 00:00), with one more on either side, and the extremes that come near any of the
// targets.
template <typename F>
std::vector<Knot> LookAtDay(const F& sine, double lengthDays,
                            std::initializer_list<double> targets) {
  const int steps = std::max(1, static_cast<int>(std::ceil(lengthDays * kStepsPerDay - 1e-9)));
  std::vector<Knot> looks;
  looks.reserve(static_cast<std::size_t>(steps) + 3);
  for (int j = -1; j <= steps + 1; ++j) {
    const double t = lengthDays * static_cast<double>(j) / steps;
    looks.push_back({t, sine(t)});
  }
  std::vector<Knot> knots;
  knots.reserve(looks.size() + 1);
  for (std::size_t i = 1; i + 1 < looks.size(); ++i) {
    const Knot& prev = looks[i - 1];
    const Knot& here = looks[i];
    const Knot& next = looks[i + 1];
    // Extreme at or next to this look: a pair of crossings could hide beside it.
    if ((here.sine - prev.sine) * (next.sine - here.sine) <= 0) {
      const bool near = std::any_of(targets.begin(), targets.end(), [&](double target) {
        return std::abs(here.sine - target) < kExtremeMargin;
      });
      if (near) {
        const Knot extreme = LocateExtreme(sine, prev.t, next.t, here.sine >= prev.sine);
        if (extreme.t > 0 && extreme.t < lengthDays) knots.push_back(extreme);
      }
    }
    knots.push_back(here);
  }
  std::sort(knots.begin(), knots.end(), [](const Knot& a, const Knot& b) { return a.t < b.t; });
  return knots;
}

// The sines of the altitudes the day's events are found at.
struct Targets {
  double sun = std::sin(kSunAltitudeRad);
  double twilight = 0;
  double planet = std::sin(kPlanetAltitudeRad);
  std::optional<double> minAltitude;  // the planet's, when asked
  double moonLimb = std::sin(kMoonLimbAltitudeRad);
};

// The illuminated fraction of the Moon's disc at a UT instant, from the phase angle at
// the Moon between the Sun and the Earth: 0 at new Moon, 1 at full.
double IlluminatedFraction(const Places& places, double utJD) {
  const Vec3 sun = Interpolate(places.sun, utJD);
  const Vec3 moon = Interpolate(*places.moon, utJD);
  const Vec3 toSun = Sub(sun, moon);
  const double cosPhase = -Dot(moon, toSun) / (Norm(moon) * Norm(toSun));
  return (1 + cosPhase) / 2;
}

// The planet's and the Moon's events beyond the six of one zone day.
void AddObservingEvents(DayRow& row, const ZoneDay& z, const Places& places,
                        const Observer& observer, const Targets& targets, bool transit) {
  if (places.planet) {
    const PlaceGrid& grid = *places.planet;
    auto planet = [&](double t) { return SineAltitude(grid, observer, z.startUT + t); };
    if (targets.minAltitude) {
      const DayCrossings high = CrossingsOfDay(
          planet, LookAtDay(planet, z.lengthDays, {*targets.minAltitude}), *targets.minAltitude, z);
      row.observing.planetAbove = high.rising;
      row.observing.planetBelow = high.setting;
    }
    if (transit) {
      auto west = [&](double t) { return WestwardSine(grid, observer, z.startUT + t); };
      const DayEvent at = CrossingsOfDay(west, LookAtDay(west, z.lengthDays, {0.0}), 0.0, z).rising;
      row.observing.planetTransit = at;
      if (at.Happens()) {
        row.observing.transitAltitudeDeg = std::asin(planet(DaysAfterStart(at, z))) / kDegToRad;
      }
    }
  }
  if (places.moon) {
    const PlaceGrid& grid = *places.moon;
    auto moon = [&](double t) { return MoonLimbSine(grid, observer, z.startUT + t); };
    const DayCrossings events = CrossingsOfDay(
        moon, LookAtDay(moon, z.lengthDays, {targets.moonLimb}), targets.moonLimb, z);
    row.observing.moonrise = events.rising;
    row.observing.moonset = events.setting;
    row.observing.moonIlluminated = IlluminatedFraction(places, z.startUT);
  }
}

DayRow ComputeDay(const ZoneDay& z, const Places& places, const Observer& observer,
                  const Targets& targets, bool transit) {
  DayRow row;
  row.month = z.month;
  row.day = z.day;
  row.zoneHours = z.zoneHours;
  if (z.wall != nullptr && !z.wall->changes.empty()) row.endZoneHours = z.wall->EndZoneHours();
  // A day the clocks skip has no events, and the state of the night.
  if (z.lengthDays <= 0) return row;
  // Times inside the search are days after the day's 00:00.
  auto sun = [&](double t) { return SineAltitude(places.sun, observer, z.startUT + t); };
  const std::vector<Knot> sunKnots = LookAtDay(sun, z.lengthDays, {targets.sun, targets.twilight});
  const DayCrossings sunEvents = CrossingsOfDay(sun, sunKnots, targets.sun, z);
  const DayCrossings twilight = CrossingsOfDay(sun, sunKnots, targets.twilight, z);
  row[Curve::kSunrise] = sunEvents.rising;
  row[Curve::kSunset] = sunEvents.setting;
  row[Curve::kTwilightBegin] = twilight.rising;
  row[Curve::kTwilightEnd] = twilight.setting;
  if (places.planet) {
    auto planet = [&](double t) { return SineAltitude(*places.planet, observer, z.startUT + t); };
    const DayCrossings planetEvents = CrossingsOfDay(
        planet, LookAtDay(planet, z.lengthDays, {targets.planet}), targets.planet, z);
    row[Curve::kPlanetRise] = planetEvents.rising;
    row[Curve::kPlanetSet] = planetEvents.setting;
  }
  AddObservingEvents(row, z, places, observer, targets, transit);
  return row;
}

// The ecliptic of date's north pole in the intermediate system at a TT instant.
Vec3 EclipticPole(const EvenGrid<PoleNode>& poles, double ttJD) {
  const PoleNode pole = Interpolate(poles, ttJD);
  double rc2i[3][3];
  eraC2ixys(pole[0], pole[1], pole[2], rc2i);
  double rm[3][3];
  eraEcm06(ERFA_DJ00, ttJD - ERFA_DJ00, rm);
  Vec3 n{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) n[r] += rc2i[r][c] * rm[2][c];
  }
  return n;
}

// The planet's angle from the Sun and its magnitude at a UT instant, from the places in
// the intermediate system turned into the ecliptic of date: its pole from the places'
// poles, the equinox where it crosses the equator.
DaySky SkyAt(const Places& places, Planet planet, double utJD) {
  const double tt = TTOfUT(utJD);
  const Vec3 pole = EclipticPole(places.poles, tt);
  const Vec3 x = Scale(Vec3{-pole[1], pole[0], 0.0}, 1.0 / std::hypot(pole[0], pole[1]));
  const Vec3 y = {pole[1] * x[2] - pole[2] * x[1], pole[2] * x[0] - pole[0] * x[2],
                  pole[0] * x[1] - pole[1] * x[0]};
  auto ecliptic = [&](const Vec3& v) { return EclipticXyz{Dot(v, x), Dot(v, y), Dot(v, pole)}; };
  const PlanetBrightness b =
      BrightnessOf(PlanetNumber(planet), ecliptic(Interpolate(places.sun, utJD)),
                   ecliptic(Interpolate(*places.planet, utJD)), (tt - ERFA_DJ00) / ERFA_DJC);
  return {b.elongationDeg, b.magnitude};
}

// The Moon's geocentric apparent ecliptic longitude less the Sun's at a UT instant,
// radians, -pi to pi.
double LongitudeFromSun(const Places& places, double utJD) {
  const Vec3 sun = Interpolate(places.sun, utJD);
  const Vec3 moon = Interpolate(*places.moon, utJD);
  const Vec3 n = EclipticPole(places.poles, TTOfUT(utJD));
  const Vec3 cross = {sun[1] * moon[2] - sun[2] * moon[1], sun[2] * moon[0] - sun[0] * moon[2],
                      sun[0] * moon[1] - sun[1] * moon[0]};
  return std::atan2(Dot(n, cross), Dot(sun, moon) - Dot(sun, n) * Dot(moon, n));
}

// An angle brought to -pi to pi.
double WrapAngle(double radians) {
  return std::remainder(radians, 2 * ERFA_DPI);
}

// The zone day whose clocks show `instant`: the last one begun, or the one before it where
// the two share a stretch the clocks go back over; none outside the year.
std::optional<std::size_t> ZoneDayOf(const std::vector<ZoneDay>& zoneDays, double instant) {
  const auto after = std::upper_bound(zoneDays.begin(), zoneDays.end(), instant,
                                      [](double jd, const ZoneDay& z) { return jd < z.startUT; });
  const auto begun = static_cast<std::size_t>(after - zoneDays.begin());
  for (std::size_t k = begun; k > 0 && begun - k < 2; --k) {
    const ZoneDay& z = zoneDays[k - 1];
    if (z.wall != nullptr ? z.wall->Holds(instant) : instant < z.startUT + z.lengthDays) {
      return k - 1;
    }
  }
  return std::nullopt;
}

// The phases from firstUT to lastUT, each on the zone day it falls in.
std::vector<MoonPhase> FindMoonPhases(const Places& places, const std::vector<ZoneDay>& zoneDays,
                                      double firstUT, double lastUT) {
  std::vector<MoonPhase> phases;
  double before = LongitudeFromSun(places, firstUT);
  for (double t = firstUT; t < lastUT; t += kPhaseStepDays) {
    const double after = LongitudeFromSun(places, t + kPhaseStepDays);
    for (int k = 0; k < 4; ++k) {
      const double target = k * ERFA_DPI / 2;
      const Knot lo{0, WrapAngle(before - target)};
      const Knot hi{kPhaseStepDays, WrapAngle(after - target)};
      if (!(lo.sine < 0 && hi.sine >= 0 && hi.sine - lo.sine < ERFA_DPI)) continue;
      auto offset = [&](double dt) { return WrapAngle(LongitudeFromSun(places, t + dt) - target); };
      const double instant = t + RefineCrossing(offset, lo, hi, 0.0);
      const std::optional<std::size_t> day = ZoneDayOf(zoneDays, instant);
      if (!day) continue;
      const ClockTime clock = ClockTimeOf(instant - zoneDays[*day].startUT, zoneDays[*day]);
      phases.push_back({static_cast<MoonPhaseKind>(k), *day, std::min(clock.hours, 24.0),
                        clock.changedZoneHours, instant});
    }
    before = after;
  }
  return phases;
}

}  // namespace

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

std::vector<EclipticTrack> ComputeEclipticTracks(std::span<const int> bodies, double firstUT,
                                                 double lastUT, int threads) {
  const SampleSpan span = SampleSpanOf(firstUT, lastUT);
  auto earthNodes = EmptyNodes<EarthNode>(span.firstTT, span.lastTT, kEarthStepDays);
  auto eclipticNodes = EmptyNodes<EclipticNode>(span.firstTT, span.lastTT, kEclipticStepDays);
  std::vector<std::optional<EvenGrid<PlanetNode>>> planetNodes(bodies.size());
  // Each planet's series one piece, first; then the Earth's and the ecliptic's nodes.
  std::vector<NodeWork> works;
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    if (!PlanetOfNumber(bodies[b])) continue;
    works.push_back({1, [&, b](std::size_t) {
                       planetNodes[b] = MakePlanetNodes(bodies[b], span.firstTT, span.lastTT);
                     }});
  }
  works.push_back(FillNodes(earthNodes, ComputeEarthNode));
  works.push_back(FillNodes(eclipticNodes, ComputeEclipticNode));
  RunNodeWorks(works, threads);
  std::vector<EclipticTrack> tracks(bodies.size());
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    tracks[b].firstUT = span.firstUT;
    tracks[b].stepDays = kSampleStepDays;
    tracks[b].samples.reserve(span.count);
  }
  for (std::size_t i = 0; i < span.count; ++i) {
    const double tt = TTOfUT(span.firstUT + kSampleStepDays * static_cast<double>(i));
    const EarthState earth = InterpolateEarthOnly(earthNodes, tt);
    const Vec3 sunPos = Sub(earth.baryPos, earth.helioPos);
    const Vec3 sunVel = Sub(earth.baryVel, earth.helioVel);
    const EclipticNode m = Interpolate(eclipticNodes, tt);
    for (std::size_t b = 0; b < bodies.size(); ++b) {
      GcrsPlace place{};
      if (planetNodes[b]) {
        const PlanetState planet = InterpolatePlanet(*planetNodes[b], tt);
        place =
            GcrsApparentPlace(earth, Add(sunPos, planet.pos), Add(sunVel, planet.vel), planet.acc);
      } else {
        place = GcrsApparentPlace(earth, sunPos, sunVel, {});
      }
      const Vec3& d = place.direction;
      tracks[b].samples.push_back({(m[0] * d[0] + m[1] * d[1] + m[2] * d[2]) * place.distanceAu,
                                   (m[3] * d[0] + m[4] * d[1] + m[5] * d[2]) * place.distanceAu,
                                   (m[6] * d[0] + m[7] * d[1] + m[8] * d[2]) * place.distanceAu});
    }
  }
  return tracks;
}

EclipticTrack ComputeEclipticTrack(int body, double firstUT, double lastUT) {
  const int bodies[] = {body};
  return std::move(ComputeEclipticTracks(bodies, firstUT, lastUT, 1).front());
}

std::string PreciseYearRefusal() {
  return "precise times need a year from " + std::to_string(kPreciseFirstYear) + " to " +
         std::to_string(kPreciseLastYear);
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

YearTable ComputePreciseYear(const YearRequest& request, int threads) {
  if (!PreciseYearSupported(request.year)) throw std::invalid_argument(PreciseYearRefusal());
  const ObservingRequest& observing = request.observing;
  if (observing.minAltitudeDeg &&
      !(*observing.minAltitudeDeg >= 0 && *observing.minAltitudeDeg <= kMaxMinAltitudeDeg)) {
    throw std::invalid_argument("the minimum altitude is outside 0 to 60 degrees");
  }

  const std::vector<ZoneDay> zoneDays = ZoneDaysOf(request);
  double firstUT = zoneDays.front().startUT;
  double lastUT = zoneDays.front().startUT + 1;
  for (const ZoneDay& z : zoneDays) {
    firstUT = std::min(firstUT, z.startUT);
    lastUT = std::max(lastUT, z.startUT + std::max(1.0, z.lengthDays));
  }

  const Places places =
      ComputePlaces(firstUT - 1, lastUT + 1, request.planet, observing.moon, threads);
  const Observer observer = MakeObserver(request.latitudeDeg, request.longitude.Degrees());
  Targets targets;
  targets.twilight = std::sin(-TwilightDepthDeg(observing.twilight) * kDegToRad);
  if (observing.minAltitudeDeg)
    targets.minAltitude = std::sin(*observing.minAltitudeDeg * kDegToRad);

  YearTable table;
  table.request = request;
  table.method = Method::kPrecise;
  // Each day from the places alone, so that the days may be shared among threads.
  table.days.resize(zoneDays.size());
  ForEachIndex(zoneDays.size(), threads, [&](std::size_t i) {
    table.days[i] = ComputeDay(zoneDays[i], places, observer, targets, observing.transit);
    // The planet against the Sun at the day's 0 h zone time.
    if (places.planet) table.days[i].sky = SkyAt(places, *request.planet, zoneDays[i].startUT);
  });
  if (places.moon) table.moonPhases = FindMoonPhases(places, zoneDays, firstUT, lastUT);
  return table;
}

}  // namespace planetvis
