#pragma once
// Apparent geocentric place of the Sun.

#include "timescales/real.h"

namespace planetvis {

// The Sun's place: equatorial angles and geocentric equatorial rectangular coordinates,
// true equator and equinox of date.
struct SunPlace {
  Real raHours = 0;  // right ascension, 0 <= raHours < 24
  Real decDeg = 0;   // declination, -90 to +90
  Real xAu = 0;      // toward the equinox
  Real yAu = 0;      // toward right ascension 6 h
  Real zAu = 0;      // toward the north celestial pole
};

// The Sun at Julian date jd (used directly, no UT/TT difference), from the low-precision
// theory with epoch 1900 January 0.5: aberration, nutation in longitude and the true
// obliquity included.
SunPlace SunPosition(double jd);

}  // namespace planetvis
