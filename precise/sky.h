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

// Values of kind T on an even grid of Julian dates.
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
