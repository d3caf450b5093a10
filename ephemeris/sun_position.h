#pragma once
// Apparent geocentric place of the Sun.

#include "timescales/real.h"

namespace planetvis {

// The Sun at Julian date jd (used directly, no UT/TT difference), from the low-precision
// theory with epoch 1900 January 0.5: aberration, nutation in longitude and the true
// obliquity included. Writes the geocentric equatorial rectangular coordinates x, y, z
// (astronomical units, true equator and equinox of date), the right ascension ra
// (hours, 0 <= ra < 24) and the declination dec (degrees).
void SunPosition(const double& jd, Real& x, Real& y, Real& z, Real& ra, Real& dec);

}  // namespace planetvis
