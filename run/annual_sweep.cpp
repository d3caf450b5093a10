#include "run/annual_sweep.h"

#include <cmath>

#include "diagram/diagram.h"
#include "ephemeris/planet_elements.h"
#include "ephemeris/planet_position.h"
#include "ephemeris/sun_position.h"
#include "riseset/rise_set.h"
#include "timescales/julian_date.h"
#include "timescales/sidereal_time.h"

namespace planetvis {
namespace {

// Hours added to a corrected time that fell below midnight.
constexpr Real kHoursPerDay = 24.0;

bool Settled(const Real& time, const Real& prevTime) {
  return std::fabs(time - prevTime) < kConvergenceLimitHours;
}

// One time of a pass on its way to settling: how many steps ago it last came out NoEvent.
struct UnsettledWatch {
  int stepsSinceNoEvent = kMaxPassSteps;
  void Note(const Real& time) { stepsSinceNoEvent = time == NoEvent ? 0 : stepsSinceNoEvent + 1; }
};

// Steps at the end of a pass in which a NoEvent marks the time as cycling through it:
// enough for the cycles of two and three values seen near the polar thresholds.
constexpr int kNoEventWindow = 3;

// What a pass stopped by the step bound hands on, for one of its two times: `time` holds
// the last value, `prevTime` the one before. A time that settled keeps its last value.
// A time cycling through NoEvent is handed on as NoEvent: such a cycle comes up on the
// days just before a period with the event begins (the first twilight end after the
// white nights, the first sunrise after the polar night). The day has no event at its
// own instants; the real time of the cycle comes from the body's place at hour 100, four
// days later, and plotting it would draw those later days' times a second time, four
// days early. Any other unsettled time swings between nearby values (a step across 0h UT,
// or an event near zone midnight): it keeps its last value, as the planet pass's cycle
// test does.
void HandOnUnsettled(Real& time, const Real& prevTime, const UnsettledWatch& watch) {
  if (Settled(time, prevTime)) return;
  if (watch.stepsSinceNoEvent < kNoEventWindow) time = NoEvent;
}

// The Sun's place at jd into x, y, z, ra, dec. The place at the day's 0h, where every
// pass starts (passStart), and the place at the instant last computed are kept and
// reused when asked for again.
void SunPlaceAt(Refinement& r, const double& jd, const bool& passStart, Real& x, Real& y, Real& z,
                Real& ra, Real& dec) {
  SunPlace* place = jd == r.sunAtPassStart.jd     ? &r.sunAtPassStart
                    : jd == r.sunAtLastInstant.jd ? &r.sunAtLastInstant
                                                  : nullptr;
  if (place == nullptr) {
    place = passStart ? &r.sunAtPassStart : &r.sunAtLastInstant;
    place->jd = jd;
    SunPosition(place->jd, place->x, place->y, place->z, place->ra, place->dec);
  }
  x = place->x;
  y = place->y;
  z = place->z;
  ra = place->ra;
  dec = place->dec;
}

void CorrectTime(Real& time) {
  if (time == NoEvent) return;
  time -= kTimeCorrectionHours;
  if (time < 0.0) time += kHoursPerDay;
}

}  // namespace

double ProvisionalJD(const Real& time, ProgramState& state, std::int16_t& hour,
                     std::int16_t& minute, Real& seconds) {
  const Real wholeHours = Int(time);
  const Real minutes = (time - wholeHours) * 60.0;
  const Real wholeMinutes = Int(minutes);
  hour = static_cast<std::int16_t>(wholeHours);
  minute = static_cast<std::int16_t>(wholeMinutes);
  seconds = (minutes - wholeMinutes) * 60.0;
  const Calendar& calendar = state.calendar;
  return JulianDate(hour, minute, state.parameters.zone, calendar.extraHours, calendar.day,
                    calendar.month, state.parameters.year, seconds);
}

// The Sun or twilight pair by fixed-point refinement: the Sun's place at the two
// provisional instants gives the sidereal times of rising and setting, these give zone
// times, and the step repeats until both times move less than 30 seconds, or until the
// step bound (then HandOnUnsettled chooses what is kept).
void RefineSolarPair(const char& kind, ProgramState& state) {
  const Parameters& parameters = state.parameters;
  Refinement& refinement = state.refinement;
  const bool sun = kind == kSunKind;
  Real& rise = sun ? state.times.sunriseTime : state.times.twilightBeginTime;
  Real& set = sun ? state.times.sunsetTime : state.times.twilightEndTime;
  Real& prevRise = sun ? refinement.prevSunriseTime : refinement.prevTwilightBeginTime;
  Real& prevSet = sun ? refinement.prevSunsetTime : refinement.prevTwilightEndTime;

  rise = 0.0;
  set = 0.0;
  refinement.eventKind = kind;
  Real sunX = 0.0, sunY = 0.0, sunZ = 0.0;  // not needed for the Sun's own events
  UnsettledWatch riseWatch, setWatch;
  int steps = 0;
  for (;;) {
    refinement.riseJD = ProvisionalJD(rise, state, refinement.riseHour, refinement.riseMinute,
                                      refinement.riseSeconds);
    refinement.setJD =
        ProvisionalJD(set, state, refinement.setHour, refinement.setMinute, refinement.setSeconds);
    SunPlaceAt(refinement, refinement.riseJD, steps == 0, sunX, sunY, sunZ, refinement.sunRARise,
               refinement.sunDecRise);
    SunPlaceAt(refinement, refinement.setJD, steps == 0, sunX, sunY, sunZ, refinement.sunRASet,
               refinement.sunDecSet);
    RiseSetTimes(refinement.eventKind, parameters.latitude, refinement.sunDecRise,
                 refinement.sunDecSet, refinement.sunRARise, refinement.sunRASet, refinement.setLST,
                 refinement.riseLST);
    prevSet = set;
    prevRise = rise;
    SiderealToLocalTime(refinement.setJD, parameters.longitude, refinement.setLST, set,
                        parameters.zone);
    SiderealToLocalTime(refinement.riseJD, parameters.longitude, refinement.riseLST, rise,
                        parameters.zone);
    riseWatch.Note(rise);
    setWatch.Note(set);
    ++steps;
    if (Settled(rise, prevRise) && Settled(set, prevSet)) {
      refinement.lastPassEnd = PassEnd::kConverged;
      break;
    }
    if (steps == kMaxPassSteps) {
      HandOnUnsettled(rise, prevRise, riseWatch);
      HandOnUnsettled(set, prevSet, setWatch);
      refinement.lastPassEnd = PassEnd::kStepBound;
      break;
    }
  }
  refinement.lastPassSteps = steps;
}

// The planet's pair, refined like the Sun's, with the planet's place from its elements at
// the mean of the two provisional instants. Besides settling, the pass ends when a step
// undid the step before it (a two-step cycle), or at the step bound. The previous values
// are kept from one day to the next and enter the first step's cycle test.
void RefinePlanetPair(ProgramState& state) {
  const Parameters& parameters = state.parameters;
  Refinement& r = state.refinement;
  Real& rise = state.times.planetRiseTime;
  Real& set = state.times.planetSetTime;
  r.eventKind = kPlanetKind;

  // A number without orbital elements has no planet to follow.
  if (!IsPlanetNumber(parameters.planetNumber)) {
    rise = NoEvent;
    set = NoEvent;
    r.lastPassSteps = 0;
    r.lastPassEnd = PassEnd::kConverged;
    return;
  }

  rise = 0.0;
  set = 0.0;
  UnsettledWatch riseWatch, setWatch;
  int steps = 0;
  for (;;) {
    r.planetRiseStepPrev = rise - r.prevPlanetRiseTime;
    r.planetSetStepPrev = set - r.prevPlanetSetTime;
    r.riseJD = ProvisionalJD(rise, state, r.riseHour, r.riseMinute, r.riseSeconds);
    r.setJD = ProvisionalJD(set, state, r.setHour, r.setMinute, r.setSeconds);
    SunPlaceAt(r, r.riseJD, steps == 0, r.sunXRise, r.sunYRise, r.sunZRise, r.sunRARise,
               r.sunDecRise);
    SunPlaceAt(r, r.setJD, steps == 0, r.sunXSet, r.sunYSet, r.sunZSet, r.sunRASet, r.sunDecSet);
    r.midJD = (r.riseJD + r.setJD) / 2.0;
    PlanetElements(r.midJD, r.nodeLongitude, r.inclination, r.eccentricity, r.semiMajorAxis,
                   r.perihelionArg, r.meanAnomaly, parameters.planetNumber);
    PlanetPosition(r.semiMajorAxis, r.eccentricity, r.perihelionArg, r.nodeLongitude, r.inclination,
                   r.riseJD, r.sunXRise, r.sunYRise, r.sunZRise, r.planetRARise, r.planetDecRise,
                   r.meanAnomaly, parameters.planetNumber);
    PlanetPosition(r.semiMajorAxis, r.eccentricity, r.perihelionArg, r.nodeLongitude, r.inclination,
                   r.setJD, r.sunXSet, r.sunYSet, r.sunZSet, r.planetRASet, r.planetDecSet,
                   r.meanAnomaly, parameters.planetNumber);
    RiseSetTimes(r.eventKind, parameters.latitude, r.planetDecRise, r.planetDecSet, r.planetRARise,
                 r.planetRASet, r.setLST, r.riseLST);
    r.prevPlanetSetTime = set;
    r.prevPlanetRiseTime = rise;
    SiderealToLocalTime(r.setJD, parameters.longitude, r.setLST, set, parameters.zone);
    SiderealToLocalTime(r.riseJD, parameters.longitude, r.riseLST, rise, parameters.zone);
    riseWatch.Note(rise);
    setWatch.Note(set);
    ++steps;
    const Real riseStep = rise - r.prevPlanetRiseTime;
    const Real setStep = set - r.prevPlanetSetTime;
    if (std::fabs(riseStep) < kConvergenceLimitHours &&
        std::fabs(setStep) < kConvergenceLimitHours) {
      r.lastPassEnd = PassEnd::kConverged;
      break;
    }
    if (std::fabs(r.planetRiseStepPrev + riseStep) < kCycleLimitHours &&
        std::fabs(r.planetSetStepPrev + setStep) < kCycleLimitHours) {
      r.lastPassEnd = PassEnd::kCycle;
      break;
    }
    if (steps == kMaxPassSteps) {
      HandOnUnsettled(rise, r.prevPlanetRiseTime, riseWatch);
      HandOnUnsettled(set, r.prevPlanetSetTime, setWatch);
      r.lastPassEnd = PassEnd::kStepBound;
      break;
    }
  }
  r.lastPassSteps = steps;
}

// Morning times are corrected from 21 March, evening times from 20 March, both up to
// 21 September; a corrected time that falls below 0 h moves to the end of the day.
void ApplySeasonalCorrection(ProgramState& state) {
  const std::int16_t month = state.calendar.month;
  const std::int16_t day = state.calendar.day;
  const bool summer = (month >= 4 && month <= 8) || (month == 9 && day <= 21);
  if (summer || (month == 3 && day >= 21)) {
    CorrectTime(state.times.sunriseTime);
    CorrectTime(state.times.twilightBeginTime);
  }
  if (summer || (month == 3 && day >= 20)) {
    CorrectTime(state.times.sunsetTime);
    CorrectTime(state.times.twilightEndTime);
  }
}

// Julian dates count the days of years up to 1582 in the Julian calendar, so their
// February follows its rule: every fourth year, year 0 and the negative years divisible
// by 4 included. From 1583 the Gregorian rule applies.
std::int16_t LeapYearFlag(const std::int16_t& year) {
  if (year <= 1582) return year % 4 == 0 ? 1 : 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

std::int16_t DaysInMonth(const std::int16_t& month, const std::int16_t& leapYear) {
  switch (month) {
    case 2: return static_cast<std::int16_t>(28 + leapYear);
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

void AnnualSweep(ProgramState& state, Graphics& graphics, Console& console) {
  const Parameters& parameters = state.parameters;
  Calendar& calendar = state.calendar;
  EventTimes& times = state.times;
  const bool hatching = HatchingOn(parameters);

  calendar.leapYear = LeapYearFlag(parameters.year);
  calendar.extraHours = 0;
  calendar.day = 1;
  calendar.month = 1;
  calendar.dayOfYear = 1.0;
  state.yearTable.clear();
  state.yearTable.reserve(366);

  while (calendar.month <= 12) {
    calendar.daysInMonth = DaysInMonth(calendar.month, calendar.leapYear);
    while (calendar.day <= calendar.daysInMonth) {
      RefineSolarPair(kSunKind, state);
      RefineSolarPair(kTwilightKind, state);
      RefinePlanetPair(state);
      ApplySeasonalCorrection(state);
      PlotDayPoints(graphics, times.sunriseTime, times.sunsetTime, times.twilightBeginTime,
                    times.twilightEndTime, times.planetRiseTime, times.planetSetTime,
                    calendar.dayOfYear, parameters.marginX, parameters.marginY,
                    parameters.sunColour, parameters.twilightColour, parameters.planetColour,
                    parameters.frameColour, calendar.day, calendar.month, calendar.leapYear,
                    state.pixels);
      if (hatching && calendar.dayOfYear > 1.0) {
        JoinCurvePoints(graphics, parameters.sunColour, parameters.planetColour, state.pixels);
      }
      KeepTodayAsYesterday(state.pixels);
      state.yearTable.push_back(DayRecord{calendar.day, calendar.month, times});
      ++calendar.day;
      calendar.dayOfYear += 1.0;
      RecordFillSeeds(graphics, state.pixels);
    }
    calendar.day = 1;
    ++calendar.month;
    Write(console, " luna = ");
    WriteInteger(console, calendar.month);
    WriteLine(console, "  :");
  }
}

}  // namespace planetvis
