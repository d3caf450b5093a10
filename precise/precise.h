#pragma once
// The year by a modern ephemeris: apparent topocentric places from ERFA (precession,
// nutation, the Earth's rotation, aberration, the Moon) and the VSOP87 series of the
// planets and the Earth (vsop87/), every event found by a bracketing search and refined
// to a hundredth of a second.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "brightness/brightness.h"
#include "table/planets.h"
#include "table/year_table.h"

namespace planetvis {

namespace precise_sky {
struct SkyPlaces;
}

// The years the planetary theory holds for.
inline constexpr int kPreciseFirstYear = 1000;
inline constexpr int kPreciseLastYear = 3000;

inline bool PreciseYearSupported(int year) {
  return year >= kPreciseFirstYear && year <= kPreciseLastYear;
}

// Why precise times cannot be had for `year`: "the year 900 is outside 1000 to 3000".
inline std::string PreciseYearOutsideRange(int year) {
  return "the year " + std::to_string(year) + " is outside " + std::to_string(kPreciseFirstYear) +
         " to " + std::to_string(kPreciseLastYear);
}

// The one line shown when precise times are asked for a year outside the range above.
std::string PreciseYearRefusal();

// TT - UT in seconds at a decimal year (2000.0 is the start of 2000), by the polynomials
// of Espenak and Meeus (2006), published for -1999 to 3000; beyond 2005 they are a
// prediction. Outside -1999..3000 the outermost expression continues.
double DeltaTSeconds(double decimalYear);

// What the precise years of every place on the Earth share for one year: the geocentric
// apparent places of the Sun, of some planets and of the Moon, and the celestial pole,
// from two days before the year's first 00:00 UT to two days after its end, so that any
// zone's days lie in them. Computed once by ComputePreciseSky; it does not change
// afterwards, so that any number of places and threads may read it at once.
struct PreciseSky {
  int year = 0;
  std::shared_ptr<const precise_sky::SkyPlaces> places;

  // Whether it holds the places of `planet`, and the Moon's.
  bool Holds(Planet planet) const;
  bool HoldsMoon() const;
};

// The sky of `year` with the places of `planets` (none: the Sun's alone) and, when `moon`,
// of the Moon, computed on up to `threads` threads (the same sky on any number). Throws
// std::invalid_argument when PreciseYearSupported(year) is false.
PreciseSky ComputePreciseSky(int year, std::span<const Planet> planets, bool moon, int threads = 1);

// The year's table of `request` computed precisely: sunrise and sunset at the Sun's
// centre 50' below the horizon, astronomical twilight at 18 degrees, the planet's centre
// at 34', all geometric altitudes of topocentric apparent places; each day's value is the
// first event of its kind in the day from 00:00 to 24:00 as the clocks show them (for a
// named zone 23 or 25 hours of UT on the days its clocks change), at the time the clock
// showed then. Throws std::invalid_argument when PreciseYearSupported(request.year) is
// false. The work is shared among up to `threads` threads, the same table on any number.
YearTable ComputePreciseYear(const YearRequest& request, int threads = 1);

// The same table from the `sky` of the request's year, which must hold the request's
// planet and, with observing.moon, the Moon (the same table whatever else it holds):
// the way many places of one year share one sky. Throws std::invalid_argument also when
// the sky is of another year or lacks what the request asks for.
YearTable ComputePreciseYear(const YearRequest& request, const PreciseSky& sky, int threads = 1);

// The geocentric apparent place of the Sun or of a planet (light time, aberration,
// precession and nutation) in the true ecliptic and equinox of date, sampled every half
// day over a stretch of UT and interpolated between the samples.
struct EclipticTrack {
  double firstUT = 0;   // UT Julian date of the first sample
  double stepDays = 0;  // between samples
  std::vector<EclipticXyz> samples;

  // The place at a UT Julian date inside the stretch the track was computed for, AU.
  EclipticXyz At(double utJD) const;
};

// The track of `body` (the Sun or a planet) covering the UT Julian dates firstUT to
// lastUT, with room for interpolation at both ends. Throws std::invalid_argument for the
// Moon.
EclipticTrack ComputeEclipticTrack(Body body, double firstUT, double lastUT);

// The tracks of several bodies over the same stretch, in the order of `bodies`, sharing
// the Earth's places and the rotations, computed on up to `threads` threads (the same
// tracks on any number).
std::vector<EclipticTrack> ComputeEclipticTracks(std::span<const Body> bodies, double firstUT,
                                                 double lastUT, int threads = 1);

}  // namespace planetvis
