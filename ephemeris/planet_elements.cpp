#include "ephemeris/planet_elements.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace planetvis {

namespace {

// A polynomial c0 + c1 T + c2 T^2 + c3 T^3 in Julian centuries T from J2000.0, for one
// planet.
struct CubicRow {
  Planet planet;
  Real c0, c1, c2, c3;
};

// A polynomial c0 + c1 T, for one planet.
struct LinearRow {
  Planet planet;
  Real c0, c1;
};

// Mean elements referred to the mean ecliptic and equinox of date: one table an element,
// one row a planet, Mercury to Neptune.

// Mean longitude L. Columns: degrees, degrees/century, degrees/century^2, degrees/century^3.
static constexpr CubicRow kMeanLongitude[] = {
    {Planet::kMercury, 252.25090555555556, 149474.07224916667, 0.00030397222222222224,
     2.7777777777777777e-8},
    {Planet::kVenus, 181.97980083333334, 58519.21303027778, 0.0003106111111111111,
     2.7777777777777777e-8},
    {Planet::kMars, 355.4332747222222, 19141.696474722223, 0.00031097222222222225,
     2.7777777777777777e-8},
    {Planet::kJupiter, 34.351483888888886, 3036.3027888888887, 0.00022375, 2.7777777777777777e-8},
    {Planet::kSaturn, 50.07747138888889, 1223.5110141666667, 0.0005195277777777778, 0},
    {Planet::kUranus, 314.055005, 429.8640561111111, 0.0003043333333333333, 2.7777777777777777e-8},
    {Planet::kNeptune, 304.34866555555556, 219.88330916666666, 0.00030925, 2.7777777777777777e-8},
};

// Longitude of perihelion. Columns: degrees, degrees/century, degrees/century^2, degrees/century^3.
static constexpr CubicRow kPerihelionLongitude[] = {
    {Planet::kMercury, 77.45611916666667, 1.5564772222222223, 0.0002958888888888889,
     5.5555555555555555e-8},
    {Planet::kVenus, 131.56370722222223, 1.4022205555555556, -0.0010727222222222223, -5.25e-6},
    {Planet::kMars, 336.0602338888889, 1.8410441666666666, 0.0001351111111111111,
     2.7777777777777776e-7},
    {Planet::kJupiter, 14.331309166666667, 1.6126380555555555, 0.0010314444444444444,
     -4.416666666666667e-6},
    {Planet::kSaturn, 93.05678722222223, 1.9637605555555555, 0.0008375, 5.0277777777777775e-6},
    {Planet::kUranus, 173.00515916666666, 1.4863791666666666, 0.0002145, 4.1666666666666667e-7},
    {Planet::kNeptune, 48.123690555555555, 1.42627, 0.0003791388888888889, -2.7777777777777777e-8},
};

// Longitude of the ascending node. Columns: degrees, degrees/century, degrees/century^2,
// degrees/century^3.
static constexpr CubicRow kNodeLongitude[] = {
    {Planet::kMercury, 48.330893055555556, 1.186188611111111, 0.0001758888888888889,
     2.2222222222222222e-7},
    {Planet::kVenus, 76.67992027777778, 0.9011202777777778, 0.0004066388888888889,
     -8.333333333333334e-8},
    {Planet::kMars, 49.55809333333333, 0.7720955555555555, 1.6055555555555557e-5,
     2.2777777777777776e-6},
    {Planet::kJupiter, 100.46444055555556, 1.020953611111111, 0.0004011111111111111,
     5.833333333333333e-7},
    {Planet::kSaturn, 113.66552361111111, 0.8770941666666666, -0.00012075, -2.333333333333333e-6},
    {Planet::kUranus, 74.00594722222222, 0.5211266666666666, 0.001339888888888889, 1.85e-5},
    {Planet::kNeptune, 131.78405694444444, 1.1022025, 0.0002599722222222222, -6.111111111111111e-7},
};

// Inclination to the ecliptic of date. Columns: degrees, degrees/century,
// degrees/century^2, degrees/century^3.
static constexpr CubicRow kInclination[] = {
    {Planet::kMercury, 7.004986388888889, 0.0018213888888888889, -1.8083333333333334e-5,
     -5.5555555555555555e-8},
    {Planet::kVenus, 3.3946619444444446, 0.0010036111111111112, -8.888888888888889e-7, 0},
    {Planet::kMars, 1.8497263888888889, -0.0006011111111111111, 1.275e-5, 0},
    {Planet::kJupiter, 1.3032697222222223, -0.005496666666666667, 4.638888888888889e-6, 0},
    {Planet::kSaturn, 2.4888780555555554, -0.003736111111111111, -1.5166666666666667e-5,
     8.333333333333334e-8},
    {Planet::kUranus, 0.7731961111111111, 0.0007744444444444445, 3.75e-5, -8.333333333333334e-8},
    {Planet::kNeptune, 1.7699522222222221, -0.009308333333333333, -7.083333333333333e-6,
     2.7777777777777777e-8},
};

// Eccentricity. Columns: none, per century, per century^2, per century^3.
static constexpr CubicRow kEccentricity[] = {
    {Planet::kMercury, 0.205631752, 2.0406e-5, -2.84e-8, 0},
    {Planet::kVenus, 0.006771882, -4.77657e-5, -9.75e-8, 0},
    {Planet::kMars, 0.09340062, 9.04825e-5, -8.05e-8, 0},
    {Planet::kJupiter, 0.048494851, 0.0001632427, -4.719e-7, 0},
    {Planet::kSaturn, 0.055508622, -0.0003468187, -6.457e-7, 0},
    {Planet::kUranus, 0.046295899, -2.73381e-5, 7.91e-8, 0},
    {Planet::kNeptune, 0.008988095, 6.4074e-6, -2.2222222222222222e-13, 0},
};

// Semi-major axis; constant for Mercury and Venus. Columns: au, au/century.
static constexpr LinearRow kSemiMajorAxis[] = {
    {Planet::kMercury, 0.38709830982, 0},
    {Planet::kVenus, 0.72332981996, 0},
    {Planet::kMars, 1.52367934191, 3.1e-11},
    {Planet::kJupiter, 5.20260319132, 1.91323e-7},
    {Planet::kSaturn, 9.55490959574, -2.138917e-6},
    {Planet::kUranus, 19.21844606178, -3.7163e-8},
    {Planet::kNeptune, 30.11038686942, -1.66346e-7},
};

// Every table has its planets in order, so a planet's row is found by its number.
template <typename Row, std::size_t N>
constexpr bool InPlanetOrder(const Row (&rows)[N]) {
  if (N != 7) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].planet) != i + 1) return false;
  }
  return true;
}
static_assert(InPlanetOrder(kMeanLongitude) && InPlanetOrder(kPerihelionLongitude) &&
              InPlanetOrder(kNodeLongitude) && InPlanetOrder(kInclination) &&
              InPlanetOrder(kEccentricity) && InPlanetOrder(kSemiMajorAxis));

template <typename Row, std::size_t N>
const Row& RowOf(const Row (&rows)[N], Planet planet) {
  return rows[static_cast<std::size_t>(planet) - 1];
}

Real Evaluate(const CubicRow& p, Real t) {
  return p.c0 + p.c1 * t + p.c2 * (t * t) + p.c3 * (t * t * t);
}

Real Evaluate(const LinearRow& p, Real t) {
  return p.c0 + p.c1 * t;
}

}  // namespace

OrbitalElements PlanetElements(Planet planet, double jd) {
  if (!IsPlanet(planet))
    throw std::out_of_range("no mean elements for the " + PlanetFileName(planet));
  // Julian centuries from J2000.0.
  const Real t = (jd - 2451545.0) / 36525.0;

  const Real meanLongitude = Evaluate(RowOf(kMeanLongitude, planet), t);
  const Real perihelionLongitude = Evaluate(RowOf(kPerihelionLongitude, planet), t);
  OrbitalElements elements;
  elements.nodeLongitudeDeg = Evaluate(RowOf(kNodeLongitude, planet), t);
  elements.inclinationDeg = Evaluate(RowOf(kInclination, planet), t);
  elements.eccentricity = Evaluate(RowOf(kEccentricity, planet), t);
  elements.semiMajorAxisAu = Evaluate(RowOf(kSemiMajorAxis, planet), t);
  // Neither angle is reduced to one turn.
  elements.perihelionArgDeg = perihelionLongitude - elements.nodeLongitudeDeg;
  elements.meanAnomalyDeg = meanLongitude - perihelionLongitude;
  return elements;
}

}  // namespace planetvis
