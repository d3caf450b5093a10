// The extension _planetvis: the library's interface for Python, the year's table kept as
// the library's own value (its CSV and chart written by the library) with its columns as
// NumPy arrays; the package planetvis (__init__.py) gives them names, dates and records.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "planetvis/planetvis.h"

namespace py = pybind11;
namespace api = planetvis::api;

namespace {

// The columns are plain arrays of doubles, which have no other way to mark a missing value; Python
// code must test with isnan, as NaN equals nothing, itself included.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The day's events by the CSV's column names.
const std::vector<std::pair<const char*, api::Event api::Day::*>>& EventColumns() {
  // Built once, on the first call. Columns walks this list, so an event added here appears in
  // Python without further changes.
  static const std::vector<std::pair<const char*, api::Event api::Day::*>> columns = {
      {"sunrise", &api::Day::sunrise},
      {"sunset", &api::Day::sunset},
      {"twilight_begin", &api::Day::twilightBegin},
      {"twilight_end", &api::Day::twilightEnd},
      {"planet_rise", &api::Day::planetRise},
      {"planet_set", &api::Day::planetSet},
      {"planet_above", &api::Day::planetAbove},
      {"planet_below", &api::Day::planetBelow},
      {"planet_transit", &api::Day::planetTransit},
      {"moonrise", &api::Day::moonrise},
      {"moonset", &api::Day::moonset}};
  return columns;
}

// A column of `table`, `value` of each day, NaN for none.
template <typename Value>
py::array_t<double> Column(const api::YearTable& table, Value&& value) {
  // One element per day, in the table's order. The unchecked accessor below does no bounds
  // checking, so the loop must run over the same size the array was made with.
  py::array_t<double> column(static_cast<py::ssize_t>(table.days.size()));
  auto out = column.mutable_unchecked<1>();
  for (std::size_t i = 0; i < table.days.size(); ++i) {
    // Accepts whatever converts to an optional double, which lets the callers return a plain
    // number, an optional or nothing.
    const std::optional<double> v = value(table.days[i]);
    out(static_cast<py::ssize_t>(i)) = v.value_or(kNone);
  }
  return column;
}

// An event's columns: "clock" (zone clock hours), "ut_jd", "offset" (hours ahead of UT),
// NaN where it does not happen, and "above" (1 where the body stayed above all day).
py::dict EventArrays(const api::YearTable& table, api::Event api::Day::*field) {
  py::dict arrays;
  // The return type is spelled out so that both branches, a value and std::nullopt, end as the
  // same optional.
  arrays["clock"] = Column(table, [&](const api::Day& d) -> std::optional<double> {
    return (d.*field).time ? std::optional((d.*field).time->clockHours) : std::nullopt;
  });
  arrays["ut_jd"] = Column(table, [&](const api::Day& d) -> std::optional<double> {
    return (d.*field).time ? std::optional((d.*field).time->utJD) : std::nullopt;
  });
  arrays["offset"] = Column(table, [&](const api::Day& d) -> std::optional<double> {
    return (d.*field).time ? std::optional((d.*field).time->offsetHours) : std::nullopt;
  });
  // Has a value for every day, unlike the other three. It tells something only where "clock" is
  // NaN: there 1 means above all day and 0 below.
  arrays["above"] = Column(table, [&](const api::Day& d) -> std::optional<double> {
    return (d.*field).allDay == api::AllDay::kAbove ? 1.0 : 0.0;
  });
  return arrays;
}

// Every column of `table`: the date's year, month and day, the offsets, each event's
// arrays and the values of the day.
py::dict Columns(const api::YearTable& table) {
  // Builds new arrays on each call, so changing them in Python leaves the table, its CSV and its
  // chart as they were.
  py::dict columns;
  // Whole numbers become doubles like all other columns; years, months and days are small enough
  // to be exact.
  columns["year"] = Column(table, [](const api::Day& d) { return std::optional<double>(d.year); });
  columns["month"] =
      Column(table, [](const api::Day& d) { return std::optional<double>(d.month); });
  columns["day"] = Column(table, [](const api::Day& d) { return std::optional<double>(d.day); });
  columns["utc_offset"] =
      Column(table, [](const api::Day& d) { return std::optional(d.offsetHours); });
  // NaN on days when the clocks do not change.
  columns["end_utc_offset"] = Column(table, [](const api::Day& d) { return d.endOffsetHours; });
  // Each event is a dictionary of four arrays nested under its name, while the other entries are
  // arrays themselves.
  for (const auto& [name, field] : EventColumns()) columns[name] = EventArrays(table, field);
  columns["transit_altitude_deg"] =
      Column(table, [](const api::Day& d) { return d.transitAltitudeDeg; });
  columns["moon_illuminated"] = Column(table, [](const api::Day& d) { return d.moonIlluminated; });
  columns["elongation_deg"] = Column(table, [](const api::Day& d) { return d.elongationDeg; });
  columns["magnitude"] = Column(table, [](const api::Day& d) { return d.magnitude; });
  return columns;
}

// A value named by one of `names` (its index is the enum's value).
template <typename Enum>
Enum Named(const std::string& value, const std::vector<const char*>& names, const char* what) {
  // The position found is cast to the enum, so a list must follow the enum's order and the enum
  // must start at 0. The match is exact, capitals included.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (value == names[i]) return static_cast<Enum>(i);
  }
  // Lists the accepted names in the message, as in "format xml: not one of svg, pdf, png".
  std::string known;
  for (const char* name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  throw std::invalid_argument(std::string(what) + " " + value + ": not one of " + known);
}

// In the order of api::Planet, which starts at 1 and not 0; PlanetOf makes up the difference.
const std::vector<const char*> kPlanetNames = {"mercury", "venus",  "mars",   "jupiter",
                                               "saturn",  "uranus", "neptune"};

// Takes a planet as a number or a name. It reads Python objects, so it must run while the
// interpreter's lock (GIL) is held.
api::Planet PlanetOf(const py::handle& planet) {
  if (py::isinstance<py::int_>(planet)) {
    const int number = planet.cast<int>();
    // The range is checked here because the cast below would accept any number.
    if (number < 1 || number > 7) {
      throw std::invalid_argument("planet " + std::to_string(number) + ": not 1 to 7");
    }
    return static_cast<api::Planet>(number);
  }
  // Looked up as a plain int and then raised by one: "saturn" is at index 4 and becomes 5, the
  // value of kSaturn.
  return static_cast<api::Planet>(
      1 + static_cast<int>(Named<int>(planet.cast<std::string>(), kPlanetNames, "planet")));
}

// Fills the struct by position and checks nothing; a latitude out of range is refused later, when
// a year or its phenomena are computed.
api::Place PlaceOf(double latitude, double longitude, double zone, const std::string& timezone) {
  return {latitude, longitude, zone, timezone};
}

// Gathers the query from Python's arguments, then computes without holding the GIL, so other
// Python threads can run meanwhile.
api::YearTable ComputeYear(int year, const py::object& planet, const api::Place& place,
                           const std::optional<std::string>& method, const api::Observer& observer,
                           int threads) {
  api::YearQuery query;
  query.year = year;
  if (!planet.is_none()) query.planet = PlanetOf(planet);
  query.place = place;
  if (method) {
    query.method = Named<api::Method>(*method, {"classic", "precise"}, "method");
  }
  query.observer = observer;
  query.threads = threads;
  // Released only after the last use of a Python object. The lock is taken again when the function
  // ends, by return or by exception, before pybind11 wraps the table.
  py::gil_scoped_release release;
  return api::ComputeYear(query);
}

api::Observer ObserverOf(std::optional<double> minAltitude, const std::string& twilight, bool moon,
                         bool transit) {
  // By position: altitude, twilight, Moon, transit, as the struct declares them.
  return {minAltitude,
          Named<api::Twilight>(twilight, {"civil", "nautical", "astronomical"}, "twilight"), moon,
          transit};
}

// Turns the names into options, draws the chart without the GIL and returns the file as bytes.
py::bytes Chart(const api::YearTable& table, const std::string& format, const std::string& page,
                bool landscape, int dpi, const std::string& language, bool screenTheme,
                const std::string& placeName) {
  api::ChartOptions options;
  options.page = Named<api::PageSize>(page, {"a4", "a5", "letter", "a3", "legal"}, "page");
  options.landscape = landscape;
  options.dotsPerInch = dpi;
  options.language = Named<api::Language>(language, {"ro", "en"}, "language");
  options.screenTheme = screenTheme;
  options.placeName = placeName;
  const auto chartFormat = Named<api::ChartFormat>(format, {"svg", "pdf", "png"}, "format");
  std::string bytes;
  {
    // The inner block ends the release before py::bytes is made, since creating a Python object
    // needs the lock.
    py::gil_scoped_release release;
    bytes = api::Chart(table, chartFormat, options);
  }
  // Bytes and not a string: a returned std::string would be decoded as UTF-8, which PDF and PNG
  // data need not be.
  return py::bytes(bytes);
}

}  // namespace

PYBIND11_MODULE(_planetvis, module) {
  module.doc() = "The library's interface; use the package planetvis.";
  module.attr("__version__") = api::Version();
  // Turns the library's std::invalid_argument into Python's ValueError. Any other exception leaves
  // the handler again and goes on to pybind11's next translator, which makes a std::runtime_error
  // a RuntimeError.
  py::register_exception_translator([](std::exception_ptr error) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::invalid_argument& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    }
  });
  // Python can build a Place and hand it over but not read its fields; no defaults are declared,
  // so all four arguments are required.
  py::class_<api::Place>(module, "Place").def(py::init(&PlaceOf));
  py::class_<api::Observer>(module, "Observer").def(py::init(&ObserverOf));
  // Without a constructor here, a YearTable reaches Python only from compute_year and always
  // carries a planned query.
  py::class_<api::YearTable>(module, "YearTable")
      .def("columns", &Columns)
      .def("method",
           [](const api::YearTable& t) {
             return t.query.method == api::Method::kPrecise ? "precise" : "classic";
           })
      .def("csv",
           [](const api::YearTable& t, const std::string& format) {
             return api::TableCsv(
                 t, Named<api::TableFormat>(format, {"hours", "clock", "iso"}, "format"));
           })
      .def("chart", &Chart)
      .def("moon_phases", [](const api::YearTable& t) {
        // Each phase is a tuple: the kind from 0 (new moon) to 3 (last quarter), the row of its
        // day, the UT Julian date, the clock hours and the offset.
        std::vector<std::tuple<int, int, double, double, double>> phases;
        for (const api::MoonPhase& p : t.moonPhases) {
          phases.emplace_back(static_cast<int>(p.kind), p.dayIndex, p.time.utJD, p.time.clockHours,
                              p.time.offsetHours);
        }
        return phases;
      });
  module.def("compute_year", &ComputeYear);
  module.def("phenomena",
             [](int year, const api::Place& place, const std::vector<int>& planets, bool moon) {
               std::vector<api::Planet> asked;
               // Wrapped as a Python int to reuse PlanetOf's check of 1 to 7; this touches Python
               // objects and so comes before the release.
               for (const int p : planets) asked.push_back(PlanetOf(py::int_(p)));
               py::gil_scoped_release release;
               return api::Phenomena(year, place, asked, moon);
             });
  // Can be created empty and written field by field, so Python can rebuild a list for
  // phenomena_csv. A magnitude of None is the empty optional; a kind that is not a known name
  // raises ValueError there.
  py::class_<api::Phenomenon>(module, "Phenomenon")
      .def(py::init<>())
      .def_readwrite("ut_jd", &api::Phenomenon::utJD)
      .def_readwrite("offset_hours", &api::Phenomenon::offsetHours)
      .def_readwrite("planet", &api::Phenomenon::planet)
      .def_readwrite("kind", &api::Phenomenon::kind)
      .def_readwrite("elongation_deg", &api::Phenomenon::elongationDeg)
      .def_readwrite("magnitude", &api::Phenomenon::magnitude)
      .def_readwrite("other_planet", &api::Phenomenon::otherPlanet)
      .def_readwrite("separation_deg", &api::Phenomenon::separationDeg);
  module.def("phenomena_csv", &api::PhenomenaCsv);
}
