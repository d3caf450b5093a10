#include "sweep/sweep.h"

#include <cmath>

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
// The clock's further offset from the zone time: none.
constexpr std::int16_t kExtraHours = 0;

bool Settled(Real time, Real prevTime) {
  return std::fabs(time - prevTime) < kConvergenceLimitHours;
}

// One time of a pass on its way to settling: how many steps ago it last came out without
// an event, and where the body stayed on that step.
struct UnsettledWatch {
  int stepsSinceNoEvent = kMaxPassSteps;
  bool aboveAllDay = false;
  void Note(Real time, bool above) {
    if (time == kNoEventHour) {
      stepsSinceNoEvent = 0;
      aboveAllDay = above;
    } else {
      ++stepsSinceNoEvent;
    }
  }
};

// Steps at the end of a pass in which a time without an event marks the time as cycling
// through it: enough for the cycles of two and three values seen near the polar
// thresholds.
constexpr int kNoEventWindow = 3;

// What a pass stopped by the step bound hands on, for one of its two times: `time` holds
// the last value, `prevTime` the one before. A time that settled keeps its last value.
// A time cycling through kNoEventHour is handed on as no event: such a cycle comes up on
// the days just before a period with the event begins (the first twilight end after the
// white nights, the first sunrise after the polar night). The day has no event at its
// own instants; the real time of the cycle comes from the body's place at hour 100, four
// days later, and plotting it would draw those later days' times a second time, four
// days early. Any other unsettled time swings between nearby values (a step across 0h UT,
// or an event near zone midnight): it keeps its last value, as the planet pass's cycle
// test does.
void HandOnUnsettled(Real& time, Real prevTime, const UnsettledWatch& watch) {
  if (Settled(time, prevTime)) return;
  if (watch.stepsSinceNoEvent < kNoEventWindow) time = kNoEventHour;
}

// The all-day state of a time a pass hands on. A time without an event takes the state
// of the last step that found none: on the days a cycle is cut off, the state in which
// the body still spends the day at its own instants (above for the twilight end after
// the white nights, below for the sunrise after the polar night).
void NoteAllDay(const UnsettledWatch& riseWatch, const UnsettledWatch& setWatch, PassTimes& times) {
  times.riseAboveAllDay = times.rise == kNoEventHour && riseWatch.aboveAllDay;
  times.setAboveAllDay = times.set == kNoEventHour && setWatch.aboveAllDay;
}

void CorrectTime(DayEvent& event) {
  if (!event.zoneHours) return;
  Real time = *event.zoneHours - kTimeCorrectionHours;
  if (time < 0.0) time += kHoursPerDay;
  event.zoneHours = time;
}

// The table's event of a time a pass handed on.
DayEvent EventOf(Real time, bool aboveAllDay) {
  DayEvent event;
  if (time == kNoEventHour) {
    event.allDay = aboveAllDay ? AllDay::kAbove : AllDay::kBelow;
  } else {
    event.zoneHours = time;
  }
  return event;
}

}  // namespace

const SunPlaceCache::Place& SunPlaceCache::At(double jd, bool passStart) {
  if (jd == passStart_.jd) return passStart_;
  if (jd == lastInstant_.jd) return lastInstant_;
  Place& place = passStart ? passStart_ : lastInstant_;
  place.jd = jd;
  SunPosition(place.jd, place.x, place.y, place.z, place.ra, place.dec);
  return place;
}

ProvisionalInstant ProvisionalJD(Real zoneTime, const SweepDate& date) {
  ProvisionalInstant instant;
  const Real wholeHours = Int(zoneTime);
  const Real minutes = (zoneTime - wholeHours) * 60.0;
  const Real wholeMinutes = Int(minutes);
  instant.hour = static_cast<std::int16_t>(wholeHours);
  instant.minute = static_cast<std::int16_t>(wholeMinutes);
  instant.seconds = (minutes - wholeMinutes) * 60.0;
  instant.jd = JulianDate(instant.hour, instant.minute, date.zoneHours, kExtraHours, date.day,
                          date.month, date.year, instant.seconds);
  return instant;
}

// The Sun or twilight pair by fixed-point refinement: the Sun's place at the two
// provisional instants gives the sidereal times of rising and setting, these give zone
// times, and the step repeats until both times move less than 30 seconds, or until the
// step bound (then HandOnUnsettled chooses what is kept).
PassTimes RefineSolarPair(char kind, double latitudeDeg, double longitudeHours,
                          const SweepDate& date, SunPlaceCache& sun) {
  PassTimes t;
  UnsettledWatch riseWatch, setWatch;
  for (;;) {
    const double riseJD = ProvisionalJD(t.rise, date).jd;
    const double setJD = ProvisionalJD(t.set, date).jd;
    const bool passStart = t.steps == 0;
    const SunPlaceCache::Place sunAtRise = sun.At(riseJD, passStart);
    const SunPlaceCache::Place sunAtSet = sun.At(setJD, passStart);
    const RiseSetSidereal lst = RiseSetSiderealTimes(kind, latitudeDeg, sunAtRise.dec, sunAtSet.dec,
                                                     sunAtRise.ra, sunAtSet.ra);
    t.prevSet = t.set;
    t.prevRise = t.rise;
    SiderealToLocalTime(setJD, longitudeHours, lst.setLST, t.set, date.zoneHours);
    SiderealToLocalTime(riseJD, longitudeHours, lst.riseLST, t.rise, date.zoneHours);
    riseWatch.Note(t.rise, lst.riseAboveAllDay);
    setWatch.Note(t.set, lst.setAboveAllDay);
    ++t.steps;
    if (Settled(t.rise, t.prevRise) && Settled(t.set, t.prevSet)) {
      t.end = PassEnd::kConverged;
      break;
    }
    if (t.steps == kMaxPassSteps) {
      HandOnUnsettled(t.rise, t.prevRise, riseWatch);
      HandOnUnsettled(t.set, t.prevSet, setWatch);
      t.end = PassEnd::kStepBound;
      break;
    }
  }
  NoteAllDay(riseWatch, setWatch, t);
  return t;
}

// The planet's pair, refined like the Sun's, with the planet's place from its elements at
// the mean of the two provisional instants. Besides settling, the pass ends when a step
// undid the step before it (a two-step cycle), or at the step bound.
PassTimes RefinePlanetPair(std::int16_t planetNumber, double latitudeDeg, double longitudeHours,
                           const SweepDate& date, SunPlaceCache& sun, Real dayBeforeRise,
                           Real dayBeforeSet) {
  PassTimes t;
  t.prevRise = dayBeforeRise;
  t.prevSet = dayBeforeSet;
  // A number without orbital elements has no planet to follow.
  if (!IsPlanetNumber(planetNumber)) {
    t.rise = kNoEventHour;
    t.set = kNoEventHour;
    return t;
  }

  PlanetTable nodeLongitude, inclination, eccentricity, semiMajorAxis, perihelionArg, meanAnomaly;
  UnsettledWatch riseWatch, setWatch;
  for (;;) {
    const Real riseStepBefore = t.rise - t.prevRise;
    const Real setStepBefore = t.set - t.prevSet;
    const double riseJD = ProvisionalJD(t.rise, date).jd;
    const double setJD = ProvisionalJD(t.set, date).jd;
    const bool passStart = t.steps == 0;
    const SunPlaceCache::Place sunAtRise = sun.At(riseJD, passStart);
    const SunPlaceCache::Place sunAtSet = sun.At(setJD, passStart);
    const double midJD = (riseJD + setJD) / 2.0;
    PlanetElements(midJD, nodeLongitude, inclination, eccentricity, semiMajorAxis, perihelionArg,
                   meanAnomaly, planetNumber);
    Real raRise = 0, decRise = 0, raSet = 0, decSet = 0;
    PlanetPosition(semiMajorAxis, eccentricity, perihelionArg, nodeLongitude, inclination, riseJD,
                   sunAtRise.x, sunAtRise.y, sunAtRise.z, raRise, decRise, meanAnomaly,
                   planetNumber);
    PlanetPosition(semiMajorAxis, eccentricity, perihelionArg, nodeLongitude, inclination, setJD,
                   sunAtSet.x, sunAtSet.y, sunAtSet.z, raSet, decSet, meanAnomaly, planetNumber);
    const RiseSetSidereal lst =
        RiseSetSiderealTimes(kPlanetKind, latitudeDeg, decRise, decSet, raRise, raSet);
    t.prevSet = t.set;
    t.prevRise = t.rise;
    SiderealToLocalTime(setJD, longitudeHours, lst.setLST, t.set, date.zoneHours);
    SiderealToLocalTime(riseJD, longitudeHours, lst.riseLST, t.rise, date.zoneHours);
    riseWatch.Note(t.rise, lst.riseAboveAllDay);
    setWatch.Note(t.set, lst.setAboveAllDay);
    ++t.steps;
    const Real riseStep = t.rise - t.prevRise;
    const Real setStep = t.set - t.prevSet;
    if (std::fabs(riseStep) < kConvergenceLimitHours &&
        std::fabs(setStep) < kConvergenceLimitHours) {
      t.end = PassEnd::kConverged;
      break;
    }
    if (std::fabs(riseStepBefore + riseStep) < kCycleLimitHours &&
        std::fabs(setStepBefore + setStep) < kCycleLimitHours) {
      t.end = PassEnd::kCycle;
      break;
    }
    if (t.steps == kMaxPassSteps) {
      HandOnUnsettled(t.rise, t.prevRise, riseWatch);
      HandOnUnsettled(t.set, t.prevSet, setWatch);
      t.end = PassEnd::kStepBound;
      break;
    }
  }
  NoteAllDay(riseWatch, setWatch, t);
  return t;
}

// Morning times are corrected from 21 March, evening times from 20 March, both up to
// 21 September; a corrected time that falls below 0 h moves to the end of the day.
void ApplySeasonalCorrection(DayRow& row) {
  const std::int16_t month = row.month;
  const std::int16_t day = row.day;
  const bool summer = (month >= 4 && month <= 8) || (month == 9 && day <= 21);
  if (summer || (month == 3 && day >= 21)) {
    CorrectTime(row[Curve::kSunrise]);
    CorrectTime(row[Curve::kTwilightBegin]);
  }
  if (summer || (month == 3 && day >= 20)) {
    CorrectTime(row[Curve::kSunset]);
    CorrectTime(row[Curve::kTwilightEnd]);
  }
}

// Julian dates count the days of years up to 1582 in the Julian calendar, so their
// February follows its rule: every fourth year, year 0 and the negative years divisible
// by 4 included. From 1583 the Gregorian rule applies.
std::int16_t LeapYearFlag(std::int16_t year) {
  if (year <= 1582) return year % 4 == 0 ? 1 : 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

std::int16_t DaysInMonth(std::int16_t month, std::int16_t leapYear) {
  switch (month) {
    case 2: return static_cast<std::int16_t>(28 + leapYear);
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

YearTable SweepYear(const YearRequest& request, const MonthDone& monthDone) {
  YearTable table;
  table.request = request;
  table.method = Method::kLowPrecision;
  table.days.reserve(366);
  const std::int16_t leapYear = LeapYearFlag(request.year);
  const double latitude = request.latitudeDeg;
  const double longitude = request.longitudeHours;
  SunPlaceCache sun;
  PassTimes planet;  // the planet pass carries its previous values from day to day
  for (std::int16_t month = 1; month <= 12; ++month) {
    const std::int16_t days = DaysInMonth(month, leapYear);
    for (std::int16_t day = 1; day <= days; ++day) {
      const SweepDate date{request.year, month, day, request.ZoneHoursOnDay(table.days.size())};
      const PassTimes sunPair = RefineSolarPair(kSunKind, latitude, longitude, date, sun);
      const PassTimes twilight = RefineSolarPair(kTwilightKind, latitude, longitude, date, sun);
      planet = RefinePlanetPair(request.planetNumber, latitude, longitude, date, sun,
                                planet.prevRise, planet.prevSet);
      DayRow row;
      row.month = month;
      row.day = day;
      row.zoneHours = date.zoneHours;
      row[Curve::kSunrise] = EventOf(sunPair.rise, sunPair.riseAboveAllDay);
      row[Curve::kSunset] = EventOf(sunPair.set, sunPair.setAboveAllDay);
      row[Curve::kTwilightBegin] = EventOf(twilight.rise, twilight.riseAboveAllDay);
      row[Curve::kTwilightEnd] = EventOf(twilight.set, twilight.setAboveAllDay);
      row[Curve::kPlanetRise] = EventOf(planet.rise, planet.riseAboveAllDay);
      row[Curve::kPlanetSet] = EventOf(planet.set, planet.setAboveAllDay);
      ApplySeasonalCorrection(row);
      table.days.push_back(row);
    }
    if (monthDone) monthDone(month + 1);
  }
  return table;
}

}  // namespace planetvis
