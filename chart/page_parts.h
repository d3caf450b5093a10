#pragma once
// Pieces of the chart's page shared by its source files: the axis arithmetic and the
// daily stretches behind the shaded regions and the polar bands.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_page.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// Zone time `zoneHours` as hours along the time axis, which starts at noon: 0 <= result
// < 24. Noon itself is the start of the axis (the evening side, left on the portrait page).
double HoursFromNoon(double zoneHours);

// A stretch of one day's time axis, hours from noon, 0 <= from <= to <= 24.
struct Span {
  double from = 0;
  double to = 0;
};
using DaySpans = std::vector<Span>;

// The stretches of one day behind the page's regions. "Up" is the planet above the
// horizon, or at or above the minimum altitude when one is asked; "night" the Sun below
// the twilight's depth.
struct DayRegions {
  DaySpans evening;           // planet up, Sun down, before midnight
  DaySpans morning;           // planet up, Sun down, after midnight
  DaySpans eveningNight;      // the part of `evening` in night
  DaySpans morningNight;      // the part of `morning` in night
  DaySpans moonlit;           // with the Moon: the parts of both in night with the Moon up
  DaySpans midnightSun;       // the whole axis on a day the Sun stays up
  DaySpans polarNight;        // the whole axis on a day the Sun stays down
  DaySpans twilightAllNight;  // Sun down but never that deep: the whole night
};

// The day's regions from its own times and, for events that do not happen, the body's
// all-day state; `observing` says which of the observer's events to follow.
DayRegions RegionsOfDay(const DayRow& row, const ObservingRequest& observing = {});

// The bands across the plot, each a day's state of the Sun, kNone for a day without.
enum class Band : std::int8_t { kNone, kMidnightSun, kPolarNight, kTwilightAllNight };

// Which fills of the plot show somewhere in the year, as [band][layer]: layer 0 the band
// alone (not for kNone), 1 + ShadeLevel a shade over it, the shades on ordinary days under
// kNone. A fill shows where it is not wholly covered by the next shade over it.
using ShownAreas = std::array<std::array<bool, 4>, 4>;
// Those of the year's `days`; without `shades` only the bands (the overview shades each
// planet instead).
ShownAreas AreasShown(const std::vector<DayRegions>& days, bool shades);

// A corner of a region: hours from noon, and the day as a real (1.0 the middle of
// 1 January, 0.5 its start).
struct AxisPoint {
  double hoursFromNoon = 0;
  double day = 0;
};

// The polygons that the day spans form when the overlapping spans of successive days are
// joined: down the starts, back up the ends. `perDay[0]` is 1 January. Each run covers
// its days whole: it begins half a day before its first day's middle and ends half a day
// after its last.
std::vector<std::vector<AxisPoint>> JoinDaySpans(const std::vector<DaySpans>& perDay);

// ---- The observer's parts (chart/observer.cpp) ----

enum class ObserverCurve : std::int8_t { kMoonrise, kMoonset, kPlanetTransit };

// "TB - beginning of civil twilight" (`begin`), "TE - end of nautical twilight".
std::string TwilightLegend(Language language, TwilightDepth depth, bool begin);
// The caption's line of conventions: the Sun's, the twilight's depth, the planet's.
std::string TwilightConventions(Language language, TwilightDepth depth);
// The shade's legend with a minimum altitude: "planet at least 10° up, Sun below ...".
std::string MinAltitudeShade(Language language, double minAltitudeDeg);
// The night shade's legend at another depth or with the Moon: "the same, Sun below
// −6°", with ", no Moon" when `moonless`.
std::string NightShade(Language language, TwilightDepth depth, bool moonless);
std::string MoonlitShade(Language language);
// How deep into the night a shade goes: the planet up with the Sun down, in the night
// (below the twilight's depth), in the night with the Moon up.
enum class ShadeLevel : std::int8_t { kUp, kNight, kMoonlit };
// The legend of a shade laid over the band named `band`: "polar night, planet above the
// horizon, Sun below −18°", with the minimum altitude and the Moon when asked.
std::string ShadeOnBand(Language language, const ObservingRequest& observing,
                        const std::string& band, ShadeLevel level);
// The observer's curve's code, "rL", "MR", and its legend line, "MR - moonrise".
std::string ObserverCurveCode(Language language, ObserverCurve curve);
std::string ObserverCurveLegend(Language language, ObserverCurve curve);
std::string MoonPhaseName(Language language, MoonPhaseKind kind);
// The caption's note on the observer's events asked for; empty when none is.
std::string ObserverConventions(Language language, const ObservingRequest& observing);

// Points along a disc's rim, `quarters` quarter turns from `fromQuarter` quarter turns
// clockwise from its top; a whole rim (4 quarters) without its closing point.
std::vector<PagePoint> DiscOutline(PagePoint centre, double radius, int fromQuarter, int quarters);

// ---- Texts' extents (chart/text_extent.cpp) ----

// The width of UTF-8 `text` set in DejaVu Sans (bold when `bold`) at `sizePt`, points.
double TextWidthPt(std::string_view text, double sizePt, bool bold);

// ---- Words of the page (chart/page.cpp) ----

// The months' names: "ianuarie", "January".
const std::array<const char*, 12>& MonthNames(Language language);
// The place's latitude and longitude: "44°25′ N, 26°06′ E".
std::string PlaceText(const YearRequest& request);
// An offset from UT: "UT+2", "UT−3:30", "UT".
std::string ZoneOffsetText(double zoneHours);

// ---- The sheet's planets and the phenomena's marks (chart/marks.cpp) ----

// The planet's name in SVG ids: "mercury".
std::string PlanetId(int planetNumber);

// The overview's line of each planet, told apart in black and white by its dashes and
// width as well as by its colour.
StrokeStyle PlanetStroke(int planetNumber, double k);

// Where an instant falls in the table's year: its row and the time the zone's clocks
// show then (in a named zone by the offset in force at the instant, also after a change
// of the clocks during that day), hours after the day's 00:00; none outside the year.
struct LocalInstant {
  std::size_t dayIndex = 0;
  double zoneHours = 0;
};
std::optional<LocalInstant> LocalInstantOf(const YearTable& table, double utJD);

// The same to the nearest minute, as the listings print it: a time rounding to 24:00 is
// the next day's 00:00 (the year's last minute, 23:59, at the year's end).
struct LocalMinute {
  std::size_t dayIndex = 0;
  int minute = 0;  // 0 to 1439 after the day's 00:00
};
std::optional<LocalMinute> LocalMinuteOf(const YearTable& table, double utJD);

// A minute of the day as the clocks show it: "18:37".
std::string ClockText(int minuteOfDay);

// A magnitude with one decimal and a true minus sign: "\u22124.4", "0.6" ("0,6").
std::string MagnitudeText(double magnitude, Language language);

// The outline of a phenomenon's mark around `centre`: a disc for a conjunction with the
// Sun, a ring for an opposition (drawn open), a triangle pointing to the evening side
// (east) or the morning side (west) for a greatest elongation, a square for a stationary
// point, a diamond for a conjunction of two planets. `evening` is the direction, on the
// page, of the evening side.
std::vector<PagePoint> MarkOutline(PhenomenonKind kind, PagePoint centre, double radius,
                                   PagePoint evening);
// Whether the mark is filled with its colour (else with the page's background).
bool MarkFilled(PhenomenonKind kind);

// The marks' legend: one entry a shape, its kind for the outline and its words.
struct MarkLegendEntry {
  PhenomenonKind kind;
  std::string words;
};
std::vector<MarkLegendEntry> MarkLegend(Language language);

// One phenomenon as the legend lists it: "greatest eastern elongation 10 January 18:37,
// 47.2°" (the date and time in the table's zone, to the nearest minute).
std::string MarkListing(const YearTable& table, const Phenomenon& p, Language language,
                        const std::array<const char*, 12>& months);

// The segments of a page's curves, each with the number of its curve, found by the
// boxes they pass through (a grid of cells over the plot).
struct InkCount {
  int others = 0;  // segments of other curves
  int own = 0;     // of the curve asked about
};
class CurveInk {
 public:
  CurveInk(const PlotArea& plot, double cellPt);
  void Add(int owner, const std::vector<PagePoint>& polyline);
  // The segments that pass through `box`, those of curve `owner` apart; the count
  // stops once `enough` segments of other curves are found.
  InkCount Crossings(const PageTextBox& box, int owner, int enough = 1 << 30) const;

 private:
  struct Segment {
    PagePoint a;
    PagePoint b;
    int owner = 0;
    int firstRow = 0;  // the first cell it is in
    int firstColumn = 0;
  };
  int Column(double x) const;
  int Row(double y) const;
  double left_;
  double top_;
  double cell_;
  int columns_;
  int rows_;
  std::vector<std::vector<int>> cells_;  // indices into segments_
  std::vector<Segment> segments_;
};

// Where a name may stand: inside `bounds`, on none of `taken`, `ink` holding every
// curve (its own numbered `owner`), best near `preferred`; `k` the page's scale.
struct NameRoom {
  const CurveInk& ink;
  int owner = 0;
  const std::vector<PageTextBox>& taken;
  PageTextBox bounds;
  PagePoint preferred;
  double k = 1;
};

// `name` beside its curve's `pieces` (its anchor chosen with the side), where no other
// curve passes through its box, nearest `preferred`; else where the fewest segments of
// other curves pass. None where every place is taken or outside the bounds.
std::optional<TextShape> PlaceAlongCurve(const TextShape& name,
                                         const std::vector<std::vector<PagePoint>>& pieces,
                                         const NameRoom& room);

}  // namespace planetvis::chart_parts
