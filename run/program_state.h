#pragma once
// The program-wide state of one run, owned by main and handed by reference. Everything
// starts at zero.

#include <cstdint>
#include <limits>
#include <vector>

#include "diagram/pixel_bookkeeping.h"
#include "ephemeris/planet_elements.h"
#include "timescales/real.h"

namespace planetvis {

// The dialogue's answers.
struct Parameters {
  std::int16_t year = 0;
  std::int16_t planetNumber = 0;
  Real latitude = 0;      // degrees, north positive
  Real longitude = 0;     // hours, east positive
  std::int16_t zone = 0;  // hours ahead of UT
  char hatchAnswer = 0;   // hatching is on exactly for 'd' or 'D'
  std::int16_t hatchColour = 0;
  std::int16_t frameColour = 0;
  std::int16_t sunColour = 0;
  std::int16_t twilightColour = 0;
  std::int16_t planetColour = 0;
  std::int16_t marginX = 0;  // pixels between the left and right screen edges and the frame
  std::int16_t marginY = 0;  // pixels between the top and bottom screen edges and the frame
};

inline bool HatchingOn(const Parameters& parameters) {
  return parameters.hatchAnswer == 'd' || parameters.hatchAnswer == 'D';
}

// Where the sweep is in the year.
struct Calendar {
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t daysInMonth = 0;
  std::int16_t leapYear = 0;
  Real dayOfYear = 0;  // 1.0 on 1 January
  std::int16_t extraHours = 0;
};

// One day's six event times: zone hours, 0 to 24, or NoEvent.
struct EventTimes {
  Real sunriseTime = 0;        // rS
  Real sunsetTime = 0;         // aS
  Real twilightBeginTime = 0;  // ic
  Real twilightEndTime = 0;    // sc
  Real planetRiseTime = 0;     // rp
  Real planetSetTime = 0;      // ap
};

// How a refinement pass ended: both times settled, the planet pass's two-step cycle
// test, or the bound on the number of steps.
enum class PassEnd : std::int8_t { kConverged, kCycle, kStepBound };

// The Sun's place at one instant, as SunPosition gives it.
struct SunPlace {
  double jd = std::numeric_limits<double>::quiet_NaN();  // no instant yet
  Real x = 0, y = 0, z = 0, ra = 0, dec = 0;
};

// Working values of the refinement passes.
struct Refinement {
  Real prevSunriseTime = 0, prevSunsetTime = 0, prevTwilightBeginTime = 0, prevTwilightEndTime = 0;
  Real prevPlanetRiseTime = 0, prevPlanetSetTime = 0;
  Real planetRiseStepPrev = 0, planetSetStepPrev = 0;
  double riseJD = 0, setJD = 0, midJD = 0;
  std::int16_t riseHour = 0, riseMinute = 0, setHour = 0, setMinute = 0;
  Real riseSeconds = 0, setSeconds = 0;
  char eventKind = 0;
  Real sunRARise = 0, sunDecRise = 0, sunRASet = 0, sunDecSet = 0;
  Real sunXRise = 0, sunYRise = 0, sunZRise = 0, sunXSet = 0, sunYSet = 0, sunZSet = 0;
  Real planetRARise = 0, planetDecRise = 0, planetRASet = 0, planetDecSet = 0;
  PlanetTable nodeLongitude, inclination, eccentricity, semiMajorAxis, perihelionArg, meanAnomaly;
  Real riseLST = 0, setLST = 0;
  // The Sun's place at 0h of the day, where every pass starts, and at the instant last
  // computed: asked for again, they are not computed again.
  SunPlace sunAtPassStart, sunAtLastInstant;
  // Steps taken by the last pass (for tests and the step bound).
  int lastPassSteps = 0;
  PassEnd lastPassEnd = PassEnd::kConverged;
};

// One row of the year's table of times, as plotted.
struct DayRecord {
  std::int16_t day = 0, month = 0;
  EventTimes times;
};

struct ProgramState {
  Parameters parameters;
  Calendar calendar;
  EventTimes times;
  Refinement refinement;
  PixelBookkeeping pixels;
  std::vector<DayRecord> yearTable;  // filled by the sweep, one row a day
};

}  // namespace planetvis
