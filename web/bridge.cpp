// What the page calls: a year's table computed once from its request, by the precise
// method or the program's own, and the outputs drawn from it (the CSV, the 640 x 480
// screen, the print chart's SVG, the times for the page's own text). Everything crosses
// as plain values and typed arrays; what can fail inside comes back as {value} or {error}.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/screen_diagram.h"
#include "outputs/outputs.h"
#include "precise/precise.h"
#include "request/request.h"
#include "request/values.h"
#include "screen/graphics.h"
#include "table/csv.h"
#include "table/night_visibility.h"
#include "table/phenomenon_texts.h"
#include "table/planets.h"
#include "table/year_table.h"
#include "timescales/julian_date.h"
#include "web/chart_svg.h"

namespace planetvis {
namespace {

using emscripten::val;

// A typed array of JavaScript's `kind` holding a copy of `count` values from `values`.
template <typename T>
val TypedArrayCopy(const char* kind, const T* values, std::size_t count) {
  val array = val::global(kind).new_(count);
  array.call<void>("set", val(emscripten::typed_memory_view(count, values)));
  return array;
}

template <typename T>
val TypedArrayCopy(const char* kind, const std::vector<T>& values) {
  return TypedArrayCopy(kind, values.data(), values.size());
}

// What a call that computes or draws gives the page: {value}, or {error} with the
// one-line message of what was thrown inside it (a chart that cannot be drawn, a value
// refused deep in the computation), which the page shows as the program shows its
// messages.
template <typename Call>
val Guarded(Call&& call) {
  val result = val::object();
  try {
    result.set("value", val(call()));
  } catch (const std::exception& error) {
    result.set("error", std::string(error.what()));
  }
  return result;
}

// What `call` gives, a value or its failure, or the failure thrown inside it.
template <typename Call>
auto Caught(Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (const std::exception& error) {
    return Failure{error.what()};
  }
}

// What the observer asks beyond the six events, from the page's plain object
// {minAltitudeDeg: number or null, twilight: "civil", "nautical" or "astronomical",
// moon, transit}.
ObservingRequest ObservingOf(const val& observing) {
  ObservingRequest request;
  const val minAltitude = observing["minAltitudeDeg"];
  if (minAltitude.isNumber()) request.minAltitudeDeg = minAltitude.as<double>();
  const val twilight = observing["twilight"];
  const std::string depth = twilight.isString() ? twilight.as<std::string>() : std::string();
  request.twilight = TwilightDepthNamed(depth).value_or(TwilightDepth::kAstronomical);
  request.moon = observing["moon"].isTrue();
  request.transit = observing["transit"].isTrue();
  return request;
}

// What the page asks for: its fields as the parsers below have read them.
struct PageRequest {
  std::int16_t year = 0;
  int planet = 2;           // 1 Mercury .. 7 Neptune
  double latitudeDeg = 0;   // north positive
  double longitudeDeg = 0;  // east positive
  double zoneHours = 0;
  std::string timeZoneName;  // empty: the fixed zone
};

// The page's request as the program's one request: the precise method only for a year
// it can compute (the page says so beside the year), the classic one else.
ChartRequest ChartRequestOf(const PageRequest& page, bool precise, const val& observing) {
  ChartRequest request;
  request.year = page.year;
  request.planets = {PlanetOfNumber(page.planet)};
  request.latitudeDeg = page.latitudeDeg;
  request.longitude = Longitude::FromDegrees(page.longitudeDeg);
  if (page.timeZoneName.empty()) {
    request.zoneHours = page.zoneHours;
  } else {
    request.timeZoneName = page.timeZoneName;
  }
  request.method =
      precise && PreciseYearSupported(page.year) ? Method::kPrecise : Method::kLowPrecision;
  if (precise) request.observing = ObservingOf(observing);
  return request;
}

// The year of every planet `request` asks, by the program's own plan and computing step.
// A named time zone follows the zone file the page has given the module, as the
// program's --timezone follows the system's (the page has asked knowsZone).
std::vector<YearTable> ComputeYears(const ChartRequest& request) {
  // What the plan refuses is thrown with its message: a named zone whose clock cannot be
  // read for the year, which is not taken for the fixed zone beside it.
  const Expected<std::vector<ChartJob>> jobs = PlanJobs(request, *request.method);
  if (!jobs) throw std::runtime_error(jobs.error());
  std::vector<YearTable> tables;
  for (const ChartJob& job : *jobs) tables.push_back(ComputeYear(job.year, job.method));
  return tables;
}

// The page's name of a kind of visibility, its words' key.
const char* VisibilityName(Visibility kind) {
  switch (kind) {
    case Visibility::kEvening: return "evening";
    case Visibility::kMorning: return "morning";
    case Visibility::kAllNight: return "allNight";
    case Visibility::kPolarNight: break;
  }
  return "polarNight";
}

// A row's date as the page reads it: {month, day}.
val DateOf(const DayRow& row) {
  val date = val::object();
  date.set("month", row.month);
  date.set("day", row.day);
  return date;
}

class WebYear {
 public:
  // `precise`: by the precise method, for a year PreciseYearError finds nothing wrong
  // with, and with what the observer asks (`observing`, see ObservingOf), which only it
  // gives.
  WebYear(const PageRequest& page, bool precise, const val& observing)
      : table_(std::move(ComputeYears(ChartRequestOf(page, precise, observing)).front())) {}
  // A year already computed.
  explicit WebYear(YearTable table) : table_(std::move(table)) {}

  bool Precise() const { return table_.method == Method::kPrecise; }

  val Csv() const {
    return Guarded([&] { return YearTableCsv(table_); });
  }

  // The screen drawn as the page's fields ask (`fields`, the five colours, hatching and
  // margins): 640 x 480 palette indices, row by row from the top. The colours follow the
  // command line's rule: with hatching, the Sun and the planet take the frame's.
  val Screen(const ScreenStyle& fields) const {
    return Guarded([&] { return ScreenPixels(fields); });
  }

  // Six zone times a day in the order of the table's columns, hours; NaN where the
  // event does not happen.
  val EventHours() const {
    std::vector<double> hours;
    hours.reserve(table_.days.size() * kAllCurves.size());
    for (const DayRow& row : table_.days) {
      for (const Curve curve : kAllCurves) {
        hours.push_back(row[curve].zoneHours.value_or(std::numeric_limits<double>::quiet_NaN()));
      }
    }
    return TypedArrayCopy("Float64Array", hours);
  }

  // The year's stretches of visibility (VisibleStretches), each {kind: "evening",
  // "morning", "allNight" or "polarNight", from and to {month, day}, mostHours}.
  val Stretches() const {
    val stretches = val::array();
    for (const VisibleStretch& stretch : VisibleStretches(table_.days)) {
      val item = val::object();
      item.set("kind", std::string(VisibilityName(stretch.kind)));
      item.set("from", DateOf(table_.days[stretch.firstDay]));
      item.set("to", DateOf(table_.days[stretch.lastDay]));
      item.set("mostHours", stretch.mostHours);
      stretches.call<void>("push", item);
    }
    return stretches;
  }

  // The screen's title ("VENUS 1993").
  std::string ScreenTitle() const { return TitleText(table_.request.planet, table_.request.year); }

  // The print chart as an SVG document. `english`: the chart's texts in English instead
  // of Romanian; `page`: "a4", "letter" or "narrow" (a phone's screen).
  val Svg(bool english, const std::string& page) const {
    return Guarded([&] { return WebChartSvg(table_, english, page); });
  }

 private:
  // The screen of Screen, unguarded.
  val ScreenPixels(const ScreenStyle& fields) const {
    ScreenRequest asked;
    asked.hatching = fields.hatching;
    asked.hatchColour = fields.hatchColour;
    asked.marginX = fields.marginX;
    asked.marginY = fields.marginY;
    asked.colours = fields.hatching
                        ? std::vector<std::int16_t>{fields.frameColour, fields.twilightColour}
                        : std::vector<std::int16_t>{fields.frameColour, fields.sunColour,
                                                    fields.twilightColour, fields.planetColour};
    // Two colours with hatching and four without: the style cannot be refused.
    const ScreenStyle style = ScreenStyleOf(asked).value();
    // On the heap: the framebuffer is larger than the stack.
    const auto graphics = std::make_unique<Graphics>();
    DrawScreenDiagram(table_, style, *graphics);
    const auto& pixels = graphics->frame.pixels;
    return TypedArrayCopy("Uint8Array", pixels.data(), pixels.size());
  }

  YearTable table_;
};

// The year of the page's request (see WebYear): {value}, a Year, or {error}.
val MakeYear(const PageRequest& page, bool precise, const val& observing) {
  return Guarded([&] { return WebYear(page, precise, observing); });
}

// For the page's test alone: {error} with `message`, thrown and caught inside the module
// as a failure deep in a computation would be.
val FailInside(const std::string& message) {
  return Guarded([&]() -> std::string { throw std::runtime_error(message); });
}

// A field's value read as the command line reads it: {value} or, for text it refuses,
// {error} with the command line's words ("\"95N\" is not a latitude from -90 to 90
// degrees").
template <typename T>
val ReadValue(const std::string& text, std::optional<T> value, std::string_view expected) {
  val result = val::object();
  if (value) {
    result.set("value", *value);
  } else {
    result.set("error", "\"" + text + "\" is not " + std::string(expected));
  }
  return result;
}

val ReadYear(const std::string& text) {
  return ReadValue(text, ParseYear(text), kYearExpected);
}
val ReadLatitude(const std::string& text) {
  return ReadValue(text, ParseLatitude(text), kLatitudeExpected);
}
val ReadLongitude(const std::string& text) {
  return ReadValue(text, ParseLongitudeDegrees(text), kLongitudeExpected);
}
val ReadZoneHours(const std::string& text) {
  return ReadValue(text, ParseZoneHours(text), kZoneExpected);
}
val ReadColour(const std::string& text) {
  return ReadValue(text, ParseColour(text), kColourExpected);
}
// The observer's minimum altitude, degrees from 0 to kMaxMinAltitudeDeg.
val ReadMinAltitude(const std::string& text) {
  std::optional<double> degrees = ParseDecimal(text);
  if (degrees && !(*degrees >= 0 && *degrees <= kMaxMinAltitudeDeg)) degrees.reset();
  return ReadValue(text, degrees,
                   "a minimum altitude from 0 to " +
                       std::to_string(static_cast<int>(kMaxMinAltitudeDeg)) + " degrees");
}

// A planet read as the command line reads one: its number, 1 to 7, from a number or a
// name in either language ("marte", "Venus"), or 0 for text naming no planet.
int ReadPlanet(const std::string& text) {
  const std::optional<Planet> planet = ParsePlanet(text);
  return planet ? PlanetNumber(*planet) : 0;
}

// The names of the seven planets, Mercury first, in capitals ("MARTE"; "MARS" in English).
val PlanetNames(bool english) {
  val names = val::array();
  for (const Planet planet : kAllPlanets) {
    names.call<void>("push", std::string(english ? EnglishName(planet) : RomanianName(planet)));
  }
  return names;
}

// The planet's part of a file name ("venus"); "" for a number outside 1 to 7.
std::string PlanetFileNameOf(int number) {
  const std::optional<Planet> planet = PlanetOfNumber(number);
  return planet ? PlanetFileName(*planet) : std::string();
}

// Why the precise method cannot compute `year` ("the year 900 is outside 1000 to 3000"),
// or "" when it can.
std::string PreciseYearError(int year) {
  return PreciseYearSupported(year) ? std::string() : PreciseYearOutsideRange(year);
}

// Whether the module's zone data knows the named zone `name` ("Europe/Bucharest"): the
// page writes a zone's file into the module's /usr/share/zoneinfo before it asks (an
// answer is kept, so it never asks before).
bool KnowsZone(const std::string& name) {
  return ZoneOffsetAt(name, 2451545.0).has_value();
}

// The request of the year's phenomena of the page's planet, of every planet for the
// planet 0, for an events file `path` with its texts in English or Romanian.
ChartRequest EventsRequestOf(const PageRequest& page, const std::string& path, bool english) {
  ChartRequest request = ChartRequestOf(page, false, val::object());
  if (page.planet == 0) request.planets.assign(kAllPlanets.begin(), kAllPlanets.end());
  request.events = path;
  request.chart.language = english ? Language::kEnglish : Language::kRomanian;
  return request;
}

// One phenomenon for the page's list: {month, day, hour, minute} of its zone's clock,
// planet (1 to 7), kind (its words, PhenomenonListedKind's, as {ro, en}, so that the
// page changes language without the phenomena found again), elongationDeg (the angle
// from the Sun, only at a greatest elongation, else null) and magnitude, these two as
// the events file writes them.
val ListedEventOf(const ListedEvent& event) {
  const Phenomenon& p = event.phenomenon;
  val item = val::object();
  item.set("month", event.local.month);
  item.set("day", event.local.day);
  item.set("hour", event.local.hour);
  item.set("minute", event.local.minute);
  item.set("planet", PlanetNumber(p.body));
  val kind = val::object();
  kind.set("ro", PhenomenonListedKind(p.kind, Language::kRomanian));
  kind.set("en", PhenomenonListedKind(p.kind, Language::kEnglish));
  item.set("kind", kind);
  const bool elongation = p.kind == PhenomenonKind::kGreatestElongationEast ||
                          p.kind == PhenomenonKind::kGreatestElongationWest;
  item.set("elongationDeg", elongation ? val(std::abs(event.elongationDeg)) : val::null());
  item.set("magnitude", event.magnitude);
  return item;
}

// The year's phenomena of the page's planet (of every planet for the planet 0), as the
// program's --events lists them: {value}, a list of ListedEventOf (empty outside the
// precise ephemeris' years), or {error}.
val ListPhenomena(const PageRequest& page) {
  Expected<std::vector<ListedEvent>> events = std::vector<ListedEvent>();
  if (PreciseYearSupported(page.year)) {
    events = Caught([&]() -> Expected<std::vector<ListedEvent>> {
      const Expected<EventsJob> job = PlanEvents(EventsRequestOf(page, "events.csv", false));
      return job ? ListEvents(*job) : Failure{job.error()};
    });
  }
  val result = val::object();
  if (!events) {
    result.set("error", events.error());
    return result;
  }
  val list = val::array();
  for (const ListedEvent& event : *events) list.call<void>("push", ListedEventOf(event));
  result.set("value", list);
  return result;
}

// The year's phenomena as the program's --events writes them in an iCalendar file, in
// English or Romanian, stamped with the UT Julian date `stampJD`: {text} ("" outside the
// precise ephemeris' years) or {error}.
val ICalendar(const PageRequest& page, bool english, double stampJD) {
  val result = val::object();
  if (!PreciseYearSupported(page.year)) {
    result.set("text", std::string());
    return result;
  }
  const ChartRequest request = EventsRequestOf(page, "events.ics", english);
  const Expected<std::string> events = Caught([&]() -> Expected<std::string> {
    const Expected<EventsJob> job = PlanEvents(request);
    return job ? MakeEvents(*job, PrintOptions(request).placeName, stampJD) : Failure{job.error()};
  });
  if (events) {
    result.set("text", *events);
  } else {
    result.set("error", events.error());
  }
  return result;
}

// The overview sheet of the seven planets at the page's place in its year, as the
// program's --sheet overview draws it in an SVG file (the planet asked is left aside),
// with the phenomena of the precise ephemeris' years marked: {svg, years}, the years a
// Year for each planet, Mercury first, for the page's words on the sheet; or {error}.
// `paper` as `page` for Year.svg.
val Overview(const PageRequest& page, bool precise, const val& observing, bool english,
             const std::string& paper) {
  ChartRequest request = ChartRequestOf(page, precise, observing);
  request.planets.assign(kAllPlanets.begin(), kAllPlanets.end());
  request.chart = WebChartOptions(english, paper);
  std::vector<YearTable> tables;
  const Expected<std::string> svg = Caught([&] {
    tables = ComputeYears(request);
    return MakeOverview(tables, PrintOptions(request), "overview.svg");
  });
  val result = val::object();
  if (!svg) {
    result.set("error", svg.error());
    return result;
  }
  result.set("svg", *svg);
  val years = val::array();
  for (YearTable& table : tables) years.call<void>("push", val(WebYear(std::move(table))));
  result.set("years", years);
  return result;
}

// The sixteen colours as 0xRRGGBB.
val Palette() {
  return TypedArrayCopy("Uint32Array",
                        std::vector<std::uint32_t>(kPalette.begin(), kPalette.end()));
}

}  // namespace
}  // namespace planetvis

EMSCRIPTEN_BINDINGS(planetvis) {
  using namespace emscripten;
  using namespace planetvis;
  value_object<PageRequest>("Request")
      .field("year", &PageRequest::year)
      .field("planet", &PageRequest::planet)
      .field("latitudeDeg", &PageRequest::latitudeDeg)
      .field("longitudeDeg", &PageRequest::longitudeDeg)
      .field("zoneHours", &PageRequest::zoneHours)
      .field("timeZoneName", &PageRequest::timeZoneName);
  value_object<ScreenStyle>("ScreenStyle")
      .field("marginX", &ScreenStyle::marginX)
      .field("marginY", &ScreenStyle::marginY)
      .field("frameColour", &ScreenStyle::frameColour)
      .field("sunColour", &ScreenStyle::sunColour)
      .field("twilightColour", &ScreenStyle::twilightColour)
      .field("planetColour", &ScreenStyle::planetColour)
      .field("hatching", &ScreenStyle::hatching)
      .field("hatchColour", &ScreenStyle::hatchColour);
  class_<WebYear>("Year")
      .function("precise", &WebYear::Precise)
      .function("csv", &WebYear::Csv)
      .function("screen", &WebYear::Screen)
      .function("eventHours", &WebYear::EventHours)
      .function("visibility", &WebYear::Stretches)
      .function("screenTitle", &WebYear::ScreenTitle)
      .function("svg", &WebYear::Svg);
  function("makeYear", &MakeYear);
  function("failInside", &FailInside);
  // The page's list of the year's phenomena; "phenomena" is the library's
  // (library_bridge.cpp), in the same module.
  function("listPhenomena", &ListPhenomena);
  function("iCalendar", &ICalendar);
  function("overview", &Overview);
  function("palette", &Palette);
  function("preciseYearError", &PreciseYearError);
  // The fields read as the command line reads its options: year, latitude and longitude
  // in degrees, a fixed zone, a colour.
  function("parseYear", &ReadYear);
  function("parseLatitude", &ReadLatitude);
  function("parseLongitude", &ReadLongitude);
  function("parseZoneHours", &ReadZoneHours);
  function("parseColour", &ReadColour);
  function("parseMinAltitude", &ReadMinAltitude);
  function("knowsZone", &KnowsZone);
  // The planets' names and file names, and a planet read from a number or a name.
  function("planetNames", &PlanetNames);
  function("planetFileName", &PlanetFileNameOf);
  function("parsePlanet", &ReadPlanet);
}
