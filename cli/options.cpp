#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "chart/chart.h"
#include "gazetteer/gazetteer.h"
#include "io/console.h"
#include "io/text.h"
#include "places/places.h"
#include "request/file_names.h"
#include "request/values.h"
#include "table/horizon.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

// The frame must stay at least this many pixels wide and high on the 640 x 480 screen.
constexpr int kSmallestFrame = 10;
constexpr int kLargestMarginX = (640 - kSmallestFrame) / 2;
constexpr int kLargestMarginY = (480 - kSmallestFrame) / 2;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Shown(std::string_view text) {
  return ShownValue(text);
}

// "--latitude: \"95N\" is not a latitude from -90 to 90 degrees"
Failure Refused(const std::string& name, std::string_view value, std::string_view expected) {
  return {name + ": " + Shown(value) + " is not " + std::string(expected)};
}

// The spellings of a choice and what each stands for.
template <typename Enum>
struct Choice {
  const char* text;
  Enum value;
};

constexpr std::array<Choice<TableFormat>, 3> kTableFormats = {
    {{"hours", TableFormat::kHours}, {"clock", TableFormat::kClock}, {"iso", TableFormat::kIso}}};
constexpr std::array<Choice<PageSize>, 5> kPageSizes = {{{"a4", PageSize::kA4},
                                                         {"a5", PageSize::kA5},
                                                         {"a3", PageSize::kA3},
                                                         {"letter", PageSize::kLetter},
                                                         {"legal", PageSize::kLegal}}};
constexpr std::array<Choice<Orientation>, 2> kOrientations = {
    {{"portrait", Orientation::kPortrait}, {"landscape", Orientation::kLandscape}}};
constexpr std::array<Choice<Language>, 2> kLanguages = {
    {{"ro", Language::kRomanian}, {"en", Language::kEnglish}}};
constexpr std::array<Choice<Method>, 2> kMethods = {
    {{"precise", Method::kPrecise}, {"classic", Method::kLowPrecision}}};
constexpr std::array<Choice<Sheet>, 2> kSheets = {
    {{"planet", Sheet::kPlanet}, {"overview", Sheet::kOverview}}};
constexpr std::array<Choice<Theme>, 3> kThemes = {
    {{"print", Theme::kPrint}, {"screen", Theme::kScreen}, {"mono", Theme::kMono}}};
// The twilights by their names, from their one table.
constexpr std::array<Choice<TwilightDepth>, kTwilightKinds.size()> kTwilightDepths = [] {
  std::array<Choice<TwilightDepth>, kTwilightKinds.size()> choices{};
  for (std::size_t i = 0; i < choices.size(); ++i) {
    choices[i] = {kTwilightKinds[i].name, kTwilightKinds[i].depth};
  }
  return choices;
}();

// Sets `target` to the choice `value` names (any case); else the message listing the
// choices ("--page: \"a0\" is not a4, a5, a3, letter or legal").
template <typename Enum, std::size_t N>
Expected<void> SetChoice(const std::string& name, std::string_view value,
                         const std::array<Choice<Enum>, N>& choices, Enum& target) {
  const std::string lower = Lower(value);
  for (const Choice<Enum>& choice : choices) {
    if (lower == choice.text) {
      target = choice.value;
      return {};
    }
  }
  std::string message = name + ": " + Shown(value) + " is not ";
  for (std::size_t i = 0; i < N; ++i) {
    message += choices[i].text;
    if (i + 2 < N) message += ", ";
    if (i + 2 == N) message += " or ";
  }
  return Failure{message};
}

// A value read by `parse` into `target`, or the message naming what is accepted.
template <typename T, typename Parse>
Expected<void> SetValue(const std::string& name, std::string_view value, Parse parse,
                        std::string_view expected, std::optional<T>& target) {
  const auto parsed = parse(value);
  if (!parsed) return Refused(name, value, expected);
  target = *parsed;
  return {};
}

// A file name of an output or the config file.
Expected<void> SetFileName(const std::string& name, std::string_view value, std::string& target) {
  if (value.empty()) return Failure{name + " needs a file name"};
  target = std::string(value);
  return {};
}

Expected<void> SetColours(const std::string& name, std::string_view value, ChartRequest& request) {
  std::vector<std::int16_t> colours;
  for (const std::string_view part : SplitCommas(value)) {
    const auto colour = ParseColour(part);
    if (!colour) return Refused(name, part, kColourExpected);
    colours.push_back(*colour);
  }
  if (colours.size() != 2 && colours.size() != 4) {
    return Failure{name + ": " + Shown(value) +
                   " is not FRAME,TWILIGHT (with hatching) or FRAME,SUN,TWILIGHT,PLANET (without)"};
  }
  request.screen.colours = colours;
  return {};
}

Expected<void> SetMargins(const std::string& name, std::string_view value, ChartRequest& request) {
  const std::vector<std::string_view> parts = SplitCommas(value);
  const auto x = parts.size() == 2 ? ParseWhole(parts[0], 0, kLargestMarginX) : std::nullopt;
  const auto y = parts.size() == 2 ? ParseWhole(parts[1], 0, kLargestMarginY) : std::nullopt;
  if (!x || !y) {
    return Failure{name + ": " + Shown(value) + " is not X,Y with X from 0 to " +
                   std::to_string(kLargestMarginX) + " and Y from 0 to " +
                   std::to_string(kLargestMarginY) + " pixels (a frame at least " +
                   std::to_string(kSmallestFrame) + " pixels wide and high)"};
  }
  request.screen.marginX = static_cast<std::int16_t>(*x);
  request.screen.marginY = static_cast<std::int16_t>(*y);
  return {};
}

Expected<void> SetTimeZone(const std::string& name, std::string_view value, ChartRequest& request) {
  // The name is checked against the tz database when the run starts; here only its
  // shape (Area/City, no blanks, no way out of the database's folder).
  if (!IsZoneName(value)) {
    return Failure{name + ": " + Shown(value) +
                   " is not a time zone name such as Europe/Bucharest"};
  }
  // A fixed zone and a named one are one choice: the later one stands.
  request.timeZoneName = std::string(value);
  request.zoneHours.reset();
  return {};
}

// The city's place and time zone, its name for {place} and its names for the title.
Expected<void> SetCity(const std::string& name, std::string_view value, ChartRequest& request) {
  if (const std::string fault = NameFault(value); !fault.empty()) {
    return Failure{name + ": " + Shown(value) + ": " + fault};
  }
  const Expected<City> city = FindCity(value);
  if (!city) return Failure{name + ": " + city.error()};
  request.latitudeDeg = city->latitudeDeg;
  request.longitude = Longitude::FromDegrees(city->longitudeDeg);
  request.timeZoneName = city->timeZone;
  request.zoneHours.reset();
  request.placeName = city->name;
  request.placeNames.clear();
  for (const auto& [word, language] : kLanguages) {
    request.placeNames[language] = CityNameIn(*city, NameLanguageOf(language));
  }
  return {};
}

Expected<void> SetShard(const std::string& name, std::string_view value, ChartRequest& request) {
  if (value != "auto" && !ParseShard(value)) {
    return Failure{name + ": " + Shown(value) +
                   " is not K/N (the K-th of N parts, 1 <= K <= N) or auto"};
  }
  request.shard = std::string(value);
  return {};
}

Expected<void> SetDpi(const std::string& name, std::string_view value, ChartRequest& request) {
  // The chart's own limits, so that a resolution accepted here is one it can draw.
  const auto dpi = ParseWhole(value, kMinDotsPerInch, kMaxDotsPerInch);
  if (!dpi) {
    return Failure{name + ": " + Shown(value) + " is not a resolution from " +
                   std::to_string(kMinDotsPerInch) + " to " + std::to_string(kMaxDotsPerInch) +
                   " dots per inch"};
  }
  request.chart.dotsPerInch = static_cast<int>(*dpi);
  return {};
}

// Where an option stands in the help text: the dialogue's answers (any of them makes the
// run non-interactive), the outputs, the rest; an alias has no line of its own.
enum class Section : std::int8_t { kChart, kOutput, kOther, kAlias };

using Apply = Expected<void> (*)(const std::string& name, std::string_view value,
                                 ChartRequest& request);

// One option: its long name, whether it takes a value, its help lines, and what its
// value does to the request (none for --config, --help and --version, which the parser
// itself handles).
struct OptionRow {
  const char* name;
  bool takesValue;
  Section section;
  const char* help;
  Apply apply;
};

// The options table: every option of the command line and the config file, in the order
// of the help text.
const std::array<OptionRow, 41> kOptions = {{
    {"year", true, Section::kChart,
     "  --year Y                 year, -32768 to 32767 (1993, not 93)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetValue(n, v, ParseYear, kYearExpected, r.year);
     }},
    {"planet", true, Section::kChart,
     "  --planet P               1 to 7, a name (venus, marte, any case), a list\n"
     "                           (1,2,5 or venus,mars) or all\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) -> Expected<void> {
       const auto planets = ParsePlanets(v);
       if (!planets) {
         return Failure{n + ": " + Shown(v) +
                        " is not a planet (1 to 7, a name such as venus or marte, a list, or all)"};
       }
       r.planets.assign(planets->begin(), planets->end());
       return {};
     }},
    {"latitude", true, Section::kChart,
     "  --latitude DEG           degrees, north positive: 44.4139, 44.4139N, 33.87S, 44:24:50\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetValue(n, v, ParseLatitude, kLatitudeExpected, r.latitudeDeg);
     }},
    {"longitude", true, Section::kChart,
     "  --longitude DEG          degrees, east positive: 26.1, 26.1E, 73.97W, 26:05:47\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) -> Expected<void> {
       const auto degrees = ParseLongitudeDegrees(v);
       if (!degrees) return Refused(n, v, kLongitudeExpected);
       r.longitude = Longitude::FromDegrees(*degrees);
       return {};
     }},
    {"longitude-hours", true, Section::kChart,
     "  --longitude-hours H      the dialogue's unit: hours, east positive (1.7397541)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) -> Expected<void> {
       const auto hours = ParseDecimal(v);
       if (!hours || std::fabs(*hours) > 12) {
         return Refused(n, v, "a longitude from -12 to 12 hours (east positive)");
       }
       r.longitude = Longitude::FromHours(*hours);
       return {};
     }},
    {"zone", true, Section::kChart,
     "  --zone Z                 hours ahead of UT, -12 to +14: 2, -5, +5:30, 5.75\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       Expected<void> set = SetValue(n, v, ParseZoneHours, kZoneExpected, r.zoneHours);
       if (set) r.timeZoneName.reset();
       return set;
     }},
    {"timezone", true, Section::kChart,
     "  --timezone AREA/CITY     a named zone (Europe/Bucharest): each time as its clocks\n"
     "                           showed it, each day 00:00 to 24:00 on them (23 or 25 hours\n"
     "                           on the days they change)\n",
     SetTimeZone},
    {"city", true, Section::kChart,
     "  --city NAME              a city of the gazetteer, its place and time zone, by its\n"
     "                           name, its local name or its name in the chart's languages:\n"
     "                           Cluj-Napoca, București, Wien, \"Paris, FR\", \"Springfield,\n"
     "                           Missouri, US\"; a later --zone or --timezone sets another zone\n",
     SetCity},
    {"places", true, Section::kChart,
     "  --places FILE            every place of FILE, for every planet asked: a CSV with a\n"
     "                           header name,latitude,longitude[,timezone] or a city name\n"
     "                           a line; {place} in the outputs' names\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetFileName(n, v, r.placesFile);
     }},
    {"hatch", true, Section::kChart,
     "  --hatch COLOUR           hatch the planet's visibility (default on, colour 14)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       Expected<void> set = SetValue(n, v, ParseColour, kColourExpected, r.screen.hatchColour);
       if (set) r.screen.hatching = true;
       return set;
     }},
    {"no-hatch", false, Section::kChart, "  --no-hatch               no hatching\n",
     [](const std::string&, std::string_view, ChartRequest& r) -> Expected<void> {
       r.screen.hatching = false;
       r.screen.hatchColour.reset();
       return {};
     }},
    {"colours", true, Section::kChart,
     "  --colours LIST           FRAME,TWILIGHT with hatching (default 15,11);\n"
     "                           FRAME,SUN,TWILIGHT,PLANET without (default 15,14,11,12)\n",
     SetColours},
    {"colors", true, Section::kAlias, "", SetColours},
    {"margins", true, Section::kChart,
     "  --margins X,Y            frame margins in pixels (default 137,60)\n", SetMargins},
    {"output", true, Section::kOutput,
     "  --output FILE            the screen as a 640 x 480 PNG (- for standard output);\n"
     "                           {planet} and {year} in FILE are replaced\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetFileName(n, v, r.outputs.image);
     }},
    {"table", true, Section::kOutput,
     "  --table FILE             the year's times as CSV (- for standard output)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetFileName(n, v, r.outputs.table);
     }},
    {"table-format", true, Section::kOutput,
     "  --table-format F         hours (default), clock (HH:MM) or iso (date-time)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetChoice(n, v, kTableFormats, r.tableFormat);
     }},
    {"events", true, Section::kOutput,
     "  --events FILE            the year's conjunctions, oppositions, greatest elongations\n"
     "                           and stationary points of the planets, as CSV or, for a\n"
     "                           FILE ending in .ics, iCalendar (- for standard output)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetFileName(n, v, r.events);
     }},
    {"window", false, Section::kOutput,
     "  --window                 also show the window in a non-interactive run\n",
     [](const std::string&, std::string_view, ChartRequest& r) -> Expected<void> {
       r.window = true;
       return {};
     }},
    {"chart", true, Section::kOutput,
     "  --chart FILE             the chart for print (.svg, .pdf or .png)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetFileName(n, v, r.outputs.chart);
     }},
    {"sheet", true, Section::kOutput,
     "  --sheet S                planet (default: a chart a planet) or overview (every planet\n"
     "                           asked, all seven by default, on one page of --chart)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetChoice(n, v, kSheets, r.sheet);
     }},
    {"yearbook", true, Section::kOutput,
     "  --yearbook FILE.pdf      the planets' pages as one PDF: the overview, a chart a planet\n"
     "                           with its phenomena, the year's phenomena as a table\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetFileName(n, v, r.yearbook);
     }},
    {"place-name", true, Section::kOutput,
     "  --place-name TEXT        the place's name in the chart's title and caption\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) -> Expected<void> {
       if (v.empty()) return Failure{n + ": give the place's name"};
       if (const std::string fault = NameFault(v); !fault.empty()) {
         return Failure{n + ": " + Shown(v) + ": " + fault};
       }
       r.chart.placeName = std::string(v);
       return {};
     }},
    {"page", true, Section::kOutput,
     "  --page P                 a4 (default), a5, a3, letter or legal\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetChoice(n, v, kPageSizes, r.chart.page);
     }},
    {"orientation", true, Section::kOutput,
     "  --orientation O          portrait (default) or landscape\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetChoice(n, v, kOrientations, r.chart.orientation);
     }},
    {"dpi", true, Section::kOutput,
     "  --dpi N                  resolution of a PNG chart, 36 to 1200 (default 300)\n", SetDpi},
    {"lang", true, Section::kOutput,
     "  --lang L                 language of the chart: ro (default) or en\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetChoice(n, v, kLanguages, r.chart.language);
     }},
    {"theme", true, Section::kOutput,
     "  --theme T                print (default), screen or mono (grays)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetChoice(n, v, kThemes, r.chart.theme);
     }},
    {"method", true, Section::kOutput,
     "  --method M               precise (times from a modern ephemeris, the default for\n"
     "                           the years 1000 to 3000) or classic (the dialogue's, the\n"
     "                           default for other years)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       Method method = Method::kPrecise;
       Expected<void> set = SetChoice(n, v, kMethods, method);
       if (set) r.method = method;
       return set;
     }},
    {"precise", false, Section::kOutput,
     "  --precise                the same as --method precise\n",
     [](const std::string&, std::string_view, ChartRequest& r) -> Expected<void> {
       r.method = Method::kPrecise;
       return {};
     }},
    {"min-altitude", true, Section::kOutput,
     "  --min-altitude DEG       precise: the planet observable from DEG up (0 to 60)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) -> Expected<void> {
       const auto degrees = ParseDecimal(v);
       if (!degrees || !(*degrees >= 0 && *degrees <= kMaxMinAltitudeDeg)) {
         return Refused(n, v, "an altitude from 0 to 60 degrees");
       }
       r.observing.minAltitudeDeg = *degrees;
       return {};
     }},
    {"twilight", true, Section::kOutput,
     "  --twilight D             precise: civil, nautical or astronomical (default)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetChoice(n, v, kTwilightDepths, r.observing.twilight);
     }},
    {"moon", false, Section::kOutput,
     "  --moon                   precise: moonrise, moonset, phases and moonlit nights\n",
     [](const std::string&, std::string_view, ChartRequest& r) -> Expected<void> {
       r.observing.moon = true;
       return {};
     }},
    {"transit", false, Section::kOutput,
     "  --transit                precise: the planet's meridian transit\n",
     [](const std::string&, std::string_view, ChartRequest& r) -> Expected<void> {
       r.observing.transit = true;
       return {};
     }},
    {"shard", true, Section::kOutput,
     "  --shard K/N|auto         only the K-th of N equal parts of the places; auto takes\n"
     "                           them from a Slurm job array or a Kubernetes indexed job\n",
     SetShard},
    {"manifest", true, Section::kOutput,
     "  --manifest FILE          list every output written: path, place, planet, year,\n"
     "                           bytes, SHA-256 (tab-separated)\n",
     [](const std::string& n, std::string_view v, ChartRequest& r) {
       return SetFileName(n, v, r.manifestPath);
     }},
    {"resume", false, Section::kOutput,
     "  --resume                 keep the outputs the manifest lists that are unchanged\n",
     [](const std::string&, std::string_view, ChartRequest& r) -> Expected<void> {
       r.resume = true;
       return {};
     }},
    {"list-cities", true, Section::kOther,
     "  --list-cities PREFIX     list the gazetteer's cities whose names begin with PREFIX\n",
     nullptr},
    {"config", true, Section::kOther,
     "  --config FILE            default option values (else\n"
     "                           $XDG_CONFIG_HOME/planetvis/planetvis.conf)\n",
     nullptr},
    {"help", false, Section::kOther, "  -h, --help               show this text\n", nullptr},
    {"version", false, Section::kOther, "  -V, --version            show the version\n", nullptr},
}};

// getopt_long's codes: the table's index above the character range; -h and -V keep
// their letters.
constexpr int kFirstCode = 256;

std::size_t RowNamed(std::string_view name) {
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    if (name == kOptions[i].name) return i;
  }
  return kOptions.size();
}

const std::size_t kZoneRow = RowNamed("zone");
const std::size_t kTimeZoneRow = RowNamed("timezone");
const std::size_t kConfigRow = RowNamed("config");
const std::size_t kListCitiesRow = RowNamed("list-cities");

Expected<void> ApplySetting(const Setting& setting, ChartRequest& request) {
  const OptionRow& row = kOptions[setting.option];
  return row.apply(std::string("--") + row.name, setting.value, request);
}

UsageFailure UsageError(std::string error, bool suggestHelp) {
  return {std::move(error), suggestHelp};
}

// --zone and --timezone exclude each other in one source, whatever their order.
Expected<void> CheckCombinations(const std::vector<Setting>& settings) {
  const auto given = [&settings](std::size_t row) {
    return std::any_of(settings.begin(), settings.end(),
                       [row](const Setting& s) { return s.option == row; });
  };
  if (given(kZoneRow) && given(kTimeZoneRow)) {
    return Failure{"--zone and --timezone exclude each other"};
  }
  return {};
}

// The long options for getopt_long, ended by the empty one.
std::vector<option> LongOptions() {
  std::vector<option> options;
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const OptionRow& row = kOptions[i];
    const int code = std::string_view(row.name) == "help"      ? 'h'
                     : std::string_view(row.name) == "version" ? 'V'
                                                               : kFirstCode + static_cast<int>(i);
    options.push_back({row.name, row.takesValue ? required_argument : no_argument, nullptr, code});
  }
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// The usage error of an option getopt_long did not know; `current` is the argument.
UsageFailure UnknownOption(const std::string& current) {
  const std::string name = current.substr(0, current.find('='));
  // A known long option given a value it takes none of ("--moon=yes").
  if (optopt != 0 && current.rfind("--", 0) == 0) {
    return UsageError("option " + name + " takes no value", true);
  }
  if (optopt != 0) return UsageError(std::string("unknown option -") + char(optopt), true);
  // getopt_long takes unambiguous abbreviations; say so when this one is not.
  int matches = 0;
  for (const OptionRow& row : kOptions) {
    if (name.size() > 2 &&
        std::string_view(row.name).substr(0, name.size() - 2) == std::string_view(name).substr(2)) {
      ++matches;
    }
  }
  if (matches > 1) return UsageError("option " + name + " is ambiguous", true);
  return UsageError("unknown option " + name, true);
}

// One option of the command line that takes part in the request, or --config.
Expected<void> TakeOption(std::size_t row, const char* value, CommandLine& result) {
  const std::string text = value != nullptr ? value : "";
  if (row == kConfigRow) return SetFileName("--config", text, result.configPath);
  if (row == kListCitiesRow) {
    result.action = CommandAction::kListCities;
    result.cityPrefix = text;
    return {};
  }
  const Setting setting{row, text};
  if (Expected<void> applied = ApplySetting(setting, result.request); !applied) return applied;
  result.settings.push_back(setting);
  if (kOptions[row].section == Section::kChart || kOptions[row].section == Section::kAlias) {
    result.nonInteractive = true;
  }
  return {};
}

}  // namespace

Expected<CommandLine, UsageFailure> ParseCommandLine(const std::vector<std::string>& arguments) {
  // getopt_long wants a mutable argv; it permutes the pointers, not the strings.
  std::vector<std::string> storage;
  storage.reserve(arguments.size() + 1);
  storage.emplace_back("planetvis");
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  CommandLine result;
  const std::vector<option> longOptions = LongOptions();
  // getopt keeps its place in globals: start it afresh, and let it print nothing.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int code = getopt_long(argc, argv.data(), "+:hV", longOptions.data(), nullptr);
    if (code == -1) break;
    // The argument getopt_long has just read (for the messages).
    const std::string current = optind >= 1 && optind <= argc ? argv[optind - 1] : "";
    if (code == 'h') {
      result.action = CommandAction::kHelp;
    } else if (code == 'V') {
      result.action = CommandAction::kVersion;
    } else if (code == ':') {
      const std::string name =
          current.rfind("--", 0) == 0 ? current.substr(0, current.find('=')) : current;
      return UsageError("option " + name + " needs a value", true);
    } else if (code == '?') {
      return UnknownOption(current);
    } else if (Expected<void> taken =
                   TakeOption(static_cast<std::size_t>(code - kFirstCode), optarg, result);
               !taken) {
      return UsageError(taken.error(), false);
    }
  }
  if (result.action != CommandAction::kRun) return result;
  if (optind < argc) {
    return UsageError("unexpected argument " + Shown(storage[static_cast<std::size_t>(optind)]),
                      true);
  }
  if (Expected<void> combined = CheckCombinations(result.settings); !combined) {
    return UsageError(combined.error(), false);
  }
  return result;
}

Expected<CommandLine> ParseConfigFile(std::string_view text, const std::string& fileName) {
  CommandLine result;
  int lineNumber = 0;
  const auto trim = [](std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string name(trim(line.substr(0, equals)));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : trim(line.substr(equals + 1));
    const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
    const std::size_t row = RowNamed(name);
    if (row == kOptions.size() || kOptions[row].apply == nullptr) {
      return Failure{where + "unknown setting " + Shown(name)};
    }
    if (kOptions[row].takesValue != (equals != std::string_view::npos)) {
      return Failure{
          where + (kOptions[row].takesValue ? name + " needs a value" : name + " takes no value")};
    }
    const Setting setting{row, std::string(value)};
    if (Expected<void> applied = ApplySetting(setting, result.request); !applied) {
      return Failure{where + applied.error()};
    }
    result.settings.push_back(setting);
  }
  if (Expected<void> combined = CheckCombinations(result.settings); !combined) {
    return Failure{fileName + ": " + combined.error()};
  }
  return result;
}

ChartRequest MergeOptions(const CommandLine& fromConfig, const CommandLine& fromCommandLine) {
  ChartRequest merged;
  // Every setting was checked as it was parsed: none fails here.
  for (const CommandLine* source : {&fromConfig, &fromCommandLine}) {
    for (const Setting& setting : source->settings) {
      [[maybe_unused]] const Expected<void> applied = ApplySetting(setting, merged);
    }
  }
  return merged;
}

const std::string& HelpText() {
  static const std::string text = [] {
    std::string help =
        "Usage: planetvis [OPTION]...\n"
        "Draws the annual visibility diagram of a planet: sunrise and sunset, astronomical\n"
        "twilight and the planet's rising and setting for every day of a year.\n"
        "Without the options of the chart's parameters, they are asked in the dialogue.\n";
    for (const auto& [section, title] :
         {std::pair{Section::kChart, "Chart (any of these makes the run non-interactive):"},
          std::pair{Section::kOutput, "Output:"}, std::pair{Section::kOther, "Other:"}}) {
      help += std::string("\n") + title + "\n";
      for (const OptionRow& row : kOptions) {
        if (row.section == section) help += row.help;
      }
    }
    return help +
           "\n"
           "Examples:\n"
           "  planetvis --year 1993 --planet venus --latitude 44.4139N --longitude 26.0963E "
           "--zone 2 --output venus-1993.png\n"
           "  planetvis --year 2024 --planet all --latitude 40.71 --longitude 74.01W "
           "--timezone America/New_York --output 'charts/{planet}-{year}.png' --table "
           "'charts/{planet}-{year}.csv'\n"
           "\n"
           "Exit status: 0 done; 1 an output could not be written or a line of the places file\n"
           "was left out; 2 a wrong option or value, or an output that cannot be made at all (its\n"
           "folder missing, two outputs naming one file), found before any work.\n";
  }();
  return text;
}

}  // namespace planetvis
