#include "ephemeris/planet_elements.h"

#include <cstddef>
#include <iterator>

namespace planetvis {

// A polynomial c0 + c1 T + c2 T^2 + c3 T^3 in Julian centuries T from J2000.0.
struct Cubic {
  Real c0, c1, c2, c3;
};

// A polynomial c0 + c1 T.
struct Linear {
  Real c0, c1;
};

// Mean elements referred to the mean ecliptic and equinox of date. Rows are the planets
// in planet-number order, 1 Mercury to 7 Neptune.

// Mean longitude L. Columns: degrees, degrees/century, degrees/century^2, degrees/century^3.
static constexpr Cubic kMeanLongitude[] = {
    /* 1 Mercury */ {252.25090555555556, 149474.07224916667, 0.00030397222222222224,
                     2.7777777777777777e-8},
    /* 2 Venus   */
    {181.97980083333334, 58519.21303027778, 0.0003106111111111111, 2.7777777777777777e-8},
    /* 3 Mars    */
    {355.4332747222222, 19141.696474722223, 0.00031097222222222225, 2.7777777777777777e-8},
    /* 4 Jupiter */ {34.351483888888886, 3036.3027888888887, 0.00022375, 2.7777777777777777e-8},
    /* 5 Saturn  */ {50.07747138888889, 1223.5110141666667, 0.0005195277777777778, 0},
    /* 6 Uranus  */ {314.055005, 429.8640561111111, 0.0003043333333333333, 2.7777777777777777e-8},
    /* 7 Neptune */ {304.34866555555556, 219.88330916666666, 0.00030925, 2.7777777777777777e-8},
};

// Longitude of perihelion. Columns: degrees, degrees/century, degrees/century^2, degrees/century^3.
static constexpr Cubic kPerihelionLongitude[] = {
    /* 1 Mercury */ {77.45611916666667, 1.5564772222222223, 0.0002958888888888889,
                     5.5555555555555555e-8},
    /* 2 Venus   */ {131.56370722222223, 1.4022205555555556, -0.0010727222222222223, -5.25e-6},
    /* 3 Mars    */
    {336.0602338888889, 1.8410441666666666, 0.0001351111111111111, 2.7777777777777776e-7},
    /* 4 Jupiter */
    {14.331309166666667, 1.6126380555555555, 0.0010314444444444444, -4.416666666666667e-6},
    /* 5 Saturn  */ {93.05678722222223, 1.9637605555555555, 0.0008375, 5.0277777777777775e-6},
    /* 6 Uranus  */ {173.00515916666666, 1.4863791666666666, 0.0002145, 4.1666666666666667e-7},
    /* 7 Neptune */ {48.123690555555555, 1.42627, 0.0003791388888888889, -2.7777777777777777e-8},
};

// Longitude of the ascending node. Columns: degrees, degrees/century, degrees/century^2,
// degrees/century^3.
static constexpr Cubic kNodeLongitude[] = {
    /* 1 Mercury */ {48.330893055555556, 1.186188611111111, 0.0001758888888888889,
                     2.2222222222222222e-7},
    /* 2 Venus   */
    {76.67992027777778, 0.9011202777777778, 0.0004066388888888889, -8.333333333333334e-8},
    /* 3 Mars    */
    {49.55809333333333, 0.7720955555555555, 1.6055555555555557e-5, 2.2777777777777776e-6},
    /* 4 Jupiter */
    {100.46444055555556, 1.020953611111111, 0.0004011111111111111, 5.833333333333333e-7},
    /* 5 Saturn  */ {113.66552361111111, 0.8770941666666666, -0.00012075, -2.333333333333333e-6},
    /* 6 Uranus  */ {74.00594722222222, 0.5211266666666666, 0.001339888888888889, 1.85e-5},
    /* 7 Neptune */ {131.78405694444444, 1.1022025, 0.0002599722222222222, -6.111111111111111e-7},
};

// Inclination to the ecliptic of date. Columns: degrees, degrees/century,
// degrees/century^2, degrees/century^3.
static constexpr Cubic kInclination[] = {
    /* 1 Mercury */ {7.004986388888889, 0.0018213888888888889, -1.8083333333333334e-5,
                     -5.5555555555555555e-8},
    /* 2 Venus   */ {3.3946619444444446, 0.0010036111111111112, -8.888888888888889e-7, 0},
    /* 3 Mars    */ {1.8497263888888889, -0.0006011111111111111, 1.275e-5, 0},
    /* 4 Jupiter */ {1.3032697222222223, -0.005496666666666667, 4.638888888888889e-6, 0},
    /* 5 Saturn  */
    {2.4888780555555554, -0.003736111111111111, -1.5166666666666667e-5, 8.333333333333334e-8},
    /* 6 Uranus  */ {0.7731961111111111, 0.0007744444444444445, 3.75e-5, -8.333333333333334e-8},
    /* 7 Neptune */
    {1.7699522222222221, -0.009308333333333333, -7.083333333333333e-6, 2.7777777777777777e-8},
};

// Eccentricity. Columns: none, per century, per century^2, per century^3.
static constexpr Cubic kEccentricity[] = {
    /* 1 Mercury */ {0.205631752, 2.0406e-5, -2.84e-8, 0},
    /* 2 Venus   */ {0.006771882, -4.77657e-5, -9.75e-8, 0},
    /* 3 Mars    */ {0.09340062, 9.04825e-5, -8.05e-8, 0},
    /* 4 Jupiter */ {0.048494851, 0.0001632427, -4.719e-7, 0},
    /* 5 Saturn  */ {0.055508622, -0.0003468187, -6.457e-7, 0},
    /* 6 Uranus  */ {0.046295899, -2.73381e-5, 7.91e-8, 0},
    /* 7 Neptune */ {0.008988095, 6.4074e-6, -2.2222222222222222e-13, 0},
};

// Semi-major axis; constant for Mercury and Venus. Columns: au, au/century.
static constexpr Linear kSemiMajorAxis[] = {
    /* 1 Mercury */ {0.38709830982, 0},
    /* 2 Venus   */ {0.72332981996, 0},
    /* 3 Mars    */ {1.52367934191, 3.1e-11},
    /* 4 Jupiter */ {5.20260319132, 1.91323e-7},
    /* 5 Saturn  */ {9.55490959574, -2.138917e-6},
    /* 6 Uranus  */ {19.21844606178, -3.7163e-8},
    /* 7 Neptune */ {30.11038686942, -1.66346e-7},
};

static_assert(std::size(kMeanLongitude) == kLastPlanet &&
              std::size(kPerihelionLongitude) == kLastPlanet &&
              std::size(kNodeLongitude) == kLastPlanet && std::size(kInclination) == kLastPlanet &&
              std::size(kEccentricity) == kLastPlanet && std::size(kSemiMajorAxis) == kLastPlanet);

static Real Evaluate(const Cubic& p, const Real& t) {
  return p.c0 + p.c1 * t + p.c2 * (t * t) + p.c3 * (t * t * t);
}

static Real Evaluate(const Linear& p, const Real& t) {
  return p.c0 + p.c1 * t;
}

void PlanetElements(const double& jd, PlanetTable& nodeLongitude, PlanetTable& inclination,
                    PlanetTable& eccentricity, PlanetTable& semiMajorAxis,
                    PlanetTable& perihelionArg, PlanetTable& meanAnomaly,
                    const std::int16_t& planetNumber) {
  if (!IsPlanetNumber(planetNumber)) return;
  const std::size_t row = static_cast<std::size_t>(planetNumber - kFirstPlanet);

  // Julian centuries from J2000.0.
  const Real t = (jd - 2451545.0) / 36525.0;

  const Real meanLongitude = Evaluate(kMeanLongitude[row], t);
  const Real perihelionLongitude = Evaluate(kPerihelionLongitude[row], t);
  const Real node = Evaluate(kNodeLongitude[row], t);

  nodeLongitude[planetNumber] = node;
  inclination[planetNumber] = Evaluate(kInclination[row], t);
  eccentricity[planetNumber] = Evaluate(kEccentricity[row], t);
  semiMajorAxis[planetNumber] = Evaluate(kSemiMajorAxis[row], t);
  // Neither angle is reduced to one turn.
  perihelionArg[planetNumber] = perihelionLongitude - node;
  meanAnomaly[planetNumber] = meanLongitude - perihelionLongitude;
}

}  // namespace planetvis
