#include "precise/precise.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "parallel/parallel.h"
#include "precise/sky.h"
#include "table/horizon.h"
#include "table/planets.h"
#include "timescales/calendar.h"
#include "timescales/julian_date.h"
#include "timescales/real.h"

namespace planetvis {

namespace {

using precise_sky::Dot;
using precise_sky::EvenGrid;
using precise_sky::Interpolate;
using precise_sky::Norm;
using precise_sky::PlaceGrid;
using precise_sky::PoleNode;
using precise_sky::Scale;
using precise_sky::SkyPlaces;
using precise_sky::Sub;
using precise_sky::TTOfUT;
using precise_sky::Vec3;

// Altitudes of the events: geometric altitude of the body's centre, radians.
constexpr double kSunAltitudeRad = -kSunRiseSetDepressionArcmin / 60.0 * kRadiansPerDegree;
constexpr double kPlanetAltitudeRad = -kPlanetRiseSetDepressionArcmin / 60.0 * kRadiansPerDegree;
// Moonrise and moonset: the Moon's upper limb at the horizon with the standard refraction,
// its topocentric centre 34' plus its topocentric semidiameter below the horizon.
constexpr double kMoonLimbAltitudeRad = -kMoonLimbDepressionArcmin / 60.0 * kRadiansPerDegree;
constexpr double kMoonRadiusAu = 1737.4e3 / ERFA_DAU;  // mean radius

// The Moon's phases are looked for day by day: it gains 11 to 15 degrees a day on the
// Sun, so that no two phases fall in one step.
constexpr double kPhaseStepDays = 1;
// The altitude is looked at every 3 hours of the day. Between two looks it changes
// monotonically unless it passes an extreme; extremes (about 12 hours apart) are looked
// for apart, so that a rising and a setting inside one step are not missed.
constexpr int kStepsPerDay = 8;
// An extreme of the sampled sine of the altitude lies within this of the true one: the
// look nearest a culmination is at most an hour and a half (22.5 degrees of hour angle)
// from it, which moves the sine by at most 1 - cos 22.5 degrees = 0.076.
constexpr double kExtremeMargin = 0.09;
// Events are refined to a hundredth of a second, days.
constexpr double kRootToleranceDays = 0.01 / ERFA_DAYSEC;
// Extremes are located to a second, days: the sine there is then within 3e-9 of its
// extreme.
constexpr double kExtremeToleranceDays = 1.0 / ERFA_DAYSEC;

// What one place's year reads of the sky: the Sun's places, the planet's and the
// Moon's when they are asked for, and the pole.
struct Places {
  const PlaceGrid& sun;
  const PlaceGrid* planet;
  const PlaceGrid* moon;
  const EvenGrid<PoleNode>& poles;  // for the ecliptic of date
};

// The observer on the WGS84 ellipsoid at sea level: terrestrial position (AU), the
// local vertical and the direction of the east point (unit vectors).
struct Observer {
  Vec3 positionAu;
  Vec3 up;
  Vec3 east;
};

Observer MakeObserver(double latitudeDeg, double longitudeDeg) {
  const double phi = latitudeDeg * kRadiansPerDegree;
  const double lambda = longitudeDeg * kRadiansPerDegree;
  double xyz[3];
  eraGd2gc(ERFA_WGS84, lambda, phi, 0.0, xyz);
  return {{xyz[0] / ERFA_DAU, xyz[1] / ERFA_DAU, xyz[2] / ERFA_DAU},
          {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)},
          {-std::sin(lambda), std::cos(lambda), 0.0}};
}

// One day of the year's rows: the program's own calendar (Julian up to 1582), so that
// both methods name the same days. Each row's 0h UT comes from the program's own Julian
// dates; from 15 October 1582 on they agree with ERFA's eraCal2jd, which counts Gregorian
// throughout. A named zone's day is that of its clocks, from 00:00 to 24:00 as they show
// them.
struct ZoneDay {
  std::int16_t month, day;
  double zoneHours;     // the offset at the day's 00:00
  double startUT;       // 00:00 on the day's clock, UT Julian date
  double startEra;      // the Earth rotation angle then, radians
  double lengthDays;    // to the next day's 00:00: 1, or 23 or 25 hours on a change day
  const WallDay* wall;  // a named zone's clock, or none for a fixed zone
};

// The Earth rotation angle grows uniformly with UT (IAU 2000), radians a day.
constexpr double kEraRadPerDay = 2 * ERFA_DPI * 1.00273781191135448;

// A body's place seen from the observer `t` days after the start of day `z`, terrestrial
// axes, AU. The Earth rotation angle turns the intermediate system into the terrestrial
// one (polar motion and diurnal aberration, both below 0.5", left out).
Vec3 Topocentric(const PlaceGrid& grid, const Observer& observer, const ZoneDay& z, double t) {
  const Vec3 p = Interpolate(grid, z.startUT + t);
  const double era = z.startEra + kEraRadPerDay * t;
  const double c = std::cos(era);
  const double s = std::sin(era);
  const Vec3 terrestrial = {c * p[0] + s * p[1], -s * p[0] + c * p[1], p[2]};
  return Sub(terrestrial, observer.positionAu);
}

// Sine of the geometric altitude of a body's centre for the observer, `t` days after the
// start of day `z`.
double SineAltitude(const PlaceGrid& grid, const Observer& observer, const ZoneDay& z, double t) {
  const Vec3 topocentric = Topocentric(grid, observer, z, t);
  return Dot(topocentric, observer.up) / Norm(topocentric);
}

// Sine of the geometric altitude of the Moon's upper limb: its centre's altitude raised
// by its topocentric semidiameter.
double MoonLimbSine(const PlaceGrid& moon, const Observer& observer, const ZoneDay& z, double t) {
  const Vec3 topocentric = Topocentric(moon, observer, z, t);
  const double distance = Norm(topocentric);
  const double altitude = std::asin(Dot(topocentric, observer.up) / distance);
  return std::sin(altitude + std::asin(kMoonRadiusAu / distance));
}

// cos(declination) sin(hour angle) of a body for the observer: it passes zero upward at
// the upper meridian transit, downward at the lower.
double WestwardSine(const PlaceGrid& grid, const Observer& observer, const ZoneDay& z, double t) {
  const Vec3 topocentric = Topocentric(grid, observer, z, t);
  return -Dot(topocentric, observer.east) / Norm(topocentric);
}

// One look at the altitude: days after the day's 00:00 and the sine.
struct Knot {
  double t;
  double sine;
};

// Where the straight line between two knots crosses `target`.
double LineCrossing(const Knot& lo, const Knot& hi, double target) {
  return lo.t + (target - lo.sine) * (hi.t - lo.t) / (hi.sine - lo.sine);
}

// The value and the slope at t of the polynomial through `knots` (2 to 4 of them).
std::pair<double, double> ThroughKnots(std::span<const Knot> knots, double t) {
  double value = 0, slope = 0;
  for (std::size_t j = 0; j < knots.size(); ++j) {
    double weight = 1, weightSlope = 0;
    for (std::size_t m = 0; m < knots.size(); ++m) {
      if (m == j) continue;
      const double span = knots[j].t - knots[m].t;
      weightSlope = (weightSlope * (t - knots[m].t) + weight) / span;
      weight *= (t - knots[m].t) / span;
    }
    value += weight * knots[j].sine;
    slope += weightSlope * knots[j].sine;
  }
  return {value, slope};
}

// A first guess of the crossing of `target` between knots i and i + 1: where the cubic
// through them and the knots either side, as far as the sine keeps its sense, crosses it.
// With knots 3 hours apart that is within a few minutes of the crossing; the straight line
// between the two where the polynomial will not do.
double GuessCrossing(const std::vector<Knot>& knots, std::size_t i, double target) {
  const Knot& lo = knots[i];
  const Knot& hi = knots[i + 1];
  const double line = LineCrossing(lo, hi, target);
  const double sense = hi.sine - lo.sine;
  std::size_t first = i, last = i + 1;
  if (i > 0 && (lo.sine - knots[i - 1].sine) * sense > 0) first = i - 1;
  if (i + 2 < knots.size() && (knots[i + 2].sine - hi.sine) * sense > 0) last = i + 2;
  const std::span<const Knot> around(knots.data() + first, last - first + 1);
  double t = line;
  for (int step = 0; step < 4; ++step) {
    const auto [value, slope] = ThroughKnots(around, t);
    if (!(slope * sense > 0)) return line;
    const double move = (value - target) / slope;
    t -= move;
    if (!(t > lo.t && t < hi.t)) return line;
    if (std::abs(move) < kRootToleranceDays) break;
  }
  return t;
}

// The event of a threshold crossing between two knots with values on either side of
// `target`, from a first guess inside them: secant steps from the last two looks, kept
// inside the shrinking bracket of the crossing (a step outside it goes halfway instead).
// Once a step is below kRootToleranceDays and the step before it below a minute, the
// crossing is nearer than the steps fall by a factor of a thousand at each, and the last
// is taken without another look.
template <typename F>
double RefineCrossing(const F& sine, Knot lo, Knot hi, double target, double guess) {
  constexpr double kConvergingDays = 60.0 / ERFA_DAYSEC;
  double a = lo.t, fa = lo.sine - target;
  double b = hi.t, fb = hi.sine - target;
  Knot before{a, fa};
  Knot last{guess, sine(guess) - target};
  double lastStep = b - a;
  for (int i = 0; i < 60; ++i) {
    if ((last.sine < 0) == (fa < 0)) {
      a = last.t;
      fa = last.sine;
    } else {
      b = last.t;
      fb = last.sine;
    }
    if (b - a <= kRootToleranceDays) break;
    // The first step from the guess goes by the bracket's far end.
    if (i == 0) before = (last.t == a) ? Knot{b, fb} : Knot{a, fa};
    double next = last.t - last.sine * (last.t - before.t) / (last.sine - before.sine);
    if (!(next > a && next < b)) next = (a + b) / 2;
    const double step = std::abs(next - last.t);
    if (step < kRootToleranceDays && lastStep < kConvergingDays) return next;
    lastStep = step;
    before = last;
    last = {next, sine(next) - target};
  }
  return last.t;
}

// The extreme of the altitude near the look `here` between its neighbours `prev` and
// `next`, where it is highest (`highest`) or lowest among the three: successive parabolas
// through the best three looks, a golden-section step where a parabola's vertex falls
// outside them, until the vertex moves by less than kExtremeToleranceDays.
template <typename F>
Knot LocateExtreme(const F& sine, Knot prev, Knot here, Knot next, bool highest) {
  constexpr double kInvPhi = 0.6180339887498949;
  const double sign = highest ? 1.0 : -1.0;
  // Looked for as a maximum of sign * sine.
  Knot x0{prev.t, sign * prev.sine}, x1{here.t, sign * here.sine}, x2{next.t, sign * next.sine};
  for (int i = 0; i < 60 && x2.t - x0.t > kExtremeToleranceDays; ++i) {
    const double p = (x1.t - x0.t) * (x1.sine - x2.sine);
    const double q = (x1.t - x2.t) * (x1.sine - x0.sine);
    const double denominator = 2 * (p - q);
    double u = x1.t - ((x1.t - x0.t) * p - (x1.t - x2.t) * q) / denominator;
    if (!(u > x0.t && u < x2.t)) {
      u = (x1.t - x0.t > x2.t - x1.t) ? x1.t - (1 - kInvPhi) * (x1.t - x0.t)
                                      : x1.t + (1 - kInvPhi) * (x2.t - x1.t);
    } else if (std::abs(u - x1.t) < kExtremeToleranceDays) {
      break;
    }
    const Knot k{u, sign * sine(u)};
    if (k.sine > x1.sine) {
      if (u < x1.t)
        x2 = x1;
      else
        x0 = x1;
      x1 = k;
    } else if (u < x1.t) {
      x0 = k;
    } else {
      x2 = k;
    }
  }
  return {x1.t, sign * x1.sine};
}

std::vector<ZoneDay> ZoneDaysOf(const YearRequest& request) {
  std::vector<ZoneDay> zoneDays;
  zoneDays.reserve(366);
  for (const auto [m, d] : DaysOfYear(request.year)) {
    const WallDay* wall = request.WallDayOf(zoneDays.size());
    const double zone = request.ZoneHoursOnDay(zoneDays.size());
    const double midnightUT = std::floor(CalendarToJD(d, m, request.year)) + 0.5;
    const double start = wall != nullptr ? wall->startJD : midnightUT - zone / 24.0;
    const double length = wall != nullptr ? wall->endJD - wall->startJD : 1.0;
    zoneDays.push_back({m, d, zone, start, eraEra00(ERFA_DJ00, start - ERFA_DJ00), length, wall});
  }
  return zoneDays;
}

// The clock time of the instant `t` days after the start of day `z`, hours after its
// 00:00, and the offset in force then where it is not the day's.
struct ClockTime {
  double hours;
  std::optional<double> changedZoneHours;
};

ClockTime ClockTimeOf(double t, const ZoneDay& z) {
  ClockTime clock{t * 24.0, std::nullopt};
  if (z.wall != nullptr && !z.wall->changes.empty()) {
    const double offset = z.wall->ZoneHoursAt(z.startUT + t);
    clock.hours += offset - z.zoneHours;
    if (offset != z.zoneHours) clock.changedZoneHours = offset;
  }
  return clock;
}

// Days after the start of day `z` of an event the day's search found.
double DaysAfterStart(const DayEvent& event, const ZoneDay& z) {
  return (*event.zoneHours - (event.changedZoneHours.value_or(z.zoneHours) - z.zoneHours)) / 24;
}

// The first rising and setting through one altitude in one day, or the state the body
// kept when one of them is missing.
struct DayCrossings {
  DayEvent rising;
  DayEvent setting;
};

DayCrossings CrossingsOfDay(const auto& sine, const std::vector<Knot>& knots, double target,
                            const ZoneDay& z) {
  std::optional<double> rising;
  std::optional<double> setting;
  // Time spent above the altitude, days, to name the state of a day without an event.
  double aboveDays = 0;
  double since = knots.front().t;
  bool above = knots.front().sine >= target;
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    const Knot& lo = knots[i];
    const Knot& hi = knots[i + 1];
    const bool loAbove = lo.sine >= target;
    const bool hiAbove = hi.sine >= target;
    if (loAbove == hiAbove) continue;
    const double t = RefineCrossing(sine, lo, hi, target, GuessCrossing(knots, i, target));
    // Where the clocks go back across midnight, a crossing the clocks date to the day
    // before or after belongs to that day's row.
    const bool own = z.wall == nullptr || z.wall->elsewhere.empty() || z.wall->Holds(z.startUT + t);
    if (hiAbove && !rising && own) rising = t;
    if (!hiAbove && !setting && own) setting = t;
    if (above) aboveDays += t - since;
    since = t;
    above = hiAbove;
  }
  if (above) aboveDays += knots.back().t - since;
  // A day with only the other crossing, or none, is named after the state the body kept
  // for the longer part of the day; without any crossing that is the state all day.
  const AllDay state = aboveDays > 0.5 * z.lengthDays ? AllDay::kAbove : AllDay::kBelow;
  auto toEvent = [state, &z](std::optional<double> t) {
    DayEvent e;
    if (t) {
      const ClockTime clock = ClockTimeOf(*t, z);
      e.zoneHours = std::clamp(clock.hours, 0.0, 24.0);
      e.changedZoneHours = clock.changedZoneHours;
    }
    e.allDay = state;
    return e;
  };
  return {toEvent(rising), toEvent(setting)};
}

// Looks at the altitude every step (about 3 hours) over a day of `lengthDays` (days after
// its 00:00), with one more on either side, and the extremes that come near any of the
// targets.
template <typename F>
std::vector<Knot> LookAtDay(const F& sine, double lengthDays,
                            std::initializer_list<double> targets) {
  const int steps = std::max(1, static_cast<int>(std::ceil(lengthDays * kStepsPerDay - 1e-9)));
  std::vector<Knot> looks;
  looks.reserve(static_cast<std::size_t>(steps) + 3);
  for (int j = -1; j <= steps + 1; ++j) {
    const double t = lengthDays * static_cast<double>(j) / steps;
    looks.push_back({t, sine(t)});
  }
  std::vector<Knot> knots;
  knots.reserve(looks.size() + 1);
  for (std::size_t i = 1; i + 1 < looks.size(); ++i) {
    const Knot& prev = looks[i - 1];
    const Knot& here = looks[i];
    const Knot& next = looks[i + 1];
    // Extreme at or next to this look: a pair of crossings could hide beside it.
    if ((here.sine - prev.sine) * (next.sine - here.sine) <= 0) {
      const bool near = std::any_of(targets.begin(), targets.end(), [&](double target) {
        return std::abs(here.sine - target) < kExtremeMargin;
      });
      if (near) {
        const Knot extreme = LocateExtreme(sine, prev, here, next, here.sine >= prev.sine);
        // Not the look itself again when it is the extreme found.
        if (extreme.t != here.t && extreme.t > 0 && extreme.t < lengthDays) {
          knots.push_back(extreme);
        }
      }
    }
    knots.push_back(here);
  }
  std::sort(knots.begin(), knots.end(), [](const Knot& a, const Knot& b) { return a.t < b.t; });
  return knots;
}

// The sines of the altitudes the day's events are found at.
struct Targets {
  double sun = std::sin(kSunAltitudeRad);
  double twilight = 0;
  double planet = std::sin(kPlanetAltitudeRad);
  std::optional<double> minAltitude;  // the planet's, when asked
  double moonLimb = std::sin(kMoonLimbAltitudeRad);
};

// The illuminated fraction of the Moon's disc at a UT instant, from the phase angle at
// the Moon between the Sun and the Earth: 0 at new Moon, 1 at full.
double IlluminatedFraction(const Places& places, double utJD) {
  const Vec3 sun = Interpolate(places.sun, utJD);
  const Vec3 moon = Interpolate(*places.moon, utJD);
  const Vec3 toSun = Sub(sun, moon);
  const double cosPhase = -Dot(moon, toSun) / (Norm(moon) * Norm(toSun));
  return (1 + cosPhase) / 2;
}

// The planet's and the Moon's events beyond the six of one zone day.
void AddObservingEvents(DayRow& row, const ZoneDay& z, const Places& places,
                        const Observer& observer, const Targets& targets, bool transit) {
  if (places.planet) {
    const PlaceGrid& grid = *places.planet;
    auto planet = [&](double t) { return SineAltitude(grid, observer, z, t); };
    if (targets.minAltitude) {
      const DayCrossings high = CrossingsOfDay(
          planet, LookAtDay(planet, z.lengthDays, {*targets.minAltitude}), *targets.minAltitude, z);
      row.observing.planetAbove = high.rising;
      row.observing.planetBelow = high.setting;
    }
    if (transit) {
      auto west = [&](double t) { return WestwardSine(grid, observer, z, t); };
      const DayEvent at = CrossingsOfDay(west, LookAtDay(west, z.lengthDays, {0.0}), 0.0, z).rising;
      row.observing.planetTransit = at;
      if (at.Happens()) {
        row.observing.transitAltitudeDeg =
            std::asin(planet(DaysAfterStart(at, z))) / kRadiansPerDegree;
      }
    }
  }
  if (places.moon) {
    const PlaceGrid& grid = *places.moon;
    auto moon = [&](double t) { return MoonLimbSine(grid, observer, z, t); };
    const DayCrossings events = CrossingsOfDay(
        moon, LookAtDay(moon, z.lengthDays, {targets.moonLimb}), targets.moonLimb, z);
    row.observing.moonrise = events.rising;
    row.observing.moonset = events.setting;
    row.observing.moonIlluminated = IlluminatedFraction(places, z.startUT);
  }
}

DayRow ComputeDay(const ZoneDay& z, const Places& places, const Observer& observer,
                  const Targets& targets, bool transit) {
  DayRow row;
  row.month = z.month;
  row.day = z.day;
  row.zoneHours = z.zoneHours;
  if (z.wall != nullptr && !z.wall->changes.empty()) row.endZoneHours = z.wall->EndZoneHours();
  // A day the clocks skip has no events, and the state of the night.
  if (z.lengthDays <= 0) return row;
  // Times inside the search are days after the day's 00:00.
  auto sun = [&](double t) { return SineAltitude(places.sun, observer, z, t); };
  const std::vector<Knot> sunKnots = LookAtDay(sun, z.lengthDays, {targets.sun, targets.twilight});
  const DayCrossings sunEvents = CrossingsOfDay(sun, sunKnots, targets.sun, z);
  const DayCrossings twilight = CrossingsOfDay(sun, sunKnots, targets.twilight, z);
  row[Curve::kSunrise] = sunEvents.rising;
  row[Curve::kSunset] = sunEvents.setting;
  row[Curve::kTwilightBegin] = twilight.rising;
  row[Curve::kTwilightEnd] = twilight.setting;
  if (places.planet) {
    auto planet = [&](double t) { return SineAltitude(*places.planet, observer, z, t); };
    const DayCrossings planetEvents = CrossingsOfDay(
        planet, LookAtDay(planet, z.lengthDays, {targets.planet}), targets.planet, z);
    row[Curve::kPlanetRise] = planetEvents.rising;
    row[Curve::kPlanetSet] = planetEvents.setting;
  }
  AddObservingEvents(row, z, places, observer, targets, transit);
  return row;
}

// The planet's angle from the Sun and its magnitude at a UT instant, from the places in
// the intermediate system turned into the ecliptic of date: its pole from the places'
// poles, the equinox where it crosses the equator.
DaySky SkyAt(const Places& places, Planet planet, double utJD) {
  const double tt = TTOfUT(utJD);
  const Vec3 pole = precise_sky::EclipticPole(places.poles, tt);
  const Vec3 x = Scale(Vec3{-pole[1], pole[0], 0.0}, 1.0 / std::hypot(pole[0], pole[1]));
  const Vec3 y = {pole[1] * x[2] - pole[2] * x[1], pole[2] * x[0] - pole[0] * x[2],
                  pole[0] * x[1] - pole[1] * x[0]};
  auto ecliptic = [&](const Vec3& v) { return EclipticXyz{Dot(v, x), Dot(v, y), Dot(v, pole)}; };
  const PlanetBrightness b =
      BrightnessOf(planet, ecliptic(Interpolate(places.sun, utJD)),
                   ecliptic(Interpolate(*places.planet, utJD)), (tt - ERFA_DJ00) / ERFA_DJC);
  return {b.elongationDeg, b.magnitude};
}

// The Moon's geocentric apparent ecliptic longitude less the Sun's at a UT instant,
// radians, -pi to pi.
double LongitudeFromSun(const Places& places, double utJD) {
  const Vec3 sun = Interpolate(places.sun, utJD);
  const Vec3 moon = Interpolate(*places.moon, utJD);
  const Vec3 n = precise_sky::EclipticPole(places.poles, TTOfUT(utJD));
  const Vec3 cross = {sun[1] * moon[2] - sun[2] * moon[1], sun[2] * moon[0] - sun[0] * moon[2],
                      sun[0] * moon[1] - sun[1] * moon[0]};
  return std::atan2(Dot(n, cross), Dot(sun, moon) - Dot(sun, n) * Dot(moon, n));
}

// An angle brought to -pi to pi.
double WrapAngle(double radians) {
  return std::remainder(radians, 2 * ERFA_DPI);
}

// The zone day whose clocks show `instant`: the last one begun, or the one before it where
// the two share a stretch the clocks go back over; none outside the year.
std::optional<std::size_t> ZoneDayOf(const std::vector<ZoneDay>& zoneDays, double instant) {
  const auto after = std::upper_bound(zoneDays.begin(), zoneDays.end(), instant,
                                      [](double jd, const ZoneDay& z) { return jd < z.startUT; });
  const auto begun = static_cast<std::size_t>(after - zoneDays.begin());
  for (std::size_t k = begun; k > 0 && begun - k < 2; --k) {
    const ZoneDay& z = zoneDays[k - 1];
    if (z.wall != nullptr ? z.wall->Holds(instant) : instant < z.startUT + z.lengthDays) {
      return k - 1;
    }
  }
  return std::nullopt;
}

// The phases from firstUT to lastUT, each on the zone day it falls in.
std::vector<MoonPhase> FindMoonPhases(const Places& places, const std::vector<ZoneDay>& zoneDays,
                                      double firstUT, double lastUT) {
  std::vector<MoonPhase> phases;
  double before = LongitudeFromSun(places, firstUT);
  for (double t = firstUT; t < lastUT; t += kPhaseStepDays) {
    const double after = LongitudeFromSun(places, t + kPhaseStepDays);
    for (int k = 0; k < 4; ++k) {
      const double target = k * ERFA_DPI / 2;
      const Knot lo{0, WrapAngle(before - target)};
      const Knot hi{kPhaseStepDays, WrapAngle(after - target)};
      if (!(lo.sine < 0 && hi.sine >= 0 && hi.sine - lo.sine < ERFA_DPI)) continue;
      auto offset = [&](double dt) { return WrapAngle(LongitudeFromSun(places, t + dt) - target); };
      const double instant = t + RefineCrossing(offset, lo, hi, 0.0, LineCrossing(lo, hi, 0.0));
      const std::optional<std::size_t> day = ZoneDayOf(zoneDays, instant);
      if (!day) continue;
      const ClockTime clock = ClockTimeOf(instant - zoneDays[*day].startUT, zoneDays[*day]);
      phases.push_back({static_cast<MoonPhaseKind>(k), *day, std::min(clock.hours, 24.0),
                        clock.changedZoneHours, instant});
    }
    before = after;
  }
  return phases;
}

}  // namespace

std::string PreciseYearRefusal() {
  return "precise times need a year from " + std::to_string(kPreciseFirstYear) + " to " +
         std::to_string(kPreciseLastYear);
}

namespace {

// Refuses a request the precise method cannot compute.
void CheckRequest(const YearRequest& request) {
  if (!PreciseYearSupported(request.year)) throw std::invalid_argument(PreciseYearRefusal());
  const std::optional<double>& minAltitude = request.observing.minAltitudeDeg;
  if (minAltitude && !(*minAltitude >= 0 && *minAltitude <= kMaxMinAltitudeDeg)) {
    throw std::invalid_argument("the minimum altitude is outside 0 to 60 degrees");
  }
}

// The UT of the first day's 00:00 and of the last day's end.
std::pair<double, double> StretchOf(const std::vector<ZoneDay>& zoneDays) {
  double firstUT = zoneDays.front().startUT;
  double lastUT = zoneDays.front().startUT + 1;
  for (const ZoneDay& z : zoneDays) {
    firstUT = std::min(firstUT, z.startUT);
    lastUT = std::max(lastUT, z.startUT + std::max(1.0, z.lengthDays));
  }
  return {firstUT, lastUT};
}

// The places one request reads of `sky`; throws std::invalid_argument when the sky lacks
// them.
Places PlacesOf(const YearRequest& request, const PreciseSky& sky) {
  if (sky.places == nullptr || sky.year != request.year) {
    throw std::invalid_argument("the sky was computed for another year than " +
                                std::to_string(request.year));
  }
  const SkyPlaces& all = *sky.places;
  const PlaceGrid* planet = request.planet ? all.PlanetPlaces(*request.planet) : nullptr;
  if (request.planet && planet == nullptr) {
    throw std::invalid_argument("the sky holds no places of " + PlanetFileName(*request.planet));
  }
  if (request.observing.moon && !all.moon) {
    throw std::invalid_argument("the sky holds no places of the Moon");
  }
  return {all.sun, planet, request.observing.moon ? &*all.moon : nullptr, all.poles};
}

}  // namespace

bool PreciseSky::Holds(Planet planet) const {
  return places != nullptr && places->PlanetPlaces(planet) != nullptr;
}

bool PreciseSky::HoldsMoon() const {
  return places != nullptr && places->moon.has_value();
}

PreciseSky ComputePreciseSky(int year, std::span<const Planet> planets, bool moon, int threads) {
  if (!PreciseYearSupported(year)) throw std::invalid_argument(PreciseYearRefusal());
  // From two days before the year's first 00:00 UT to two days after its end: every zone's
  // days, and the day either side its search looks into.
  const auto y = static_cast<std::int16_t>(year);
  const std::vector<CalendarDay> days = DaysOfYear(y);
  const double firstUT = std::floor(CalendarToJD(days.front().day, days.front().month, y)) + 0.5;
  const double lastUT = std::floor(CalendarToJD(days.back().day, days.back().month, y)) + 1.5;
  PreciseSky sky;
  sky.year = year;
  sky.places = std::make_shared<const SkyPlaces>(
      precise_sky::ComputeSkyPlaces(firstUT - 2, lastUT + 2, planets, moon, threads));
  return sky;
}

YearTable ComputePreciseYear(const YearRequest& request, const PreciseSky& sky, int threads) {
  CheckRequest(request);
  const Places places = PlacesOf(request, sky);
  const std::vector<ZoneDay> zoneDays = ZoneDaysOf(request);
  const auto [firstUT, lastUT] = StretchOf(zoneDays);
  if (firstUT - 1 < sky.places->firstUT || lastUT + 1 > sky.places->lastUT) {
    throw std::invalid_argument("the zone's days reach beyond the days of the sky");
  }
  const ObservingRequest& observing = request.observing;
  const Observer observer = MakeObserver(request.latitudeDeg, request.longitude.Degrees());
  Targets targets;
  targets.twilight = std::sin(-TwilightDepthDeg(observing.twilight) * kRadiansPerDegree);
  if (observing.minAltitudeDeg)
    targets.minAltitude = std::sin(*observing.minAltitudeDeg * kRadiansPerDegree);

  YearTable table;
  table.request = request;
  table.method = Method::kPrecise;
  // Each day from the places alone, so that the days may be shared among threads.
  table.days.resize(zoneDays.size());
  ForEachIndex(zoneDays.size(), threads, [&](std::size_t i) {
    table.days[i] = ComputeDay(zoneDays[i], places, observer, targets, observing.transit);
    // The planet against the Sun at the day's 0 h zone time.
    if (places.planet) table.days[i].sky = SkyAt(places, *request.planet, zoneDays[i].startUT);
  });
  if (places.moon) table.moonPhases = FindMoonPhases(places, zoneDays, firstUT, lastUT);
  return table;
}

YearTable ComputePreciseYear(const YearRequest& request, int threads) {
  CheckRequest(request);
  std::vector<Planet> planets;
  if (request.planet) planets.push_back(*request.planet);
  const PreciseSky sky = ComputePreciseSky(request.year, planets, request.observing.moon, threads);
  return ComputePreciseYear(request, sky, threads);
}

}  // namespace planetvis
