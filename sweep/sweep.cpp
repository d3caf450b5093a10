#include "sweep/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <tuple>
#include <vector>

#include "brightness/brightness.h"
#include "ephemeris/planet_position.h"
#include "sweep/sweep_steps.h"
#include "timescales/calendar.h"
#include "timescales/julian_date.h"
#include "timescales/sidereal_time.h"

namespace planetvis {

// A day's Sun and twilight passes, the Sun's place at the passes' start (0 h zone time,
// where the planet's pass starts too) and at the 0 h of the planet's sky.
struct SolarDay {
  PassTimes sun, twilight;
  double startJD = 0;
  SunPlace startSun;
  SunPlace skySun;
};

struct SolarMemo::Slot {
  // (latitude, longitude hours, the date's 0h Julian date, its zone hours); none: empty
  std::optional<std::tuple<double, double, double, double>> key;
  SolarDay day;
};

SolarMemo::SolarMemo() = default;
SolarMemo::~SolarMemo() = default;

namespace {

// The memo of a sweep (none: no memo) and the slot of the day being swept.
struct MemoSlot {
  SolarMemo* memo = nullptr;
  std::size_t index = 0;
};

// Hours added to a corrected time that fell below midnight.
constexpr Real kHoursPerDay = 24.0;

// A time as the step arithmetic takes it: a missing time is the probe hour.
Real StepHours(std::optional<Real> time) {
  return time.value_or(kNoEventProbeHour);
}

bool Settled(std::optional<Real> time, std::optional<Real> prevTime) {
  return std::fabs(StepHours(time) - StepHours(prevTime)) < kConvergenceLimitHours;
}

// One time of a pass on its way to settling: how many steps ago it last came out without
// an event, and where the body stayed on that step.
struct UnsettledWatch {
  int stepsSinceNoEvent = kMaxPassSteps;
  bool aboveAllDay = false;
  void Note(std::optional<Real> time, bool above) {
    if (!time) {
      stepsSinceNoEvent = 0;
      aboveAllDay = above;
    } else {
      ++stepsSinceNoEvent;
    }
  }
};

// A pass under way: its times and the watches of its two times.
struct PairPass {
  PassTimes t;
  UnsettledWatch riseWatch, setWatch;
};

// The Julian dates of a step's two provisional instants.
struct StepInstants {
  double rise = 0;
  double set = 0;
};

// Steps at the end of a pass in which a time without an event marks the time as cycling
// through it: enough for the cycles of two and three values seen near the polar
// thresholds.
constexpr int kNoEventWindow = 3;

// What a pass stopped by the step bound hands on, for one of its two times: `time` holds
// the last value, `prevTime` the one before. A time that settled keeps its last value.
// A time cycling through no event is handed on as no event: such a cycle comes up on
// the days just before a period with the event begins (the first twilight end after the
// white nights, the first sunrise after the polar night). The day has no event at its
// own instants; the real time of the cycle comes from the body's place at the probe
// hour, four days later, and plotting it would draw those later days' times a second
// time, four days early. Any other unsettled time swings between nearby values (a step
// across 0h UT, or an event near zone midnight): it keeps its last value, as the planet
// pass's cycle test does.
void HandOnUnsettled(std::optional<Real>& time, std::optional<Real> prevTime,
                     const UnsettledWatch& watch) {
  if (Settled(time, prevTime)) return;
  if (watch.stepsSinceNoEvent < kNoEventWindow) time.reset();
}

// The all-day state of a time a pass hands on. A time without an event takes the state
// of the last step that found none: on the days a cycle is cut off, the state in which
// the body still spends the day at its own instants (above for the twilight end after
// the white nights, below for the sunrise after the polar night).
void NoteAllDay(const UnsettledWatch& riseWatch, const UnsettledWatch& setWatch, PassTimes& times) {
  times.riseAboveAllDay = !times.rise && riseWatch.aboveAllDay;
  times.setAboveAllDay = !times.set && setWatch.aboveAllDay;
}

void CorrectTime(DayEvent& event) {
  if (!event.zoneHours) return;
  Real time = *event.zoneHours - kTimeCorrectionHours;
  if (time < 0.0) time += kHoursPerDay;
  event.zoneHours = time;
}

// The table's event of a time a pass handed on.
DayEvent EventOf(std::optional<Real> time, bool aboveAllDay) {
  DayEvent event;
  event.zoneHours = time;
  if (!time) event.allDay = aboveAllDay ? AllDay::kAbove : AllDay::kBelow;
  return event;
}

// Zone time of a crossing found at the provisional instant jd, or none.
std::optional<Real> ZoneTimeOf(const SiderealCrossing& crossing, double jd, const SweepPlace& place,
                               const SweepDate& date, SweepCache& cache) {
  if (!crossing.lstHours) return std::nullopt;
  const Real gst0 = cache.SiderealAtMidnight(JDOfMidnight(jd));
  return ZoneTimeOfSidereal(*crossing.lstHours, place.longitudeHours, gst0, date.zoneHours);
}

// The end of a refinement step, the same in every pass: the crossings' sidereal times
// become zone times (the setting first), the values before are kept and the step counted.
void FinishStep(const RiseSet& lst, StepInstants jd, const SweepPlace& place, const SweepDate& date,
                SweepCache& cache, PairPass& pass) {
  PassTimes& t = pass.t;
  t.prevSet = t.set;
  t.prevRise = t.rise;
  t.set = ZoneTimeOf(lst.set, jd.set, place, date, cache);
  t.rise = ZoneTimeOf(lst.rise, jd.rise, place, date, cache);
  pass.riseWatch.Note(t.rise, lst.rise.aboveAllDay);
  pass.setWatch.Note(t.set, lst.set.aboveAllDay);
  ++t.steps;
}

// True once a pass has taken its last allowed step; its unsettled times are handed on.
bool StoppedAtStepBound(PassTimes& t, const UnsettledWatch& riseWatch,
                        const UnsettledWatch& setWatch) {
  if (t.steps != kMaxPassSteps) return false;
  HandOnUnsettled(t.rise, t.prevRise, riseWatch);
  HandOnUnsettled(t.set, t.prevSet, setWatch);
  t.end = PassEnd::kStepBound;
  return true;
}

// A day the named zone's clocks change: the day was swept on the clock of its 00:00, so
// each event moves to the time the clock showed at its instant, and an event the clocks
// date to another day (after the day's end, the lost hour of a day the clocks go
// forward; or before the change, where they go back across midnight) belongs to that day.
void FollowClockChange(const WallDay& wall, DayRow& row) {
  if (wall.changes.empty() && wall.elsewhere.empty()) return;
  if (!wall.changes.empty()) row.endZoneHours = wall.EndZoneHours();
  for (DayEvent& event : row.events) {
    if (!event.zoneHours) continue;
    const double instant = wall.startJD + *event.zoneHours / 24.0;
    if (!wall.Holds(instant)) {
      event = {};
      continue;
    }
    const double offset = wall.ZoneHoursAt(instant);
    event.zoneHours = std::clamp(*event.zoneHours + offset - row.zoneHours, 0.0, 24.0);
    if (offset != row.zoneHours) event.changedZoneHours = offset;
  }
}

// The Julian date of the 0 h zone time of the planet's sky on `date`.
double SkyJD(const SweepDate& date) {
  return date.midnightJD - date.zoneHours / 24.0;
}

// The day's Sun and twilight passes and the Sun's places, worked out.
SolarDay WorkOutSolarDay(const SweepDate& date, const SweepPlace& place, SweepCache& cache) {
  SolarDay day;
  day.sun = RefineSolarPair(BodyKind::kSun, place, date, cache);
  day.twilight = RefineSolarPair(BodyKind::kTwilight, place, date, cache);
  day.startJD = ProvisionalJD(0.0, date).jd;
  day.startSun = cache.SunAt(day.startJD, true);
  day.skySun = SunPosition(SkyJD(date));
  return day;
}

// The day's Sun and twilight passes and the Sun's places, from the memo if it has them
// (else worked out into `own`, and into the memo).
const SolarDay& SolarTimes(const SweepDate& date, const SweepPlace& place, SweepCache& cache,
                           MemoSlot slot, SolarDay& own) {
  if (slot.memo == nullptr) return own = WorkOutSolarDay(date, place, cache);
  std::vector<SolarMemo::Slot>& slots = slot.memo->slots;
  if (slots.size() <= slot.index) slots.resize(slot.index + 1);
  SolarMemo::Slot& kept = slots[slot.index];
  const auto key =
      std::tuple{place.latitude.degrees, place.longitudeHours, date.midnightJD, date.zoneHours};
  if (kept.key != key) {
    kept.day = WorkOutSolarDay(date, place, cache);
    kept.key = key;
  }
  return kept.day;
}

// The day's row by the passes, the planet's carrying on from `planetPair`, the day
// before's; without the date's zone's clock changes.
DayRow SweepRow(const SweepDate& date, const SweepPlace& place, const std::optional<Planet>& planet,
                SweepCache& cache, PassTimes& planetPair, MemoSlot slot) {
  SolarDay own;
  const SolarDay& solar = SolarTimes(date, place, cache, slot, own);
  if (planet) {
    cache.KnowPassStart(solar.startJD, solar.startSun);
    planetPair =
        RefinePlanetPair(*planet, place, date, cache, planetPair.prevRise, planetPair.prevSet);
  }
  DayRow row;
  row.month = date.month;
  row.day = date.day;
  row.zoneHours = date.zoneHours;
  row[Curve::kSunrise] = EventOf(solar.sun.rise, solar.sun.riseAboveAllDay);
  row[Curve::kSunset] = EventOf(solar.sun.set, solar.sun.setAboveAllDay);
  row[Curve::kTwilightBegin] = EventOf(solar.twilight.rise, solar.twilight.riseAboveAllDay);
  row[Curve::kTwilightEnd] = EventOf(solar.twilight.set, solar.twilight.setAboveAllDay);
  row[Curve::kPlanetRise] = EventOf(planetPair.rise, planetPair.riseAboveAllDay);
  row[Curve::kPlanetSet] = EventOf(planetPair.set, planetPair.setAboveAllDay);
  ApplySeasonalCorrection(row);
  if (planet) row.sky = ClassicSky(*planet, SkyJD(date), solar.skySun);
  return row;
}

// A day longer than 24 hours (the clocks went back): the day swept again on the clock of
// its end, whose 24 hours end with it, gives the events of its last hours that the
// first sweep did not reach, where the row has none of that kind.
void AddLateEvents(const WallDay& wall, const DayRow& late, DayRow& row) {
  const double lateStart = wall.endJD - 1;
  for (std::size_t k = 0; k < row.events.size(); ++k) {
    const DayEvent& event = late.events[k];
    if (row.events[k].Happens() || !event.Happens()) continue;
    const double instant = lateStart + *event.zoneHours / 24.0;
    if (instant < wall.startJD + 1 || !wall.Holds(instant)) continue;
    row.events[k].zoneHours = std::clamp(wall.ClockHoursAt(instant), 0.0, 24.0);
    if (wall.ZoneHoursAt(instant) != row.zoneHours) {
      row.events[k].changedZoneHours = wall.ZoneHoursAt(instant);
    }
  }
}

}  // namespace

SweepDate DateOf(std::int16_t year, std::int16_t month, std::int16_t day, double zoneHours) {
  return {year, month, day, zoneHours, CalendarToJD(day, month, year)};
}

SweepPlace PlaceOf(double latitudeDeg, double longitudeHours) {
  return {LatitudeOf(latitudeDeg), longitudeHours};
}

void SweepCache::KnowPassStart(double jd, const SunPlace& place) {
  passStart_ = {jd, place};
}

const SunPlace& SweepCache::SunAt(double jd, bool passStart) {
  if (jd == passStart_.jd) return passStart_.place;
  if (jd == lastInstant_.jd) return lastInstant_.place;
  SunEntry& entry = passStart ? passStart_ : lastInstant_;
  entry.jd = jd;
  entry.place = SunPosition(jd);
  return entry.place;
}

Real SweepCache::SiderealAtMidnight(double midnightJD) {
  SiderealEntry& entry = sidereal_[static_cast<std::size_t>(
      static_cast<std::int64_t>(midnightJD + 0.5) & (std::ssize(sidereal_) - 1))];
  if (entry.midnightJD != midnightJD) {
    entry.midnightJD = midnightJD;
    entry.hours = LocalSiderealTime(midnightJD, 0.0);
  }
  return entry.hours;
}

ProvisionalInstant ProvisionalJD(std::optional<Real> zoneTime, const SweepDate& date) {
  const Real hours = StepHours(zoneTime);
  ProvisionalInstant instant;
  const Real wholeHours = Int(hours);
  const Real minutes = (hours - wholeHours) * 60.0;
  const Real wholeMinutes = Int(minutes);
  instant.hour = static_cast<std::int16_t>(wholeHours);
  instant.minute = static_cast<std::int16_t>(wholeMinutes);
  instant.seconds = (minutes - wholeMinutes) * 60.0;
  instant.jd =
      date.midnightJD + DayFraction(instant.hour, instant.minute, instant.seconds, date.zoneHours);
  return instant;
}

// The Sun or twilight pair by fixed-point refinement: the Sun's place at the two
// provisional instants gives the sidereal times of rising and setting, these give zone
// times, and the step repeats until both times move less than 30 seconds, or until the
// step bound (then HandOnUnsettled chooses what is kept).
PassTimes RefineSolarPair(BodyKind kind, const SweepPlace& place, const SweepDate& date,
                          SweepCache& cache) {
  PairPass pass;
  PassTimes& t = pass.t;
  UnsettledWatch& riseWatch = pass.riseWatch;
  UnsettledWatch& setWatch = pass.setWatch;
  for (;;) {
    const double riseJD = ProvisionalJD(t.rise, date).jd;
    const double setJD = ProvisionalJD(t.set, date).jd;
    const bool passStart = t.steps == 0;
    const SunPlace sunAtRise = cache.SunAt(riseJD, passStart);
    const SunPlace sunAtSet = cache.SunAt(setJD, passStart);
    const RiseSet lst = RiseSetTimes(kind, place.latitude, sunAtRise.decDeg, sunAtSet.decDeg,
                                     sunAtRise.raHours, sunAtSet.raHours);
    FinishStep(lst, {riseJD, setJD}, place, date, cache, pass);
    if (Settled(t.rise, t.prevRise) && Settled(t.set, t.prevSet)) {
      t.end = PassEnd::kConverged;
      break;
    }
    if (StoppedAtStepBound(t, riseWatch, setWatch)) break;
  }
  NoteAllDay(riseWatch, setWatch, t);
  return t;
}

// The planet's pair, refined like the Sun's, with the planet's place from its elements at
// the mean of the two provisional instants. Besides settling, the pass ends when a step
// undid the step before it (a two-step cycle), or at the step bound.
PassTimes RefinePlanetPair(Planet planet, const SweepPlace& place, const SweepDate& date,
                           SweepCache& cache, std::optional<Real> dayBeforeRise,
                           std::optional<Real> dayBeforeSet) {
  PairPass pass;
  PassTimes& t = pass.t;
  t.prevRise = dayBeforeRise;
  t.prevSet = dayBeforeSet;
  UnsettledWatch& riseWatch = pass.riseWatch;
  UnsettledWatch& setWatch = pass.setWatch;
  for (;;) {
    const Real riseStepBefore = StepHours(t.rise) - StepHours(t.prevRise);
    const Real setStepBefore = StepHours(t.set) - StepHours(t.prevSet);
    const double riseJD = ProvisionalJD(t.rise, date).jd;
    const double setJD = ProvisionalJD(t.set, date).jd;
    const bool passStart = t.steps == 0;
    const SunPlace sunAtRise = cache.SunAt(riseJD, passStart);
    const SunPlace sunAtSet = cache.SunAt(setJD, passStart);
    // Both places share the elements of the mean instant, and so the planet's point on
    // its orbit.
    const double midJD = (riseJD + setJD) / 2.0;
    const OrbitPoint point = PointOnOrbit(PlanetElements(planet, midJD));
    const EquatorialPlace atRise = PlanetPosition(point, riseJD, sunAtRise);
    const EquatorialPlace atSet = PlanetPosition(point, setJD, sunAtSet);
    const RiseSet lst = RiseSetTimes(BodyKind::kPlanet, place.latitude, atRise.decDeg, atSet.decDeg,
                                     atRise.raHours, atSet.raHours);
    FinishStep(lst, {riseJD, setJD}, place, date, cache, pass);
    const Real riseStep = StepHours(t.rise) - StepHours(t.prevRise);
    const Real setStep = StepHours(t.set) - StepHours(t.prevSet);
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
    if (StoppedAtStepBound(t, riseWatch, setWatch)) break;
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

DaySky ClassicSky(Planet planet, double jd, const SunPlace& sun) {
  const RectangularAu helio =
      HeliocentricPosition(PointOnOrbit(PlanetElements(planet, jd)), MeanObliquityRad(jd));
  // From the equator of date to the ecliptic of date.
  const Real obliquity = MeanObliquityRad(jd);
  const Real c = std::cos(obliquity);
  const Real s = std::sin(obliquity);
  auto ecliptic = [c, s](Real x, Real y, Real z) {
    return EclipticXyz{x, y * c + z * s, -y * s + z * c};
  };
  const PlanetBrightness b =
      BrightnessOf(planet, ecliptic(sun.xAu, sun.yAu, sun.zAu),
                   ecliptic(helio.x + sun.xAu, helio.y + sun.yAu, helio.z + sun.zAu),
                   (jd - 2451545.0) / 36525.0);
  return {b.elongationDeg, b.magnitude};
}

YearTable SweepYear(const YearRequest& request, const MonthDone& monthDone, SolarMemo* solar) {
  YearTable table;
  table.request = request;
  table.method = Method::kLowPrecision;
  table.days.reserve(366);
  const SweepPlace place = PlaceOf(request.latitudeDeg, request.longitude.Hours());
  const std::optional<Planet> planet = request.planet;
  SweepCache cache;
  PassTimes planetPair;  // the planet pass carries its previous values from day to day
  if (!planet) planetPair.rise = planetPair.set = std::nullopt;  // no planet, below all day
  const std::vector<CalendarDay> days = DaysOfYear(request.year);
  for (const auto [month, day] : days) {
    const SweepDate date =
        DateOf(request.year, month, day, request.ZoneHoursOnDay(table.days.size()));
    const PassTimes dayBefore = planetPair;
    const std::size_t dayIndex = table.days.size();
    DayRow row = SweepRow(date, place, planet, cache, planetPair, {solar, 2 * dayIndex});
    if (const WallDay* wall = request.WallDayOf(dayIndex)) {
      FollowClockChange(*wall, row);
      if (wall->endJD - wall->startJD > 1 + 1e-9) {
        PassTimes latePair = dayBefore;
        const DayRow late = SweepRow(DateOf(request.year, month, day, wall->EndZoneHours()), place,
                                     planet, cache, latePair, {solar, 2 * dayIndex + 1});
        AddLateEvents(*wall, late, row);
      }
    }
    table.days.push_back(row);
    // The progress line after the month's last day.
    const bool monthEnds = table.days.size() == days.size() || days[table.days.size()].day == 1;
    if (monthDone && monthEnds) monthDone(month + 1);
  }
  return table;
}

}  // namespace planetvis
