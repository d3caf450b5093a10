#pragma once
// One run's request: everything the dialogue, the command line with its config file or
// the web page asks of a run, in one value. Each front end builds it; CheckRequest checks
// what can be checked before any work; PlanJobs turns it into one job a planet.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "diagram/screen_diagram.h"
#include "io/expected.h"
#include "table/csv.h"
#include "table/planets.h"
#include "table/year_table.h"

namespace planetvis {

// How the screen is asked to look; what is left out takes ScreenStyle's values.
struct ScreenRequest {
  std::optional<bool> hatching;  // default on
  std::optional<std::int16_t> hatchColour;
  // FRAME,TWILIGHT with hatching (the Sun and the planet take the frame's colour);
  // FRAME,SUN,TWILIGHT,PLANET without.
  std::vector<std::int16_t> colours;
  std::optional<std::int16_t> marginX;
  std::optional<std::int16_t> marginY;
};

// Where a chart's outputs go: empty, not written; "-", standard output. In a request,
// {planet} and {year} stand for the job's planet and year.
struct OutputPaths {
  std::string image;  // PNG of the screen
  std::string table;  // CSV of the times
  std::string chart;  // the chart for print: .svg, .pdf or .png
};

// What --chart draws: one chart a planet, or every planet asked on one sheet.
enum class Sheet : std::int8_t { kPlanet, kOverview };

struct ChartRequest {
  // The year and the planets, each empty until a front end gives it.
  std::optional<std::int16_t> year;
  // In the order asked; none: the Sun and the twilight alone (the dialogue's answer for
  // a number outside 1 to 7).
  std::vector<std::optional<Planet>> planets;
  // The place.
  std::optional<double> latitudeDeg;  // north positive
  std::optional<Longitude> longitude;
  // The clock: a fixed zone or a named one, never both.
  std::optional<double> zoneHours;          // zone time minus UT
  std::optional<std::string> timeZoneName;  // IANA name
  // The method as asked (--method, --precise); unset, the front end's default: the
  // classic method in the dialogue (MethodOf), DefaultMethodFor the year outside it.
  std::optional<Method> method;
  // What the observer asks beyond the six events (the precise method's).
  ObservingRequest observing;
  ScreenRequest screen;
  OutputPaths outputs;
  // The year's phenomena of all the planets asked, one file: CSV, or iCalendar for a name
  // ending in .ics; "-", standard output; {year} stands for the year. Empty: none.
  std::string events;
  // The overview sheet in --chart's file in place of a chart a planet.
  Sheet sheet = Sheet::kPlanet;
  // The yearbook's planet section, one PDF; {year} and {place} stand for the year and the
  // place's name. Empty: none.
  std::string yearbook;
  TableFormat tableFormat = TableFormat::kHours;
  ChartOptions chart;   // its caption is the outputs' business
  bool window = false;  // show the window once the outputs are written
  // The place's name, as --city gives it ("Cluj-Napoca"): {place} in the outputs' names
  // stands for it, made safe for a file name.
  std::string placeName;
  // The place's name in each of the chart's languages where it has one of its own (a
  // city of the gazetteer's: "București", "Bucharest"): the chart's title takes the one of
  // its language, else placeName.
  std::map<Language, std::string> placeNames;
  // An atlas: every place of a places file charted for every planet asked (the place
  // above then only gives the zone of the file's places without one); the share of
  // them this run charts ("K/N" or "auto", empty for all); the manifest of the outputs
  // written, and whether those a manifest lists, unchanged, are kept rather than made
  // again.
  std::string placesFile;
  std::string shard;
  // The config file the front end read (empty for none): no output may overwrite it.
  std::string configFile;
  std::string manifestPath;
  bool resume = false;
  // When the run's files are made, seconds since 1970 (UT): the events' DTSTAMP and the
  // PDFs' creation date. The front end gives it (SOURCE_DATE_EPOCH, for files that are
  // the same when made again); unset, the time of the plan and of each PDF.
  std::optional<std::int64_t> madeAtUnixSeconds;
};

// The method a request computes by: the one asked for, else the classic method (the
// dialogue's and its screen's, as they have always been).
inline Method MethodOf(const ChartRequest& request) {
  return request.method.value_or(Method::kLowPrecision);
}

// The method of a run outside the dialogue: the one asked for, else the precise method
// for the years it covers (1000 to 3000) and the classic method for other years, with the
// one line that says so ("the year 900 is outside 1000 to 3000: the classic method is
// used").
struct ChosenMethod {
  Method method = Method::kPrecise;
  std::string note;  // empty but for the classic method in place of the precise one
};
ChosenMethod MethodOutsideDialogue(const ChartRequest& request);

// The forms of a chart's files: the CSV's, and the print chart's page, language, theme
// and the place's name in its title.
struct OutputFormats {
  TableFormat table = TableFormat::kHours;
  ChartOptions chart;
};

// One chart, with all that carrying it out needs: what to compute and by which method,
// how to draw the screen, where its outputs go and in which forms.
struct ChartJob {
  YearRequest year;
  std::string place;  // the place's name, as the places file or --city gives it; "" for none
  Method method = Method::kLowPrecision;
  ScreenStyle style;
  OutputPaths paths;
  OutputFormats formats;
};

// The events file of a run: the year's phenomena of its planets, by the precise
// ephemeris whatever the charts' method.
struct EventsJob {
  std::string path;  // RunFiles' events; "-": standard output
  // The year and its clock from 0 h on 1 January, a named zone's days filled in; no
  // planet and no place.
  YearRequest year;
  std::vector<Planet> planets;              // in the order asked
  bool moonPhases = false;                  // the Moon's phases among them
  Language language = Language::kRomanian;  // of an iCalendar file's texts
  double stampJD = 0;                       // when the file is made, its DTSTAMP: UT Julian date
};

// The screen's style from what is asked, the one rule from "hatching or not" to the
// colours: with hatching (the default), the frame's colour is the Sun's and the
// planet's; without it and without colours, the Sun and the planet take yellow and light
// red. Fails for a colour list of the wrong length.
Expected<ScreenStyle> ScreenStyleOf(const ScreenRequest& screen);

// The print chart's options of `request`: the place's name in the title as --place-name
// gives it, else in the chart's language as the gazetteer names the place, else as
// --city or the places file names it.
ChartOptions PrintOptions(const ChartRequest& request);

// The jobs of `request`, one a planet in the order asked, each computed by `method`,
// their {planet}, {year} and {place} filled in. Fails, with the command line's words,
// for what is missing, for colours that do not fit the hatching, for a year outside the
// precise method's (or, with events asked, outside the years of the precise ephemeris),
// for the observer's events asked of the program's own method, for a window asked for
// several planets, for names that several planets would share and for {place} without a
// place's name, and for a named time zone the system's database cannot read for the
// year. A named zone's wall-clock days are filled in.
Expected<std::vector<ChartJob>> PlanJobs(const ChartRequest& request, Method method);

// PlanJobs with the named zone's days of the year already read (`wallDays`, unused for a
// fixed zone), for a run that plans many places of one zone.
Expected<std::vector<ChartJob>> PlanJobs(const ChartRequest& request, Method method,
                                         const WallDays& wallDays);

// The events file `request` asks for (its path not empty), a named zone's days read for
// its year.
Expected<EventsJob> PlanEvents(const ChartRequest& request);

// The files of a run beside its charts' own: the events file, the overview sheet (--chart
// with --sheet overview) and the yearbook, {year} and {place} filled in; each empty when
// not asked.
struct RunFiles {
  std::string events;
  std::string overview;
  std::string yearbook;
};
RunFiles RunFilesOf(const ChartRequest& request);

// What can be checked before any work, given the outputs of every job (or the request's
// own names, {planet} and {year} not yet filled in) and the run's other files: no two
// outputs that write one file, a chart name of a known format, a yearbook's of a PDF, and
// output folders that exist (for names without {planet} or {year} in their folder part).
Expected<void> CheckRequest(const ChartRequest& request, const std::vector<OutputPaths>& outputs,
                            const RunFiles& files);

// Two outputs of `outputs` that would write one file (standard output counted as one).
Expected<void> CheckDistinctOutputs(const std::vector<OutputPaths>& outputs);

// Why `year` cannot be computed by the request's method (the precise method outside its
// years).
Expected<void> CheckYear(const ChartRequest& request, int year);

// The option that asks for the precise method, as the refusals name it.
inline constexpr const char* kPreciseMethodOption = "--method precise";

// Why `method` cannot give what the request's observer asks: the classic method has none
// of it ("--moon needs --method precise").
Expected<void> CheckObserving(const ChartRequest& request, Method method);

// Whether the request draws pages of all its planets together: the overview or the
// yearbook. Their planets default to all seven.
inline bool DrawsSheets(const ChartRequest& request) {
  return request.sheet == Sheet::kOverview || !request.yearbook.empty();
}

}  // namespace planetvis
