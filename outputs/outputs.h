#pragma once
// Carrying out a planned job: the year computed by the job's method, its outputs made
// from the year's table (the screen's PNG, the CSV, the chart for print) and written,
// each whole or not at all. Everything comes from the job or the plan; nothing here goes
// back to the request.

#include <string>
#include <vector>

#include "io/expected.h"
#include "io/file_output.h"
#include "outputs/run_log.h"
#include "phenomena/phenomena.h"
#include "plan/plan.h"
#include "precise/precise.h"
#include "request/request.h"
#include "screen/graphics.h"
#include "sweep/sweep.h"
#include "table/year_table.h"

namespace planetvis {

// The year by `method`. The program's own method calls monthDone after each month; a
// year outside the precise method's throws std::invalid_argument (CheckYear says so
// first). The precise method shares its work among up to `threads` threads.
YearTable ComputeYear(const YearRequest& year, Method method, const MonthDone& monthDone = {},
                      SolarMemo* solar = nullptr, int threads = 1, const PreciseSky* sky = nullptr);

// One chart's outputs, each its file's bytes or why it could not be made; an output its
// job does not ask for is empty.
struct MadeOutputs {
  Expected<std::string> image = std::string();
  Expected<std::string> table = std::string();
  Expected<std::string> chart = std::string();
};

// The outputs `paths` asks for from the year's table: the image from `screen`, the
// screen already drawn (it may be null when no image is asked for), the table and the
// chart from `table`, in the forms of `formats`. Writes nothing.
MadeOutputs MakeOutputs(const YearTable& table, const Framebuffer* screen, const OutputPaths& paths,
                        const OutputFormats& formats);

// What one chart produced: its table and the outputs its job asks for, or why the chart
// could not be made at all.
struct ComputedChart {
  YearTable table;
  Expected<MadeOutputs> outputs = MadeOutputs{};
};

// One chart: its year computed, its screen drawn, its outputs made; a failure of the
// computation itself in `outputs`, naming the planet and the year. Writes nothing. With
// `solar`, the classic sweep's Sun and twilight times are shared with the charts of the
// same place that use it. On up to `threads` threads: the precise year and, for a chart
// for print, its phenomena at once, each shared among them.
ComputedChart ComputeChart(const ChartJob& job, SolarMemo* solar = nullptr, int threads = 1,
                           const PreciseSky* sky = nullptr);

// The charts of `jobs`, computed in parallel on the available cores, in the jobs' order
// (the cores left over from one chart each shared by its work). Writes nothing.
std::vector<ComputedChart> ComputeCharts(const std::vector<ChartJob>& jobs);

// A planned run carried out in one pass, the one writer of every run outside the
// dialogue: every job's chart computed and its outputs written, each whole, then the
// overview, the yearbook and the events file, everything told to `log`. A run of one
// place computes its charts in parallel (the fonts looked up meanwhile) and writes them
// in the jobs' order; an atlas gives each worker the charts of one place at a time (their
// Sun's times shared), writes each chart's files as soon as they are made, keeps those of
// a resumed run that the manifest lists unchanged, and makes its files durable together
// at the end. `status` is 0 when every output was written, else 1.
struct CarriedOut {
  int status = 0;
  std::vector<ComputedChart> charts;  // one a job for a run of one place, for the window
};
CarriedOut CarryOut(const RunPlan& plan, RunLog& log);

// Before charts for `path` are drawn in parallel: looks up once the fonts its format
// needs. A failure is left for each chart to report as it is drawn.
void PrepareChartFile(const std::string& path);

// Writes the outputs made for `job`'s paths, image, table and chart, each told to `log`
// (where it went, or why it did not); a chart that could not be made at all is one line.
// Returns 0 when all were written, else 1.
int WriteOutputs(const ChartJob& job, const Expected<MadeOutputs>& outputs, RunLog& log,
                 FileSync sync = FileSync::kNow);

// A job's print options, `options`, with the program's name and version in the caption.
ChartOptions WithProgramName(ChartOptions options);

// The pages of all the planets together, from the year of each (one table a planet, in
// the order asked): the overview sheet in `path`'s format and the yearbook's PDF, their
// phenomena by the precise ephemeris (none marked on an overview outside its years),
// drawn as `options` says. Writes nothing.
Expected<std::string> MakeOverview(const std::vector<YearTable>& tables,
                                   const ChartOptions& options, const std::string& path);
Expected<std::string> MakeYearbook(const std::vector<YearTable>& tables,
                                   const ChartOptions& options, const std::string& path);

// The events file: the year's phenomena (phenomena/), one row or one event each.

// Whether `path` names an iCalendar file (ends in .ics, any case); else the file is CSV.
bool IsICalendarPath(const std::string& path);

// A header line, then one row an event: utc,local,planet,kind,elongation_deg,magnitude,
// detail. Times to the second, "2024-01-12T14:37:05Z" and the zone's
// "2024-01-12T16:37:05+02:00" (zoneHours[i], hours ahead of UT, for events[i]); the
// planet's English name ("moon" for a phase of the Moon), the kind as PhenomenonKindName
// names it, elongation and magnitude to two decimals (a phase has no magnitude); the detail of a
// conjunction of two planets where the first stands from the other ("0.52 deg north of jupiter"),
// else empty. Lines end in a line feed.
std::string EventsCsv(const std::vector<Phenomenon>& events, const std::vector<double>& zoneHours);

// The name of the calendar of the phenomena of `planets` (and the Moon's phases) in
// `year` at the place `placeName` (empty: none), in `language`: "Venus, Mars and the Moon
// in 2025 at Bucharest", "Venus și Marte în 2025".
std::string EventsCalendarName(const std::vector<Planet>& planets, bool moonPhases,
                               const std::string& placeName, int year, Language language);

// The same as an iCalendar file (RFC 5545) named `calendarName` (RFC 7986's NAME and the
// X-WR-CALNAME clients read): one VEVENT an event at its UTC instant, ending then, with
// a UID that stays the same when the file is made again, a summary and a description in
// `language`, and DTSTAMP stampJD (a UT Julian date, when the file is made). Lines end in
// CR LF and are folded after 75 octets.
std::string EventsICalendar(const std::vector<Phenomenon>& events, Language language,
                            const std::string& calendarName, double stampJD);

// The phenomena of `job`'s planets in its year (and the Moon's phases when asked), in the
// order of time, each with the zone's offset at its instant, hours ahead of UT.
struct YearEvents {
  std::vector<Phenomenon> events;
  std::vector<double> zoneHours;
};
Expected<YearEvents> FindEvents(const EventsJob& job);

// The events file of `events`: the phenomena of its planets in its year (from 0 h of
// its zone on 1 January) and, with the Moon's phases asked, those among them, local
// times in its zone (a named zone's offset at each instant), CSV or, for a path ending
// in .ics, iCalendar in its language, named after the planets, the year and the place
// `placeName` (empty: none), with DTSTAMP stampJD. Writes nothing.
Expected<std::string> MakeEvents(const EventsJob& events, const std::string& placeName,
                                 double stampJD);

// A date of the proleptic Gregorian calendar and its clock time, to the second.
struct DateTime {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// One phenomenon as the events file lists it: the date and time of its zone, and its
// elongation and magnitude to the file's decimals.
struct ListedEvent {
  Phenomenon phenomenon;
  DateTime local;
  double elongationDeg = 0;
  double magnitude = 0;
};

// The events of `events` as MakeEvents' CSV lists them, one a row.
Expected<std::vector<ListedEvent>> ListEvents(const EventsJob& events);

}  // namespace planetvis
