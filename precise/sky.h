#pragma once
// The geocentric apparent places a precise year is searched in, the same for every place
// on the Earth: the Sun's, the planets' and the Moon's in the celestial intermediate
// system, sampled on even grids of UT and interpolated, and the celestial pole that turns
// them into the ecliptic of date. For precise/ alone; precise.h is the interface.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "table/planets.h"

namespace planetvis::precise_sky {

using Vec3 = std::array<double, 3>;

inline Vec3 Add(const Vec3& a, const Vec3& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Vec3 Sub(const Vec3& a, const Vec3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Vec3 Scale(const Vec3& a, double k) {
  return {a[0] * k, a[1] * k, a[2] * k};
}
inline double Dot(const Vec3& a, const Vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline double Norm(const Vec3& a) {
  return std::sqrt(Dot(a, a));
}

// Weights of cubic Lagrange interpolation at fraction u (0..1) between the 2nd and 3rd
// of four equally spaced points.
inline std::array<double, 4> LagrangeWeights(double u) {
  return {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2, -(u + 1) * u * (u - 2) / 2,
          (u + 1) * u * (u - 1) / 6};
}

// The same of quintic interpolation, between the 3rd and 4th of six points.
inline std::array<double, 6> QuinticLagrangeWeights(double u) {
  const double a = u + 2, b = u + 1, c = u, d = u - 1, e = u - 2, f = u - 3;
  return {-b * c * d * e * f / 120, a * c * d * e * f / 24,  -a * b * d * e * f / 12,
          a * b * c * e * f / 12,   -a * b * c * d * f / 24, a * b * c * d * e / 120};
}

// Values of kind T on an even grid of Julian dates, interpolated from the `points` (4 or
// 6) around an instant.
template <typename T>
struct EvenGrid {
  double firstJD = 0;
  double stepDays = 1;
  std::vector<T> values;
  int points = 4;

  double At(std::size_t i) const { return firstJD + stepDays * static_cast<double>(i); }

  // Index of the grid point below jd and the fraction above it, kept so that the points
  // an interpolation reads, from index + 1 - points / 2 to index + points / 2, exist.
  std::pair<std::size_t, double> Locate(double jd) const {
    const double x = (jd - firstJD) / stepDays;
    const double half = points / 2;
    const double maxIndex = static_cast<double>(values.size()) - half - 1;
    const double k = std::clamp(std::floor(x), half - 1, maxIndex);
    return {static_cast<std::size_t>(k), x - k};
  }
};

// Lagrange interpolation of a grid of N components at jd, cubic or quintic as the grid
// has it, each component alone.
template <std::size_t N>
std::array<double, N> Interpolate(const EvenGrid<std::array<double, N>>& grid, double jd) {
  // Not a structured binding: clang 14 (the web page's compiler) cannot capture one.
  const std::pair<std::size_t, double> located = grid.Locate(jd);
  const std::size_t k = located.first;
  const double u = located.second;
  std::array<double, N> r{};
  const auto add = [&](const auto& w) {
    const std::size_t first = k + 1 - w.size() / 2;
    for (std::size_t j = 0; j < w.size(); ++j) {
      const std::array<double, N>& v = grid.values[first + j];
      for (std::size_t c = 0; c < N; ++c) r[c] += w[j] * v[c];
    }
  };
  if (grid.points == 6) {
    add(QuinticLagrangeWeights(u));
  } else {
    add(LagrangeWeights(u));
  }
  return r;
}

// The celestial intermediate pole X, Y and the CIO locator s at one TT instant, radians.
using PoleNode = std::array<double, 3>;

// Geocentric apparent places of a body in the celestial intermediate system on a grid of
// UT: direction corrected for light time and aberration, times the distance, AU.
using PlaceGrid = EvenGrid<Vec3>;

// TT of a UT Julian date (UT1 taken as UTC), by DeltaTSeconds.
double TTOfUT(double utJD);

// The places of the Sun, of some planets and of the Moon over a stretch of UT, and the
// pole over it.
struct SkyPlaces {
  double firstUT = 0;  // the stretch they serve, UT Julian dates
  double lastUT = 0;
  PlaceGrid sun;
  std::array<std::optional<PlaceGrid>, kAllPlanets.size()> planets;  // Mercury's first
  std::optional<PlaceGrid> moon;
  EvenGrid<PoleNode> poles;  // on a grid of TT

  // The places of `planet`, or none when they were not computed.
  const PlaceGrid* PlanetPlaces(Planet planet) const {
    const auto& grid = planets[static_cast<std::size_t>(PlanetNumber(planet) - 1)];
    return grid ? &*grid : nullptr;
  }
};

// The places from firstUT to lastUT (UT Julian dates) of the Sun, of every planet in
// `planets` and, when `withMoon`, of the Moon, computed on up to `threads` threads (the
// same places on any number).
SkyPlaces ComputeSkyPlaces(double firstUT, double lastUT, std::span<const Planet> planets,
                           bool withMoon, int threads);

// The north pole of the true ecliptic of date in the intermediate system at a TT instant,
// a unit vector.
Vec3 EclipticPole(const EvenGrid<PoleNode>& poles, double ttJD);

}  // namespace planetvis::precise_sky
