#pragma once
// The steps of the sweep, for the sweep itself and its tests: the limits of a
// refinement pass, a day's date and place, the cache of the Sun and the sidereal time,
// the refinement passes and the seasonal correction.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "ephemeris/planet_elements.h"
#include "ephemeris/sun_position.h"
#include "riseset/rise_set.h"
#include "sweep/sweep.h"
#include "table/year_table.h"
#include "timescales/real.h"

namespace planetvis {

// A pass has settled when both its times moved less than this in one step (30 s), hours.
inline constexpr Real kConvergenceLimitHours = 1.0 / 120.0;
// The planet pass's two-step cycle test: a time back within this of its value two steps
// before, hours.
inline constexpr Real kCycleLimitHours = 1e-8;
// Seasonal correction subtracted from the Sun and twilight times (3 min 50 s), hours.
inline constexpr Real kTimeCorrectionHours = 23.0 / 360.0;
// Most refinement steps a pass takes before it stops without settling. Passes that settle
// take 2 to 8 steps at any latitude, and the planet pass's cycle test ends its cycles
// within 15; a pass still moving after 20 is swinging for good, and stopping it there
// costs a few passes' worth of work on the few days it happens.
inline constexpr int kMaxPassSteps = 20;
// Where a pass looks next for an event its last step did not find: hour 100 of the day,
// four days and four hours after its 0h. The step's arithmetic (the moves compared with
// the limits above) takes the missing time as this hour too.
inline constexpr Real kNoEventProbeHour = 100.0;

// One day of the sweep: the date, the zone offset in force on it, and the Julian date of
// its 0h UT.
struct SweepDate {
  std::int16_t year = 0;  // astronomical numbering
  std::int16_t month = 1;
  std::int16_t day = 1;
  double zoneHours = 0;   // zone time minus UT
  double midnightJD = 0;  // CalendarToJD of the date
};

// The sweep's day of a date (any 16-bit year, month 1..12, day 1..31) in a zone
// zoneHours ahead of UT, its 0h UT worked out once.
SweepDate DateOf(std::int16_t year, std::int16_t month, std::int16_t day, double zoneHours);

// The place of a sweep: its latitude (with sine and cosine) and longitude.
struct SweepPlace {
  Latitude latitude;
  double longitudeHours = 0;  // east positive
};

// The place at latitudeDeg (degrees, north positive) and longitudeHours (hours, east
// positive).
SweepPlace PlaceOf(double latitudeDeg, double longitudeHours);

// Julian date of zone time `zoneTime` (hours; none: kNoEventProbeHour) on `date`, with
// the clock time it was split into.
struct ProvisionalInstant {
  double jd = 0;
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  Real seconds = 0;
};
ProvisionalInstant ProvisionalJD(std::optional<Real> zoneTime, const SweepDate& date);

// What the passes of one sweep ask for again and again with one answer: the Sun's place
// at the day's 0h (where every pass starts) and at the instant last computed, and the
// Greenwich sidereal time at the 0h UT of the UT days in use.
class SweepCache {
 public:
  // The Sun's place at jd; passStart marks the first step of a pass.
  const SunPlace& SunAt(double jd, bool passStart);
  // Takes the Sun's place at jd, worked out elsewhere, as the place at a pass's start.
  void KnowPassStart(double jd, const SunPlace& place);
  // Apparent Greenwich sidereal time at midnightJD (a 0h UT), hours, 0 <= result < 24.
  Real SiderealAtMidnight(double midnightJD);

 private:
  // No instant yet: a finite value no Julian date takes, so that the cache also works
  // where the compiler assumes there is no NaN.
  static constexpr double kNoInstant = std::numeric_limits<double>::lowest();
  struct SunEntry {
    double jd = kNoInstant;
    SunPlace place;
  };
  struct SiderealEntry {
    double midnightJD = kNoInstant;
    Real hours = 0;
  };
  SunEntry passStart_, lastInstant_;
  // One entry a UT day, by the day's number modulo 8: a day's passes use the UT days
  // around its date and four days on.
  std::array<SiderealEntry, 8> sidereal_{};
};

// How a refinement pass ended: both times settled, the planet pass's two-step cycle
// test, or the bound on the number of steps.
enum class PassEnd : std::int8_t { kConverged, kCycle, kStepBound };

// What a refinement pass gives for one pair.
struct PassTimes {
  std::optional<Real> rise = 0.0, set = 0.0;          // zone hours, 0 to 24; none: no event
  std::optional<Real> prevRise = 0.0, prevSet = 0.0;  // the values one step before the last
  // For a time without an event: the body stayed above its altitude all day (else below).
  bool riseAboveAllDay = false, setAboveAllDay = false;
  int steps = 0;
  PassEnd end = PassEnd::kConverged;
};

// The day's Sun pair (kind kSun) or twilight pair (kTwilight), refined from 0.0 hours.
PassTimes RefineSolarPair(BodyKind kind, const SweepPlace& place, const SweepDate& date,
                          SweepCache& cache);

// The day's planet rising and setting, refined from 0.0 hours; the previous values of
// the day before (its prevRise and prevSet; 0 on the first day) enter the first step's
// cycle test.
PassTimes RefinePlanetPair(Planet planet, const SweepPlace& place, const SweepDate& date,
                           SweepCache& cache, std::optional<Real> dayBeforeRise,
                           std::optional<Real> dayBeforeSet);

// The planet's angle from the Sun and its visual magnitude at Julian date jd, by the
// same ephemeris: the Sun's theory (`sun`, its place at jd) and the planet's mean
// elements.
DaySky ClassicSky(Planet planet, double jd, const SunPlace& sun);

// The fixed seasonal correction of the Sun and twilight times of `row` (month, day).
void ApplySeasonalCorrection(DayRow& row);

}  // namespace planetvis
