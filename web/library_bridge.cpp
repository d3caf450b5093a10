// The library's interface for JavaScript (planetvis.d.ts): plain objects in and out, the
// year's table as an object of days that the CSV and the chart take back. What cannot be
// computed throws a JavaScript Error with the program's one-line message.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "planetvis/planetvis.h"

namespace {

namespace api = planetvis::api;
using emscripten::val;

// `call`'s value, or a JavaScript Error with the message of what it threw.
template <typename Call>
val Thrown(Call&& call) {
  std::string message;
  try {
    return call();
  } catch (const std::exception& error) {
    message = error.what();
  }
  val::global("Error").new_(message).throw_();
}

std::optional<double> NumberOf(const val& value) {
  return value.isNumber() ? std::optional(value.as<double>()) : std::nullopt;
}

std::string TextOf(const val& value, const std::string& fallback = "") {
  return value.isString() ? value.as<std::string>() : fallback;
}

val Optional(const std::optional<double>& value) {
  return value ? val(*value) : val::null();
}

// A value of an enum named by one of `names`, its index; `fallback` when not given.
template <typename Enum>
Enum Named(const val& value, const std::vector<const char*>& names, Enum fallback,
           const char* what) {
  if (value.isUndefined() || value.isNull()) return fallback;
  const std::string text = TextOf(value);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text == names[i]) return static_cast<Enum>(i);
  }
  throw std::invalid_argument(std::string(what) + " " + text + ": not a known name");
}

const std::vector<const char*> kPlanets = {"mercury", "venus",  "mars",   "jupiter",
                                           "saturn",  "uranus", "neptune"};

std::optional<api::Planet> PlanetOf(const val& planet) {
  if (planet.isUndefined() || planet.isNull()) return std::nullopt;
  if (planet.isNumber()) {
    const int number = planet.as<int>();
    if (number < 1 || number > 7) throw std::invalid_argument("planet: not 1 to 7");
    return static_cast<api::Planet>(number);
  }
  return static_cast<api::Planet>(1 + Named<int>(planet, kPlanets, 0, "planet"));
}

api::Place PlaceOf(const val& q) {
  return {NumberOf(q["latitudeDeg"]).value_or(0), NumberOf(q["longitudeDeg"]).value_or(0),
          NumberOf(q["zoneHours"]).value_or(0), TextOf(q["timeZone"])};
}

api::YearQuery QueryOf(const val& q) {
  api::YearQuery query;
  query.year = static_cast<int>(NumberOf(q["year"]).value_or(2000));
  query.planet = PlanetOf(q["planet"]);
  query.place = PlaceOf(q);
  if (q["method"].isString()) {
    query.method = Named(q["method"], {"classic", "precise"}, api::Method::kPrecise, "method");
  }
  const val o = q["observer"];
  if (o.isUndefined() || o.isNull()) return query;
  query.observer.minAltitudeDeg = NumberOf(o["minAltitudeDeg"]);
  query.observer.twilight = Named(o["twilight"], {"civil", "nautical", "astronomical"},
                                  api::Twilight::kAstronomical, "twilight");
  query.observer.moon = o["moon"].isTrue();
  query.observer.transit = o["transit"].isTrue();
  return query;
}

val QueryObject(const api::YearQuery& query) {
  val q = val::object();
  q.set("year", query.year);
  q.set("planet", query.planet ? val(kPlanets[static_cast<int>(*query.planet) - 1]) : val::null());
  q.set("latitudeDeg", query.place.latitudeDeg);
  q.set("longitudeDeg", query.place.longitudeDeg);
  q.set("zoneHours", query.place.zoneHours);
  q.set("timeZone", query.place.timeZone);
  q.set("method", query.method == api::Method::kClassic ? "classic" : "precise");
  val o = val::object();
  o.set("minAltitudeDeg", Optional(query.observer.minAltitudeDeg));
  o.set("twilight", std::vector<const char*>{"civil", "nautical", "astronomical"}.at(
                        static_cast<std::size_t>(query.observer.twilight)));
  o.set("moon", query.observer.moon);
  o.set("transit", query.observer.transit);
  q.set("observer", o);
  return q;
}

val TimeObject(const api::Time& time) {
  val t = val::object();
  t.set("utJD", time.utJD);
  t.set("clockHours", time.clockHours);
  t.set("offsetHours", time.offsetHours);
  return t;
}

api::Time TimeOfObject(const val& t) {
  return {t["utJD"].as<double>(), t["clockHours"].as<double>(), t["offsetHours"].as<double>()};
}

// The day's events by their names in the objects.
const std::vector<std::pair<const char*, api::Event api::Day::*>> kEvents = {
    {"sunrise", &api::Day::sunrise},
    {"sunset", &api::Day::sunset},
    {"twilightBegin", &api::Day::twilightBegin},
    {"twilightEnd", &api::Day::twilightEnd},
    {"planetRise", &api::Day::planetRise},
    {"planetSet", &api::Day::planetSet},
    {"planetAbove", &api::Day::planetAbove},
    {"planetBelow", &api::Day::planetBelow},
    {"planetTransit", &api::Day::planetTransit},
    {"moonrise", &api::Day::moonrise},
    {"moonset", &api::Day::moonset}};

// The day's other values, each a number or null.
const std::vector<std::pair<const char*, std::optional<double> api::Day::*>> kValues = {
    {"endOffsetHours", &api::Day::endOffsetHours},
    {"transitAltitudeDeg", &api::Day::transitAltitudeDeg},
    {"moonIlluminated", &api::Day::moonIlluminated},
    {"elongationDeg", &api::Day::elongationDeg},
    {"magnitude", &api::Day::magnitude}};

val DayObject(const api::Day& day) {
  val d = val::object();
  d.set("year", day.year);
  d.set("month", day.month);
  d.set("day", day.day);
  d.set("offsetHours", day.offsetHours);
  for (const auto& [name, field] : kValues) d.set(name, Optional(day.*field));
  for (const auto& [name, field] : kEvents) {
    const api::Event& event = day.*field;
    val e = val::object();
    e.set("time", event.time ? TimeObject(*event.time) : val::null());
    e.set("allDay", event.allDay == api::AllDay::kAbove ? "above" : "below");
    d.set(name, e);
  }
  return d;
}

api::Day DayOfObject(const val& d) {
  api::Day day;
  day.year = d["year"].as<int>();
  day.month = d["month"].as<int>();
  day.day = d["day"].as<int>();
  day.offsetHours = d["offsetHours"].as<double>();
  for (const auto& [name, field] : kValues) day.*field = NumberOf(d[name]);
  for (const auto& [name, field] : kEvents) {
    const val e = d[name];
    api::Event& event = day.*field;
    if (!e["time"].isNull() && !e["time"].isUndefined()) event.time = TimeOfObject(e["time"]);
    event.allDay = TextOf(e["allDay"]) == "above" ? api::AllDay::kAbove : api::AllDay::kBelow;
  }
  return day;
}

const std::vector<const char*> kPhases = {"new-moon", "first-quarter", "full-moon", "last-quarter"};

val TableObject(const api::YearTable& table) {
  val t = val::object();
  t.set("query", QueryObject(table.query));
  val days = val::array();
  for (const api::Day& day : table.days) days.call<void>("push", DayObject(day));
  t.set("days", days);
  val phases = val::array();
  for (const api::MoonPhase& phase : table.moonPhases) {
    val p = val::object();
    p.set("kind", kPhases[static_cast<std::size_t>(phase.kind)]);
    p.set("dayIndex", phase.dayIndex);
    p.set("time", TimeObject(phase.time));
    phases.call<void>("push", p);
  }
  t.set("moonPhases", phases);
  return t;
}

api::YearTable TableOfObject(const val& t) {
  api::YearTable table;
  table.query = QueryOf(t["query"]);
  const val days = t["days"];
  const int count = days["length"].as<int>();
  for (int i = 0; i < count; ++i) table.days.push_back(DayOfObject(days[i]));
  const val phases = t["moonPhases"];
  const int phaseCount = phases.isUndefined() ? 0 : phases["length"].as<int>();
  for (int i = 0; i < phaseCount; ++i) {
    const val p = phases[i];
    table.moonPhases.push_back({Named(p["kind"], kPhases, api::MoonPhaseKind::kNewMoon, "phase"),
                                p["dayIndex"].as<int>(), TimeOfObject(p["time"])});
  }
  return table;
}

val PhenomenonObject(const api::Phenomenon& p) {
  val o = val::object();
  o.set("utJD", p.utJD);
  o.set("offsetHours", p.offsetHours);
  o.set("planet", p.planet == 0 ? "moon" : kPlanets[static_cast<std::size_t>(p.planet - 1)]);
  o.set("kind", p.kind);
  o.set("elongationDeg", p.elongationDeg);
  o.set("magnitude", Optional(p.magnitude));
  o.set("otherPlanet", p.otherPlanet == 0
                           ? val::null()
                           : val(kPlanets[static_cast<std::size_t>(p.otherPlanet - 1)]));
  o.set("separationDeg", p.separationDeg);
  return o;
}

api::Phenomenon PhenomenonOfObject(const val& o) {
  const std::string planet = TextOf(o["planet"]);
  const val other = o["otherPlanet"];
  return {o["utJD"].as<double>(),
          o["offsetHours"].as<double>(),
          planet == "moon" ? 0 : static_cast<int>(*PlanetOf(o["planet"])),
          TextOf(o["kind"]),
          o["elongationDeg"].as<double>(),
          NumberOf(o["magnitude"]),
          other.isString() ? static_cast<int>(*PlanetOf(other)) : 0,
          NumberOf(o["separationDeg"]).value_or(0)};
}

val ComputeYear(const val& query) {
  return Thrown([&] { return TableObject(api::ComputeYear(QueryOf(query))); });
}

val TableCsv(const val& table, const val& format) {
  return Thrown([&] {
    return val(api::TableCsv(TableOfObject(table), Named(format, {"hours", "clock", "iso"},
                                                         api::TableFormat::kHours, "format")));
  });
}

val ChartSvg(const val& table, const val& options) {
  return Thrown([&] {
    api::ChartOptions chart;
    if (!options.isUndefined() && !options.isNull()) {
      chart.page =
          Named(options["page"], {"a4", "a5", "letter", "a3", "legal"}, api::PageSize::kA4, "page");
      chart.landscape = options["landscape"].isTrue();
      chart.language = Named(options["lang"], {"ro", "en"}, api::Language::kRomanian, "lang");
      chart.screenTheme = TextOf(options["theme"]) == "screen";
      chart.placeName = TextOf(options["placeName"]);
    }
    return val(api::Chart(TableOfObject(table), api::ChartFormat::kSvg, chart));
  });
}

val Phenomena(const val& query) {
  return Thrown([&] {
    std::vector<api::Planet> planets;
    const val asked = query["planets"];
    const int count = asked.isUndefined() ? 0 : asked["length"].as<int>();
    for (int i = 0; i < count; ++i) planets.push_back(*PlanetOf(asked[i]));
    const api::YearQuery year = QueryOf(query);
    val list = val::array();
    for (const api::Phenomenon& p :
         api::Phenomena(year.year, year.place, planets, query["moon"].isTrue())) {
      list.call<void>("push", PhenomenonObject(p));
    }
    return list;
  });
}

val PhenomenaCsv(const val& list) {
  return Thrown([&] {
    std::vector<api::Phenomenon> phenomena;
    const int count = list["length"].as<int>();
    for (int i = 0; i < count; ++i) phenomena.push_back(PhenomenonOfObject(list[i]));
    return val(api::PhenomenaCsv(phenomena));
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(planetvis_library) {
  emscripten::function("version",
                       emscripten::optional_override([] { return std::string(api::Version()); }));
  emscripten::function("computeYear", &ComputeYear);
  // Their last arguments may be left out (embind tells overloads by their count).
  emscripten::function("tableCsv", &TableCsv);
  emscripten::function("tableCsv", emscripten::optional_override([](const val& table) {
                         return TableCsv(table, val::undefined());
                       }));
  emscripten::function("chartSvg", &ChartSvg);
  emscripten::function("chartSvg", emscripten::optional_override([](const val& table) {
                         return ChartSvg(table, val::undefined());
                       }));
  emscripten::function("phenomena", &Phenomena);
  emscripten::function("phenomenaCsv", &PhenomenaCsv);
}
