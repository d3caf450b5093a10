// The library's interface over the program's own folders: a query planned as the command
// line's request is, the year computed and drawn as the program does, and the tables
// turned into the interface's plain values and back.

#include "planetvis/planetvis.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "chart/chart.h"
#include "outputs/outputs.h"
#include "request/request.h"
#include "table/csv.h"
#include "timescales/julian_date.h"

namespace planetvis::api {
namespace {

namespace in = ::planetvis;

// The interface's enums are cast to the program's: the same values in the same order.
static_assert(static_cast<int>(Planet::kNeptune) == in::PlanetNumber(in::Planet::kNeptune));
// Each assertion compares the last enumerator of its pair, so a value added or removed ahead of it
// on one side alone stops the build; the order before it has to be kept alike by hand. AllDay and
// Method need no assertion because they are converted by name.
static_assert(static_cast<int>(Twilight::kAstronomical) ==
              static_cast<int>(in::TwilightDepth::kAstronomical));
static_assert(static_cast<int>(TableFormat::kIso) == static_cast<int>(in::TableFormat::kIso));
static_assert(static_cast<int>(ChartFormat::kPng) == static_cast<int>(in::ChartFormat::kPng));
static_assert(static_cast<int>(PageSize::kLegal) == static_cast<int>(in::PageSize::kLegal));
static_assert(static_cast<int>(Language::kEnglish) == static_cast<int>(in::Language::kEnglish));
static_assert(static_cast<int>(MoonPhaseKind::kLastQuarter) ==
              static_cast<int>(in::MoonPhaseKind::kLastQuarter));

// Throws std::invalid_argument with `what` unless `low <= value <= high`.
void CheckRange(double value, double low, double high, const std::string& what) {
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused too.
  // A year of 40000 gives the value in the message as 40000.000000, since std::to_string prints
  // six decimals.
  if (!(value >= low && value <= high)) {
    throw std::invalid_argument(what + " " + std::to_string(value) + " is outside " +
                                in::FixedDecimals(low, 0) + " to " + in::FixedDecimals(high, 0));
  }
}

// The program's request of `query`, its values checked as the command line checks them.
in::ChartRequest RequestOf(const YearQuery& query) {
  // The check comes before the cast to std::int16_t below; without it a year such as 40000 would
  // wrap to another year instead of being refused.
  CheckRange(query.year, -32768, 32767, "year");
  CheckRange(query.place.latitudeDeg, -90, 90, "latitude");
  CheckRange(query.place.longitudeDeg, -180, 180, "longitude");
  in::ChartRequest request;
  request.year = static_cast<std::int16_t>(query.year);
  // The list gets exactly one entry even without a planet: an empty optional, which stands for the
  // Sun and the twilight alone.
  request.planets = {query.planet ? std::optional(static_cast<in::Planet>(*query.planet))
                                  : std::nullopt};
  request.latitudeDeg = query.place.latitudeDeg;
  request.longitude = in::Longitude::FromDegrees(query.place.longitudeDeg);
  // A named zone wins: zoneHours is then neither checked nor passed on.
  if (query.place.timeZone.empty()) {
    CheckRange(query.place.zoneHours, -12, 14, "zone");
    request.zoneHours = query.place.zoneHours;
  } else {
    request.timeZoneName = query.place.timeZone;
  }
  // An unset method stays unset in the request, which leaves the choice to MethodOutsideDialogue
  // in PlanYear.
  if (query.method) {
    request.method =
        *query.method == Method::kPrecise ? in::Method::kPrecise : in::Method::kLowPrecision;
  }
  const Observer& observer = query.observer;
  if (observer.minAltitudeDeg) {
    CheckRange(*observer.minAltitudeDeg, 0, in::kMaxMinAltitudeDeg, "minimum altitude");
  }
  // Filled by position, so the order here must follow the fields of the program's struct:
  // altitude, twilight, Moon, transit.
  request.observing = {observer.minAltitudeDeg, static_cast<in::TwilightDepth>(observer.twilight),
                       observer.moon, observer.transit};
  return request;
}

// The method a query computes by and the program's year request of it.
std::pair<in::Method, in::YearRequest> PlanYear(const YearQuery& query) {
  const in::ChartRequest request = RequestOf(query);
  const in::Method method = in::MethodOutsideDialogue(request).method;
  // The request holds one entry for the planet, so the first job is the one wanted. A refusal
  // comes back as a message and leaves here as std::invalid_argument.
  in::Expected<std::vector<in::ChartJob>> jobs = in::PlanJobs(request, method);
  if (!jobs) throw std::invalid_argument(jobs.error());
  return {method, std::move(jobs->front().year)};
}

// The fields of a Day in the order of the program's curves.
constexpr std::array<Event Day::*, 6> kCurveFields = {&Day::sunrise,       &Day::sunset,
                                                      &Day::twilightBegin, &Day::twilightEnd,
                                                      &Day::planetRise,    &Day::planetSet};

// The observer's events of a Day and the program's, side by side.
constexpr std::array<std::pair<Event Day::*, in::DayEvent in::ObservingEvents::*>, 5>
    kObservingFields = {{{&Day::planetAbove, &in::ObservingEvents::planetAbove},
                         {&Day::planetBelow, &in::ObservingEvents::planetBelow},
                         {&Day::planetTransit, &in::ObservingEvents::planetTransit},
                         {&Day::moonrise, &in::ObservingEvents::moonrise},
                         {&Day::moonset, &in::ObservingEvents::moonset}}};

// The instant of zone clock time `clockHours`, the offset `offsetHours` in force, on the
// day whose 0 h UT is `dayJD`.
Time TimeOf(double dayJD, double clockHours, double offsetHours) {
  // Clock time less offset is UT. On 1 January 2024 (0 h UT is 2460310.5) a clock time of 7.3 h at
  // offset -5 gives 12.3 h UT, so 2460311.0125. East of Greenwich the result can fall before
  // dayJD: 1 h at offset 2 is an hour earlier than 0 h UT.
  return {dayJD + (clockHours - offsetHours) / 24.0, clockHours, offsetHours};
}

// One event turned into the interface's form. The row's offset holds unless the event carries its
// own, as it does when the clocks changed that day before it; allDay is copied whether or not
// there is a time.
Event EventOf(const in::DayEvent& event, double dayJD, double rowZoneHours) {
  Event out;
  out.allDay = event.allDay == in::AllDay::kAbove ? AllDay::kAbove : AllDay::kBelow;
  if (event.zoneHours) {
    out.time = TimeOf(dayJD, *event.zoneHours, event.changedZoneHours.value_or(rowZoneHours));
  }
  return out;
}

// The reverse of EventOf. Only the clock time and the offset are read back; utJD is not, so
// altering it alone changes nothing in a table's CSV or chart.
in::DayEvent DayEventOf(const Event& event, double rowZoneHours) {
  in::DayEvent out;
  out.allDay = event.allDay == AllDay::kAbove ? in::AllDay::kAbove : in::AllDay::kBelow;
  if (event.time) {
    out.zoneHours = event.time->clockHours;
    // Exact comparison of doubles works here because EventOf copied the row's offset unchanged; an
    // equal value means no change of the clocks has to be recorded.
    if (event.time->offsetHours != rowZoneHours) out.changedZoneHours = event.time->offsetHours;
  }
  return out;
}

// One row turned into a Day. The row has no year of its own, so the caller passes it in; it is
// needed for the Julian date from which each event's instant is counted.
Day DayOf(const in::DayRow& row, int year) {
  Day day;
  day.year = year;
  day.month = row.month;
  day.day = row.day;
  day.offsetHours = row.zoneHours;
  day.endOffsetHours = row.endZoneHours;
  const double dayJD = in::CalendarToJD(row.day, row.month, static_cast<std::int16_t>(year));
  // The program keeps the six curves in an array and the interface in named fields, so
  // kCurveFields must keep the array's order; a swap there would exchange events without any
  // error.
  for (std::size_t i = 0; i < kCurveFields.size(); ++i) {
    day.*kCurveFields[i] = EventOf(row.events[i], dayJD, row.zoneHours);
  }
  for (const auto& [field, observing] : kObservingFields) {
    day.*field = EventOf(row.observing.*observing, dayJD, row.zoneHours);
  }
  day.transitAltitudeDeg = row.observing.transitAltitudeDeg;
  day.moonIlluminated = row.observing.moonIlluminated;
  if (row.sky) {
    day.elongationDeg = row.sky->elongationDeg;
    day.magnitude = row.sky->magnitude;
  }
  return day;
}

// The reverse of DayOf, used when a table goes back to the program for its CSV or chart. The year
// is dropped, as the request planned from the query carries it.
in::DayRow RowOf(const Day& day) {
  in::DayRow row;
  row.month = static_cast<std::int16_t>(day.month);
  row.day = static_cast<std::int16_t>(day.day);
  row.zoneHours = day.offsetHours;
  row.endZoneHours = day.endOffsetHours;
  for (std::size_t i = 0; i < kCurveFields.size(); ++i) {
    row.events[i] = DayEventOf(day.*kCurveFields[i], day.offsetHours);
  }
  for (const auto& [field, observing] : kObservingFields) {
    row.observing.*observing = DayEventOf(day.*field, day.offsetHours);
  }
  row.observing.transitAltitudeDeg = day.transitAltitudeDeg;
  row.observing.moonIlluminated = day.moonIlluminated;
  // The program holds both values together or not at all, so a Day with just one of them yields a
  // row with neither.
  if (day.elongationDeg && day.magnitude) row.sky = in::DaySky{*day.elongationDeg, *day.magnitude};
  return row;
}

// The program's table of `table`, its request planned again from the query.
in::YearTable InternalTable(const YearTable& table) {
  in::YearTable out;
  // Planning again gives the same method as the computation did, because ComputeYear wrote the
  // method used into the query. A query altered since to hold an impossible value throws here.
  std::tie(out.method, out.request) = PlanYear(table.query);
  for (const Day& day : table.days) out.days.push_back(RowOf(day));
  for (const MoonPhase& phase : table.moonPhases) {
    // A negative dayIndex becomes a huge number in this cast, so the single comparison below
    // covers both ends of the table; outside it the row's offset counts as 0.
    const auto index = static_cast<std::size_t>(phase.dayIndex);
    const double rowZone = index < out.days.size() ? out.days[index].zoneHours : 0;
    const double offset = phase.time.offsetHours;
    out.moonPhases.push_back(
        {static_cast<in::MoonPhaseKind>(phase.kind), index, phase.time.clockHours,
         offset != rowZone ? std::optional(offset) : std::nullopt, phase.time.utJD});
  }
  return out;
}

}  // namespace

const char* Version() {
  return PLANETVIS_VERSION;
}

// Plans the query, computes the year and copies the result into plain values. The rows are
// converted in order, so a phase's dayIndex points at the same day in both tables.
YearTable ComputeYear(const YearQuery& query) {
  const auto [method, request] = PlanYear(query);
  const in::YearTable computed = in::ComputeYear(request, method, {}, nullptr, query.threads);
  YearTable table;
  table.query = query;
  // The method chosen is stored in place of an unset one, so that InternalTable later plans with
  // it and the caller can see which was used.
  table.query.method = method == in::Method::kPrecise ? Method::kPrecise : Method::kClassic;
  for (const in::DayRow& row : computed.days) table.days.push_back(DayOf(row, query.year));
  for (const in::MoonPhase& phase : computed.moonPhases) {
    // The phase's offset is completed from its day's row as EventOf does for events; at() throws
    // if the index has no row.
    const double rowZone = computed.days.at(phase.dayIndex).zoneHours;
    table.moonPhases.push_back(
        {static_cast<MoonPhaseKind>(phase.kind),
         static_cast<int>(phase.dayIndex),
         {phase.utJD, phase.zoneHours, phase.changedZoneHours.value_or(rowZone)}});
  }
  return table;
}

// The days are converted back, not computed again, so the CSV shows the table as it is passed in,
// including changes made by the caller.
std::string TableCsv(const YearTable& table, TableFormat format) {
  return in::YearTableCsv(InternalTable(table), static_cast<in::TableFormat>(format));
}

// Uses RequestOf for its checks of year and place, then fills in what the phenomena need and hands
// the request to PlanEvents and FindEvents. Both report failure by value, and both failures leave
// as std::invalid_argument.
std::vector<Phenomenon> Phenomena(int year, const Place& place, const std::vector<Planet>& planets,
                                  bool moonPhases) {
  YearQuery query;
  query.year = year;
  query.place = place;
  in::ChartRequest request = RequestOf(query);
  // RequestOf leaves one empty entry for "no planet"; it must go before the planets asked for are
  // added.
  request.planets.clear();
  for (const Planet planet : planets) request.planets.emplace_back(static_cast<in::Planet>(planet));
  if (planets.empty()) request.planets.assign(in::kAllPlanets.begin(), in::kAllPlanets.end());
  request.observing.moon = moonPhases;
  request.events = "-";
  in::Expected<in::EventsJob> job = in::PlanEvents(request);
  if (!job) throw std::invalid_argument(job.error());
  in::Expected<in::YearEvents> found = in::FindEvents(*job);
  if (!found) throw std::invalid_argument(found.error());
  std::vector<Phenomenon> out;
  // Events and their zone offsets come as two parallel lists, matched by index.
  for (std::size_t i = 0; i < found->events.size(); ++i) {
    const in::Phenomenon& p = found->events[i];
    const bool moon = p.body == in::Body::kMoon;
    // The Moon's magnitude is left out rather than passed on as a number, and a missing second
    // planet becomes 0.
    out.push_back({p.utJD, found->zoneHours[i], in::PlanetNumber(p.body),
                   std::string(in::PhenomenonKindName(p.kind)), p.elongationDeg,
                   moon ? std::nullopt : std::optional(p.magnitude),
                   p.otherPlanet ? in::PlanetNumber(*p.otherPlanet) : 0, p.separationDeg});
  }
  return out;
}

namespace {

// The program's kind of the name `name`.
in::PhenomenonKind KindOf(const std::string& name) {
  // Tries the kinds by number from 0 up and stops at the first without a name, so the kinds must
  // be numbered without gaps for every name to be found.
  for (int k = 0;; ++k) {
    const auto kind = static_cast<in::PhenomenonKind>(k);
    const std::string_view known = in::PhenomenonKindName(kind);
    if (known.empty()) throw std::invalid_argument("no phenomenon is called " + name);
    if (known == name) return kind;
  }
}

}  // namespace

// Rebuilds the program's two parallel lists from the plain values, reversing Phenomena. One
// unknown kind or planet number throws before any CSV is made.
std::string PhenomenaCsv(const std::vector<Phenomenon>& phenomena) {
  std::vector<in::Phenomenon> events;
  std::vector<double> zoneHours;
  for (const Phenomenon& p : phenomena) {
    // Checked before the cast to the program's body: 0 is the Moon, 1 to 7 the planets.
    CheckRange(p.planet, 0, 7, "planet");
    events.push_back({p.utJD, static_cast<in::Body>(p.planet), KindOf(p.kind), p.elongationDeg,
                      p.magnitude.value_or(0), in::PlanetOfNumber(p.otherPlanet), p.separationDeg});
    zoneHours.push_back(p.offsetHours);
  }
  return in::EventsCsv(events, zoneHours);
}

// Translates the options, rebuilds the program's table and draws it. The marks of the phenomena
// are found from that same rebuilt table, so they follow the table's query.
std::string Chart(const YearTable& table, ChartFormat format, const ChartOptions& options) {
  in::ChartOptions chart;
  chart.page = static_cast<in::PageSize>(options.page);
  chart.orientation = options.landscape ? in::Orientation::kLandscape : in::Orientation::kPortrait;
  chart.dotsPerInch = options.dotsPerInch;
  chart.language = static_cast<in::Language>(options.language);
  chart.theme = options.screenTheme ? in::Theme::kScreen : in::Theme::kPrint;
  chart.placeName = options.placeName;
  const in::YearTable internal = InternalTable(table);
  return in::RenderChart(internal, in::WithProgramName(chart), static_cast<in::ChartFormat>(format),
                         in::TablePhenomena(internal));
}

}  // namespace planetvis::api
