// The chart's page as data: the plot area and its scales, the six curves, the shaded
// regions and polar bands, the curve labels, the legend, the title and the caption.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "chart/chart_page.h"
#include "chart/marks.h"
#include "chart/name_room.h"
#include "chart/observer.h"
#include "chart/page_words.h"
#include "chart/stretches.h"
#include "chart/text_extent.h"
#include "table/curves.h"
#include "table/planets.h"

namespace planetvis {

namespace {

using chart_parts::AxisPoint;
using chart_parts::DaySpans;

constexpr double kPointsPerMm = 72.0 / 25.4;

// ---- Colours and line styles ----

struct Palette {
  Rgba background;
  Rgba ink;       // frame, scales, title, legend
  Rgba faintInk;  // grid lines
  Rgba midnight;  // the grid line at midnight
  Rgba sun;
  Rgba twilight;
  Rgba planet;
  Rgba shade;       // planet up, Sun down
  Rgba nightShade;  // laid over `shade` in astronomical night
  Rgba midnightSun;
  Rgba polarNight;
  Rgba twilightAllNight;
  Rgba moon;     // the Moon's curves and phase marks
  Rgba moonlit;  // laid over `nightShade` where the Moon is up
};

Palette PaletteOf(Theme theme) {
  if (theme == Theme::kScreen) {
    // The screen's colours: white frame, Sun and planet, light cyan twilight, yellow
    // hatching.
    return {{0, 0, 0, 1},         {255, 255, 255, 1},   {255, 255, 255, 0.16}, {255, 255, 255, 0.4},
            {255, 255, 255, 1},   {85, 255, 255, 1},    {255, 255, 255, 1},    {255, 255, 85, 0.28},
            {255, 255, 85, 0.38}, {255, 255, 85, 0.14}, {85, 85, 255, 0.30},   {170, 0, 170, 0.30},
            {170, 170, 170, 1},   {255, 255, 255, 0.45}};
  }
  return {{255, 255, 255, 1},  {26, 26, 26, 1},      {0, 0, 0, 0.13},    {0, 0, 0, 0.35},
          {0, 0, 0, 1},        {51, 51, 51, 1},      {176, 36, 24, 1},   {62, 118, 196, 0.22},
          {28, 66, 140, 0.30}, {236, 190, 40, 0.30}, {40, 50, 80, 0.20}, {120, 96, 170, 0.20},
          {20, 110, 100, 1},   {240, 222, 150, 0.75}};
}

constexpr std::array<const char*, 4> kPhaseIds = {"new-moon", "first-quarter", "full-moon",
                                                  "last-quarter"};

constexpr std::array<const char*, 6> kCurveNames = {"curve-sunrise",        "curve-sunset",
                                                    "curve-twilight-begin", "curve-twilight-end",
                                                    "curve-planet-rise",    "curve-planet-set"};

// One curve of the page: one of the table's six or one of the observer's.
struct CurveLine {
  std::string name;    // "curve-sunrise"
  std::string key;     // in the ids of its label and legend entry, every language's: "rS"
  std::string code;    // its label in the chart's language: "rS", "SR"
  std::string legend;  // "SR - sunrise"
  StrokeStyle stroke;
  std::optional<Curve> curve;                      // one of the six, or
  DayEvent ObservingEvents::*observing = nullptr;  // one of the observer's
  const YearTable* source = nullptr;               // the overview's planet: its table

  const DayEvent& Of(const DayRow& row) const {
    return curve ? row[*curve] : row.observing.*observing;
  }
};

// ---- Page layout ----

struct Layout {
  double widthPt = 0;
  double heightPt = 0;
  double k = 1;  // sizes scale with the page's short side, 1 on A4
  PlotArea plot;
  Orientation orientation = Orientation::kPortrait;
  bool narrow = false;  // a phone's page: hours every 4, one legend column, lines wrapped
};

// The narrow page: its width, its margins left of the legend and caption and right of
// everything, points.
constexpr double kNarrowWidthPt = 256;
constexpr double kNarrowMarginPt = 14;
constexpr double kNarrowRightPt = 16;
// The overview's room right of the plot: a column of marks for each of the seven planets.
constexpr double kNarrowOverviewRightPt = 31;

Layout NarrowLayout(bool overview) {
  Layout layout;
  layout.narrow = true;
  layout.widthPt = kNarrowWidthPt;
  layout.plot.left = 76;
  layout.plot.top = 78;
  layout.plot.width =
      kNarrowWidthPt - layout.plot.left - (overview ? kNarrowOverviewRightPt : kNarrowRightPt);
  layout.plot.height = 380;
  // Grows to its caption's last line as the page is built.
  layout.heightPt = layout.plot.top + layout.plot.height;
  return layout;
}

// The room the magnitudes' column takes beside the date scale, on A4: right of the plot on
// the portrait page, below the month names on the landscape page.
constexpr double kMagnitudesPt = 8;

// The page's layout, its plot as tall as an A4 page with a short legend leaves it; the
// builder then fits it to the legend's real height.
Layout LayoutOf(const ChartOptions& options, bool magnitudes, bool overview) {
  const double column = magnitudes ? kMagnitudesPt : 0;
  if (options.page == PageSize::kNarrowScreen) return NarrowLayout(overview);
  double shortPt = 210 * kPointsPerMm;
  double longPt = 297 * kPointsPerMm;
  if (options.page == PageSize::kA5) {
    shortPt = 148 * kPointsPerMm;
    longPt = 210 * kPointsPerMm;
  } else if (options.page == PageSize::kA3) {
    shortPt = 297 * kPointsPerMm;
    longPt = 420 * kPointsPerMm;
  } else if (options.page == PageSize::kLetter || options.page == PageSize::kLegal) {
    shortPt = 8.5 * 72;
    longPt = (options.page == PageSize::kLegal ? 14 : 11) * 72;
  }
  Layout layout;
  layout.k = shortPt / (210 * kPointsPerMm);
  const double k = layout.k;
  layout.orientation = options.orientation;
  if (options.orientation == Orientation::kPortrait) {
    layout.widthPt = shortPt;
    layout.heightPt = longPt;
    layout.plot.left = 80 * k;
    layout.plot.top = 96 * k;
    layout.plot.width = shortPt - layout.plot.left - (36 + column) * k;
    layout.plot.height = longPt - layout.plot.top - 196 * k;
  } else {
    layout.widthPt = longPt;
    layout.heightPt = shortPt;
    layout.plot.left = 64 * k;
    layout.plot.top = 62 * k;
    layout.plot.width = longPt - 2 * layout.plot.left;
    layout.plot.height = shortPt - layout.plot.top - (150 + column) * k;
  }
  return layout;
}

// A place in the plot from the time-axis fraction u (0 at the first noon, 1 at the next)
// and the date fraction v (0 at the start of 1 January, 1 at the end of 31 December).
PagePoint OnPlot(const PlotArea& plot, Orientation orientation, double u, double v) {
  if (orientation == Orientation::kPortrait) {
    return {plot.left + u * plot.width, plot.top + v * plot.height};
  }
  return {plot.left + v * plot.width, plot.top + plot.height - u * plot.height};
}

// ---- Building the page ----

// A fill the legend names: the key of its ids, its text, its layers laid one over the
// other, as on the plot.
struct LegendArea {
  std::string key;  // "evening", "polar-night", "polar-night-evening-night"
  std::string text;
  std::vector<Rgba> fills;
};

// How a text looks: its size in points, its anchor, its colour and weight.
struct TextLook {
  double size = 10;
  TextAnchor anchor = TextAnchor::kStart;
  Rgba colour;
  bool bold = false;
};

// A curve's label to place: its preferred place and the range it may move in.
struct LabelRequest {
  PagePoint anchor;  // the curve's end
  TextShape text;    // at its preferred place
  bool alongX;       // moves left and right (else up and down)
  double low, high;  // the range its anchor coordinate may take
};

// Sizes and columns of the legend's entries.
struct LegendGrid {
  double size = 0;        // of the texts
  double sample = 0;      // length of a curve's sample and width of a swatch
  double rowHeight = 0;   // between entries
  double lineHeight = 0;  // between the lines of a wrapped entry
  double left = 0;        // of the first column
  double width = 0;       // of all columns
  bool narrow = false;    // one column, each entry below the wrapped lines above
};

// What a page shows beyond its table: the overview's planets, each with its own table
// (the first table gives the Sun's curves), and the phenomena to mark.
struct SheetInput {
  std::vector<const YearTable*> planets;  // empty: one planet's chart
  std::vector<Phenomenon> phenomena;
};

// Whether the page shows the planet's magnitude on the 1st of each month: a planet's
// chart whose table has it, on any page but the narrow one.
bool ShowsMagnitudes(const YearTable& table, const SheetInput& sheet, const ChartOptions& options) {
  return sheet.planets.empty() && options.page != PageSize::kNarrowScreen && !table.days.empty() &&
         table.days.front().sky.has_value();
}

class PageBuilder {
 public:
  PageBuilder(const YearTable& table, const ChartOptions& options, SheetInput sheet = {})
      : table_(table),
        options_(options),
        sheet_(std::move(sheet)),
        palette_(PaletteOf(options.theme)),
        texts_(chart_parts::PageWordsOf(options.language)),
        layout_(
            LayoutOf(options, ShowsMagnitudes(table, sheet_, options), !sheet_.planets.empty())),
        days_(static_cast<int>(table.days.size())),
        lines_(CurveLines()),
        curvePieces_(lines_.size()) {}

  ChartPage Build();

 private:
  double K() const { return layout_.k; }
  bool Overview() const { return !sheet_.planets.empty(); }
  bool Portrait() const { return layout_.orientation == Orientation::kPortrait; }
  const PlotArea& Plot() const { return layout_.plot; }
  PagePoint At(double u, double v) const { return OnPlot(Plot(), layout_.orientation, u, v); }
  PagePoint AtDay(double hoursFromNoon, double day) const {
    return At(hoursFromNoon / 24, (day - 0.5) / days_);
  }

  const ObservingRequest& Observing() const { return table_.request.observing; }
  StrokeStyle CurveStroke(Curve curve) const;
  std::vector<CurveLine> CurveLines() const;

  void AddRegions();
  void AddGrid();
  void AddScales();
  void AddDateScale();
  void AddClockChanges();
  void AddCurves();
  std::vector<LabelRequest> LabelRequests() const;
  void AddLabels();
  void AddMoonPhases();
  void AddPhaseDiscs(MoonPhaseKind kind, const std::vector<PagePoint>& centres, std::string name,
                     const std::string& group);
  void AddLegend();
  LegendGrid Legend() const;
  double AddLegendText(const std::string& name, const std::string& text, PagePoint at,
                       double narrowY);
  double AddLegendCurves(double top);
  double AddPhaseLegend(double top);
  std::vector<LegendArea> LegendAreas() const;
  void AddAreaLegend(double top);
  void FitPlotToLegend();
  std::vector<std::pair<std::string, std::string>> CaptionLines() const;
  double FirstCaptionBaseline(std::size_t lines) const;
  void AddTitleAndCaption();
  void AddPlanetLines(std::vector<CurveLine>& lines) const;
  void AddPlanetShades();
  void AddPlanetNames();
  void AddMarks();
  void AddMagnitudes();
  double AddMarkLegend(double top);
  double AddMarkListing(double top);
  PagePoint MarkCentre(const Phenomenon& p) const;
  double MarkRadius() const { return (Overview() ? (Portrait() ? 1.7 : 1.1) : 2.1) * K(); }
  Rgba MarkColour(int planetNumber) const;

  void AddText(std::string name, std::string group, std::string text, PagePoint at, TextLook look) {
    page_.shapes.push_back(TextShape{std::move(name), std::move(group), std::move(text), at,
                                     look.size, look.bold, look.anchor, look.colour});
  }
  // A text from `at` in ink, broken into lines `lineHeight` apart where it would run past
  // the narrow page's right margin (never on the other pages); the number of lines.
  int AddWrappedText(const std::string& name, const std::string& group, const std::string& text,
                     PagePoint at, double size, double lineHeight);

  const YearTable& table_;
  const ChartOptions& options_;
  SheetInput sheet_;
  Palette palette_;
  const chart_parts::PageWords& texts_;
  Layout layout_;
  int days_;
  ChartPage page_;
  std::vector<PageTextBox> scaleBoxes_;  // texts the curve labels must keep clear of
  std::vector<CurveLine> lines_;         // the six, then the observer's asked for
  std::vector<std::vector<std::vector<PagePoint>>> curvePieces_;  // of each line
  std::vector<chart_parts::DayRegions> regions_;                  // of each day
  chart_parts::ShownAreas shown_{};      // the fills the plot shows, for the legend
  double legendBottom_ = 0;              // the baseline of the legend's last line
  std::vector<PageTextBox> labelBoxes_;  // the curve labels placed, for the names to avoid
};

// `text` broken at blanks into lines no wider than `widthPt` as far as its words allow.
std::vector<std::string> WrappedLines(const std::string& text, double size, double widthPt) {
  const auto width = [size](const std::string& line) {
    return chart_parts::TextWidthPt(line, size, false);
  };
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && width(longer) > widthPt) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  lines.push_back(line);
  return lines;
}

int PageBuilder::AddWrappedText(const std::string& name, const std::string& group,
                                const std::string& text, PagePoint at, double size,
                                double lineHeight) {
  if (!layout_.narrow) {
    AddText(name, group, text, at, {size, TextAnchor::kStart, palette_.ink});
    return 1;
  }
  const std::vector<std::string> lines =
      WrappedLines(text, size, layout_.widthPt - kNarrowRightPt - at.x);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // Ids stay unique: the name goes on the first line only.
    AddText(line == 0 ? name : std::string{}, group, lines[line],
            {at.x, at.y + static_cast<double>(line) * lineHeight},
            {size, TextAnchor::kStart, palette_.ink});
  }
  return static_cast<int>(lines.size());
}

// Three styles that stay apart in black and white: the Sun thin and solid, twilight
// dashed, the planet thick.
StrokeStyle PageBuilder::CurveStroke(Curve curve) const {
  const double k = K();
  switch (curve) {
    case Curve::kSunrise:
    case Curve::kSunset: return {palette_.sun, 1.0 * k, {}};
    case Curve::kTwilightBegin:
    case Curve::kTwilightEnd: return {palette_.twilight, 0.8 * k, {3.2 * k, 2.2 * k}};
    default: return {palette_.planet, 1.9 * k, {}};
  }
}

// The six curves, then the Moon's, thin, the rising dotted and the setting in short
// dashes, and the planet's transit, thin and dash-dotted in the planet's colour.
std::vector<CurveLine> PageBuilder::CurveLines() const {
  const double k = K();
  std::vector<CurveLine> lines;
  const TwilightDepth depth = Observing().twilight;
  for (Curve curve : kAllCurves) {
    if (Overview() && (curve == Curve::kPlanetRise || curve == Curve::kPlanetSet)) continue;
    const auto index = static_cast<std::size_t>(curve);
    std::string legend(ChartLegend(curve, options_.language));
    if (depth != TwilightDepth::kAstronomical &&
        (curve == Curve::kTwilightBegin || curve == Curve::kTwilightEnd)) {
      legend =
          chart_parts::TwilightLegend(options_.language, depth, curve == Curve::kTwilightBegin);
    }
    lines.push_back({kCurveNames[index], std::string(CurveCode(curve)),
                     std::string(ChartCode(curve, options_.language)), legend, CurveStroke(curve),
                     curve});
  }
  if (Overview()) AddPlanetLines(lines);
  using chart_parts::ObserverCurve;
  auto add = [&](const char* name, const char* key, ObserverCurve which, StrokeStyle stroke,
                 DayEvent ObservingEvents::*event) {
    lines.push_back({name, key, chart_parts::ObserverCurveCode(options_.language, which),
                     chart_parts::ObserverCurveLegend(options_.language, which), std::move(stroke),
                     std::nullopt, event});
  };
  if (Observing().moon) {
    add("curve-moonrise", "rL", ObserverCurve::kMoonrise,
        {palette_.moon, 0.9 * k, {0.9 * k, 1.5 * k}}, &ObservingEvents::moonrise);
    add("curve-moonset", "aL", ObserverCurve::kMoonset, {palette_.moon, 0.9 * k, {3 * k, 1.8 * k}},
        &ObservingEvents::moonset);
  }
  if (Observing().transit) {
    add("curve-planet-transit", "cp", ObserverCurve::kPlanetTransit,
        {palette_.planet, 0.9 * k, {5 * k, 1.6 * k, 1 * k, 1.6 * k}},
        &ObservingEvents::planetTransit);
  }
  return lines;
}

void PageBuilder::AddRegions() {
  std::array<std::vector<DaySpans>, 8> perDay;
  for (const chart_parts::DayRegions& regions : regions_) {
    perDay[0].push_back(regions.midnightSun);
    perDay[1].push_back(regions.polarNight);
    perDay[2].push_back(regions.twilightAllNight);
    perDay[3].push_back(regions.evening);
    perDay[4].push_back(regions.morning);
    perDay[5].push_back(regions.eveningNight);
    perDay[6].push_back(regions.morningNight);
    perDay[7].push_back(regions.moonlit);
  }
  struct Region {
    const char* name;
    const char* group;
    Rgba fill;
  };
  const std::array<Region, 8> regions = {{
      {"band-midnight-sun", "bands", palette_.midnightSun},
      {"band-polar-night", "bands", palette_.polarNight},
      {"band-twilight-all-night", "bands", palette_.twilightAllNight},
      {"shade-evening", "shades", palette_.shade},
      {"shade-morning", "shades", palette_.shade},
      {"shade-evening-night", "shades", palette_.nightShade},
      {"shade-morning-night", "shades", palette_.nightShade},
      {"shade-moonlit", "shades", palette_.moonlit},
  }};
  for (std::size_t kind = 0; kind < regions.size(); ++kind) {
    // The overview shades each planet's dark sky in its own colour instead.
    if (Overview() && kind > 2) break;
    PathShape path{regions[kind].name, regions[kind].group, {}, true,
                   std::nullopt,       regions[kind].fill};
    for (const std::vector<AxisPoint>& ring : chart_parts::JoinDaySpans(perDay[kind])) {
      std::vector<PagePoint> points;
      points.reserve(ring.size());
      for (const AxisPoint& corner : ring) {
        points.push_back(AtDay(corner.hoursFromNoon, corner.day));
      }
      path.pieces.push_back(std::move(points));
    }
    if (path.pieces.empty()) continue;
    page_.shapes.push_back(std::move(path));
  }
}

void PageBuilder::AddGrid() {
  const double k = K();
  PathShape hours{"grid-hours", "grid", {}, false, StrokeStyle{palette_.faintInk, 0.35 * k, {}},
                  std::nullopt};
  for (int hour = 1; hour < 24; ++hour) {
    if (hour == 12) continue;
    hours.pieces.push_back({At(hour / 24.0, 0), At(hour / 24.0, 1)});
  }
  page_.shapes.push_back(std::move(hours));
  page_.shapes.push_back(PathShape{"grid-midnight",
                                   "grid",
                                   {{At(0.5, 0), At(0.5, 1)}},
                                   false,
                                   StrokeStyle{palette_.midnight, 0.5 * k, {}},
                                   std::nullopt});
  PathShape months{"grid-months", "grid", {}, false, StrokeStyle{palette_.faintInk, 0.35 * k, {}},
                   std::nullopt};
  for (std::size_t index = 1; index < table_.days.size(); ++index) {
    if (table_.days[index].day != 1) continue;
    const double v = static_cast<double>(index) / days_;
    months.pieces.push_back({At(0, v), At(1, v)});
  }
  page_.shapes.push_back(std::move(months));
}

void PageBuilder::AddScales() {
  const double k = K();
  const PlotArea& plot = Plot();
  page_.shapes.push_back(RectShape{"plot-area", "frame", plot.left, plot.top, plot.width,
                                   plot.height, StrokeStyle{palette_.ink, 0.8 * k, {}},
                                   std::nullopt});

  // Hour ticks point into the plot from both time edges; labels every two hours.
  PathShape hourTicks{
      "ticks-hours", "hour-scale", {}, false, StrokeStyle{palette_.ink, 0.5 * k, {}}, std::nullopt};
  const double hourSize = 7.5 * k;
  for (int hour = 0; hour <= 24; ++hour) {
    const double u = hour / 24.0;
    const double length = (hour % 2 == 0 ? 4.5 : 2.5) * k;
    const PagePoint low = At(u, 0);
    const PagePoint high = At(u, 1);
    if (Portrait()) {
      hourTicks.pieces.push_back({low, {low.x, low.y + length}});
      hourTicks.pieces.push_back({high, {high.x, high.y - length}});
    } else {
      hourTicks.pieces.push_back({low, {low.x + length, low.y}});
      hourTicks.pieces.push_back({high, {high.x - length, high.y}});
    }
  }
  page_.shapes.push_back(std::move(hourTicks));
  for (int hour = 0; hour <= 24; hour += layout_.narrow ? 4 : 2) {
    const std::string text = std::to_string((hour + 12) % 24) + "h";
    const double u = hour / 24.0;
    if (Portrait()) {
      const double x = At(u, 0).x;
      AddText({}, "hour-scale", text, {x, plot.top - 17 * k},
              {hourSize, TextAnchor::kMiddle, palette_.ink});
      AddText({}, "hour-scale", text, {x, plot.top + plot.height + 25 * k},
              {hourSize, TextAnchor::kMiddle, palette_.ink});
    } else {
      const double y = At(u, 0).y + 0.36 * hourSize;
      AddText({}, "hour-scale", text, {plot.left - 18 * k, y},
              {hourSize, TextAnchor::kEnd, palette_.ink});
      AddText({}, "hour-scale", text, {plot.left + plot.width + 18 * k, y},
              {hourSize, TextAnchor::kStart, palette_.ink});
    }
  }

  AddDateScale();

  for (const Shape& shape : page_.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape)) {
      scaleBoxes_.push_back(EstimatedPageTextBox(*text));
    }
  }
  // The date scale's ticks along both date edges, so that no label runs into them and
  // reads as one word with a day's number ("11aS").
  const double ticks = 4 * k;
  if (Portrait()) {
    const double bottom = plot.top + plot.height;
    scaleBoxes_.push_back({plot.left, plot.top, plot.left + ticks, bottom});
    scaleBoxes_.push_back(
        {plot.left + plot.width - ticks, plot.top, plot.left + plot.width, bottom});
  } else {
    const double right = plot.left + plot.width;
    scaleBoxes_.push_back({plot.left, plot.top, right, plot.top + ticks});
    scaleBoxes_.push_back(
        {plot.left, plot.top + plot.height - ticks, right, plot.top + plot.height});
  }
}

// A tick every day from both date edges, longer on the 1st, 11th and 21st, which are
// numbered; the month names beside them.
void PageBuilder::AddDateScale() {
  const double k = K();
  const PlotArea& plot = Plot();
  PathShape dayTicks{"ticks-days", "date-scale", {}, false, StrokeStyle{palette_.ink, 0.4 * k, {}},
                     std::nullopt};
  const double daySize = 6.5 * k;
  const double monthSize = 8.5 * k;
  std::size_t monthStart = 0;
  for (std::size_t index = 0; index < table_.days.size(); ++index) {
    const DayRow& row = table_.days[index];
    const double day = static_cast<double>(index) + 1;
    const bool numbered = row.day == 1 || row.day == 11 || row.day == 21;
    const double length = (numbered ? 4.0 : 1.6) * k;
    const PagePoint first = AtDay(0, day);
    const PagePoint last = AtDay(24, day);
    if (Portrait()) {
      dayTicks.pieces.push_back({first, {first.x + length, first.y}});
      dayTicks.pieces.push_back({last, {last.x - length, last.y}});
    } else {
      dayTicks.pieces.push_back({first, {first.x, first.y - length}});
      dayTicks.pieces.push_back({last, {last.x, last.y + length}});
    }
    if (numbered) {
      const std::string text = std::to_string(row.day);
      if (Portrait()) {
        AddText({}, "date-scale", text, {plot.left - 3 * k, first.y + 0.36 * daySize},
                {daySize, TextAnchor::kEnd, palette_.ink});
      } else {
        AddText({}, "date-scale", text, {first.x, plot.top + plot.height + 10 * k},
                {daySize, TextAnchor::kMiddle, palette_.ink});
      }
    }
    const bool monthEnds = index + 1 == table_.days.size() || table_.days[index + 1].day == 1;
    if (monthEnds) {
      const int month = std::clamp<int>(table_.days[monthStart].month, 1, 12);
      const double middle = (static_cast<double>(monthStart) + 1 + day) / 2;
      const PagePoint at = AtDay(0, middle);
      if (Portrait()) {
        AddText({}, "date-scale", texts_.months[month - 1],
                {plot.left - 17 * k, at.y + 0.36 * monthSize},
                {monthSize, TextAnchor::kEnd, palette_.ink});
      } else {
        AddText({}, "date-scale", texts_.months[month - 1], {at.x, plot.top + plot.height + 21 * k},
                {monthSize, TextAnchor::kMiddle, palette_.ink});
      }
      monthStart = index + 1;
    }
  }
  page_.shapes.push_back(std::move(dayTicks));
  AddClockChanges();
}

// The days a named zone's clocks change: a longer tick into the plot from the date edge
// across from the day numbers, and the new offset beside it.
void PageBuilder::AddClockChanges() {
  const double k = K();
  const PlotArea& plot = Plot();
  PathShape ticks{
      "ticks-clock-changes", "date-scale", {}, false, StrokeStyle{palette_.ink, 0.6 * k, {}},
      std::nullopt};
  const double size = 6 * k;
  const double length = 7 * k;
  for (std::size_t index = 0; index < table_.days.size(); ++index) {
    const DayRow& row = table_.days[index];
    if (!row.endZoneHours) continue;
    const PagePoint edge = AtDay(24, static_cast<double>(index) + 1);
    const std::string text = chart_parts::ZoneOffsetText(*row.endZoneHours);
    if (Portrait()) {
      ticks.pieces.push_back({edge, {edge.x - length, edge.y}});
      scaleBoxes_.push_back({edge.x - length, edge.y - 0.5 * k, edge.x, edge.y + 0.5 * k});
      AddText({}, "date-scale", text, {plot.left + plot.width + 3 * k, edge.y + 0.36 * size},
              {size, TextAnchor::kStart, palette_.ink});
    } else {
      ticks.pieces.push_back({edge, {edge.x, edge.y + length}});
      scaleBoxes_.push_back({edge.x - 0.5 * k, edge.y, edge.x + 0.5 * k, edge.y + length});
      AddText({}, "date-scale", text, {edge.x, plot.top - 4 * k},
              {size, TextAnchor::kMiddle, palette_.ink});
    }
  }
  if (!ticks.pieces.empty()) page_.shapes.push_back(std::move(ticks));
}

void PageBuilder::AddCurves() {
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const CurveLine& line = lines_[index];
    std::vector<std::vector<PagePoint>>& pieces = curvePieces_[index];
    std::optional<double> previous;  // yesterday's hours from noon, when it happened
    double previousZone = 0;         // and the offset of the clock it was read on
    const YearTable& source = line.source != nullptr ? *line.source : table_;
    for (std::size_t day = 0; day < source.days.size(); ++day) {
      const DayRow& row = source.days[day];
      const DayEvent& event = line.Of(row);
      if (!event.Happens()) {
        previous.reset();
        continue;
      }
      const double hours = chart_parts::HoursFromNoon(*event.zoneHours);
      const double zone = event.changedZoneHours.value_or(row.zoneHours);
      // Half the axis in one day can only be the curve crossing the noon fold; a change
      // of the clocks breaks the curve instead of joining across it.
      if (!previous || std::fabs(hours - *previous) >= 12 || zone != previousZone) {
        pieces.emplace_back();
      }
      pieces.back().push_back(AtDay(hours, static_cast<double>(day) + 1));
      previous = hours;
      previousZone = zone;
    }
    page_.shapes.push_back(
        PathShape{line.name, "curves", pieces, false, line.stroke, std::nullopt});
  }
}

// The labels at the curves' ends, each at its preferred place, in the order they take
// their places: those that move along x first, each kind from the low end.
std::vector<LabelRequest> PageBuilder::LabelRequests() const {
  const double k = K();
  const PlotArea& plot = Plot();
  const double size = 8 * k;
  using Request = LabelRequest;
  std::vector<Request> requests;
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const CurveLine& line = lines_[index];
    const auto& pieces = curvePieces_[index];
    // The overview's planets carry their names along their curves instead.
    if (pieces.empty() || line.source != nullptr) continue;
    for (int end = 0; end < 2; ++end) {
      const bool start = end == 0;
      const PagePoint anchor = start ? pieces.front().front() : pieces.back().back();
      const DayEvent& edgeEvent = line.Of(start ? table_.days.front() : table_.days.back());
      // A curve that reaches the year's first or last day is labelled beyond that edge of
      // the plot; one that ends inside (a polar curve) beyond its own end.
      const bool atEdge = edgeEvent.Happens();
      TextShape text{"label-" + line.key + (start ? "-start" : "-end"),
                     "curve-labels",
                     line.code,
                     anchor,
                     size,
                     true,
                     TextAnchor::kMiddle,
                     line.stroke.colour};
      Request request{anchor, text, Portrait(), 0, 0};
      if (Portrait()) {
        request.low = plot.left;
        request.high = plot.left + plot.width;
        if (atEdge) {
          text.at.y = start ? plot.top - 5 * k : plot.top + plot.height + 11 * k;
        } else {
          text.at.y = start ? anchor.y - 3 * k : anchor.y + 3 * k + 0.74 * size;
        }
      } else {
        request.low = plot.top;
        request.high = plot.top + plot.height;
        text.at.y = anchor.y + 0.36 * size;
        if (atEdge) {
          text.at.x = start ? plot.left - 4 * k : plot.left + plot.width + 4 * k;
        } else {
          text.at.x = start ? anchor.x - 3 * k : anchor.x + 3 * k;
        }
        text.anchor = start ? TextAnchor::kEnd : TextAnchor::kStart;
      }
      request.text = text;
      requests.push_back(request);
    }
  }
  std::stable_sort(requests.begin(), requests.end(), [](const Request& a, const Request& b) {
    return a.alongX != b.alongX
               ? a.alongX
               : (a.alongX ? a.text.at.x < b.text.at.x : a.text.at.y < b.text.at.y);
  });
  return requests;
}

void PageBuilder::AddLabels() {
  const double k = K();
  const double gap = 2.5 * k;  // kept free around every label
  std::vector<LabelRequest> requests = LabelRequests();

  // Each label in turn takes the free place nearest its preferred one along the edge.
  std::vector<PageTextBox> taken = scaleBoxes_;
  PathShape leaders{
      "label-leaders", "curve-labels", {}, false, StrokeStyle{palette_.ink, 0.4 * k, {}},
      std::nullopt};
  std::vector<TextShape> placed;
  for (LabelRequest& request : requests) {
    const TextShape preferred = request.text;
    TextShape best = preferred;
    for (int step = 0; step < 400; ++step) {
      const double shift = (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2) * 0.5 * k;
      TextShape candidate = preferred;
      (request.alongX ? candidate.at.x : candidate.at.y) += shift;
      const double along = request.alongX ? candidate.at.x : candidate.at.y;
      if (along < request.low || along > request.high) continue;
      PageTextBox box = EstimatedPageTextBox(candidate);
      box = {box.left - gap, box.top - gap, box.right + gap, box.bottom + gap};
      if (std::none_of(taken.begin(), taken.end(),
                       [&](const PageTextBox& other) { return box.Overlaps(other); })) {
        best = candidate;
        break;
      }
    }
    const PageTextBox box = EstimatedPageTextBox(best);
    taken.push_back(box);
    // The leader runs from the curve's end to the near side of its label.
    PagePoint to{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    if (request.alongX) {
      to.y = request.anchor.y < box.top ? box.top - 0.4 * k : box.bottom + 0.4 * k;
    } else {
      to.x = request.anchor.x < box.left ? box.left - 0.6 * k : box.right + 0.6 * k;
    }
    leaders.pieces.push_back({request.anchor, to});
    placed.push_back(best);
  }
  page_.shapes.push_back(std::move(leaders));
  for (TextShape& text : placed) page_.shapes.push_back(std::move(text));
  labelBoxes_ = std::move(taken);
}

LegendGrid PageBuilder::Legend() const {
  const double k = K();
  const bool narrow = layout_.narrow;
  return {8.5 * k,
          22 * k,
          (Portrait() ? 13 : 12) * k,
          10.5 * k,
          narrow ? kNarrowMarginPt : Plot().left,
          Plot().width,
          narrow};
}

// One legend entry's text beside its sample at (x, y); the next entry's baseline on the
// narrow page.
double PageBuilder::AddLegendText(const std::string& name, const std::string& text, PagePoint at,
                                  double narrowY) {
  const LegendGrid grid = Legend();
  const double k = K();
  const int lines =
      AddWrappedText(name, "legend", text, {at.x + grid.sample + 5 * k, at.y + 0.36 * grid.size},
                     grid.size, grid.lineHeight);
  legendBottom_ = at.y + (lines - 1) * grid.lineHeight;
  return narrowY + grid.rowHeight + (lines - 1) * grid.lineHeight;
}

// The curves, rising-type and setting-type side by side on the portrait page; returns
// the top of what follows.
double PageBuilder::AddLegendCurves(double top) {
  const LegendGrid grid = Legend();
  const int columns = grid.narrow ? 1 : (Portrait() ? 2 : 3) + (Overview() ? 1 : 0);
  const double columnWidth = grid.width / columns;
  // The landscape page puts the rising-type curves in the first row; the overview names
  // each planet once.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!lines_[i].legend.empty()) order.push_back(i);
  }
  if (!Portrait() && !Overview())
    std::copy_n(std::array<std::size_t, 6>{0, 2, 4, 1, 3, 5}.begin(), 6, order.begin());
  double narrowY = top;
  for (std::size_t entry = 0; entry < order.size(); ++entry) {
    const CurveLine& line = lines_[order[entry]];
    const double x = grid.left + static_cast<double>(entry % columns) * columnWidth;
    const double y =
        grid.narrow ? narrowY : top + static_cast<double>(entry / columns) * grid.rowHeight;
    page_.shapes.push_back(PathShape{"legend-sample-" + line.key,
                                     "legend",
                                     {{{x, y}, {x + grid.sample, y}}},
                                     false,
                                     line.stroke,
                                     std::nullopt});
    narrowY = AddLegendText("legend-" + line.key, line.legend, {x, y}, narrowY);
  }
  const double rows = static_cast<double>((order.size() + columns - 1) / columns);
  return (grid.narrow ? narrowY : top + rows * grid.rowHeight) + 4 * K();
}

// The discs of the Moon's phases with their names in one row; returns the top of what
// follows.
double PageBuilder::AddPhaseLegend(double top) {
  const LegendGrid grid = Legend();
  const int columns = grid.narrow ? 1 : 4;
  const double columnWidth = grid.width / columns;
  double narrowY = top;
  for (int kind = 0; kind < 4; ++kind) {
    const double x = grid.left + (kind % columns) * columnWidth;
    const double y = grid.narrow ? narrowY : top;
    AddPhaseDiscs(static_cast<MoonPhaseKind>(kind), {{x + grid.sample / 2, y}},
                  std::string("legend-disc-") + kPhaseIds[kind], "legend");
    narrowY = AddLegendText(
        std::string("legend-") + kPhaseIds[kind],
        chart_parts::MoonPhaseName(options_.language, static_cast<MoonPhaseKind>(kind)), {x, y},
        narrowY);
  }
  return (grid.narrow ? narrowY : top + grid.rowHeight) + 4 * K();
}

// The legend: the curves, the Moon's phases when drawn, the regions drawn on this page.
void PageBuilder::AddLegend() {
  const double k = K();
  const double column =
      !Portrait() && ShowsMagnitudes(table_, sheet_, options_) ? kMagnitudesPt : 0;
  double top = AddLegendCurves(Plot().top + Plot().height + ((Portrait() ? 44 : 38) + column) * k);
  if (Observing().moon && !table_.moonPhases.empty()) top = AddPhaseLegend(top);
  if (!sheet_.phenomena.empty() && Overview()) top = AddMarkLegend(top);
  if (!sheet_.phenomena.empty() && !Overview()) top = AddMarkListing(top);
  AddAreaLegend(top);
}

// The fills the plot shows, each with its text and layers: the shades of ordinary days,
// then each band alone and each shade laid over it.
std::vector<LegendArea> PageBuilder::LegendAreas() const {
  using chart_parts::ShadeLevel;
  const ObservingRequest& observing = Observing();
  const Language language = options_.language;
  const bool plainNight = observing.twilight == TwilightDepth::kAstronomical && !observing.moon;
  const std::array<std::string, 3> shadeTexts = {
      observing.minAltitudeDeg ? chart_parts::MinAltitudeShade(language, *observing.minAltitudeDeg)
                               : texts_.shade,
      plainNight ? texts_.nightShade
                 : chart_parts::NightShade(language, observing.twilight, observing.moon),
      chart_parts::MoonlitShade(language)};
  const std::array<const char*, 3> shadeKeys = {"evening", "evening-night", "moonlit"};
  const std::array<Rgba, 3> shadeFills = {palette_.shade, palette_.nightShade, palette_.moonlit};
  struct BandTexts {
    const char* key;
    const char* alone;
    const char* under;  // before a shade over it
    Rgba fill;
  };
  const std::array<BandTexts, 4> bands = {{
      {"", "", "", {}},
      {"midnight-sun", texts_.midnightSun, texts_.midnightSun, palette_.midnightSun},
      {"polar-night", texts_.polarNight, texts_.polarNightShort, palette_.polarNight},
      {"twilight-all-night", texts_.twilightAllNight, texts_.twilightAllNight,
       palette_.twilightAllNight},
  }};
  std::vector<LegendArea> areas;
  for (std::size_t band = 0; band < bands.size(); ++band) {
    const BandTexts& b = bands[band];
    std::vector<Rgba> fills;
    if (band != 0) fills.push_back(b.fill);
    if (shown_[band][0] && band != 0) areas.push_back({b.key, b.alone, fills});
    for (std::size_t level = 0; level < shadeKeys.size(); ++level) {
      fills.push_back(shadeFills[level]);
      if (!shown_[band][level + 1]) continue;
      if (band == 0) {
        areas.push_back({shadeKeys[level], shadeTexts[level], fills});
      } else {
        areas.push_back(
            {std::string(b.key) + "-" + shadeKeys[level],
             chart_parts::ShadeOnBand(language, observing, b.under, static_cast<ShadeLevel>(level)),
             fills});
      }
    }
  }
  return areas;
}

// The fills the plot shows, each with a swatch of its layers, from `top`.
void PageBuilder::AddAreaLegend(double top) {
  const double k = K();
  const LegendGrid grid = Legend();
  const int areaColumns = Portrait() ? 1 : 2;
  int entry = 0;
  double narrowY = top;
  if (Overview()) {
    // The planets' shades: one swatch in stripes of their colours.
    const double stripe = grid.sample / static_cast<double>(sheet_.planets.size());
    for (std::size_t i = 0; i < sheet_.planets.size(); ++i) {
      Rgba fill = MarkColour(PlanetNumberOf(sheet_.planets[i]->request));
      fill.alpha = 0.3;
      page_.shapes.push_back(RectShape{i == 0 ? "legend-swatch-planets" : std::string{}, "legend",
                                       grid.left + static_cast<double>(i) * stripe, top - 3.5 * k,
                                       stripe, 7 * k, std::nullopt, fill});
    }
    narrowY = AddLegendText("legend-planets", texts_.planetShade, {grid.left, top}, narrowY);
    ++entry;
  }
  for (const LegendArea& area : LegendAreas()) {
    const double x = grid.left + (entry % areaColumns) * (grid.width / areaColumns);
    const double y = grid.narrow ? narrowY : top + (entry / areaColumns) * grid.rowHeight;
    const std::string& key = area.key;
    // Ids stay unique: the swatch's name goes on its first layer only.
    for (std::size_t layer = 0; layer < area.fills.size(); ++layer) {
      page_.shapes.push_back(RectShape{layer == 0 ? "legend-swatch-" + key : std::string{},
                                       "legend", x, y - 3.5 * k, grid.sample, 7 * k, std::nullopt,
                                       area.fills[layer]});
    }
    page_.shapes.push_back(RectShape{{},
                                     "legend",
                                     x,
                                     y - 3.5 * k,
                                     grid.sample,
                                     7 * k,
                                     StrokeStyle{palette_.faintInk, 0.4 * k, {}},
                                     std::nullopt});
    narrowY = AddLegendText("legend-" + key, area.text, {x, y}, narrowY);
    ++entry;
  }
}

// Discs of one phase at `centres`: the rim filled with the background, the dark part in
// the Moon's ink as seen from the northern hemisphere (the first quarter lit on the
// right, the last on the left).
void PageBuilder::AddPhaseDiscs(MoonPhaseKind kind, const std::vector<PagePoint>& centres,
                                std::string name, const std::string& group) {
  const double radius = 2.6 * K();
  PathShape rims{std::move(name),    group, {}, true, StrokeStyle{palette_.moon, 0.5 * K(), {}},
                 palette_.background};
  PathShape dark{{}, group, {}, true, std::nullopt, palette_.moon};
  for (const PagePoint& centre : centres) {
    rims.pieces.push_back(chart_parts::DiscOutline(centre, radius, 0, 4));
    switch (kind) {
      case MoonPhaseKind::kNewMoon:
        dark.pieces.push_back(chart_parts::DiscOutline(centre, radius, 0, 4));
        break;
      case MoonPhaseKind::kFirstQuarter:
        dark.pieces.push_back(chart_parts::DiscOutline(centre, radius, 2, 2));
        break;
      case MoonPhaseKind::kLastQuarter:
        dark.pieces.push_back(chart_parts::DiscOutline(centre, radius, 0, 2));
        break;
      case MoonPhaseKind::kFullMoon: break;
    }
  }
  page_.shapes.push_back(std::move(rims));
  if (!dark.pieces.empty()) page_.shapes.push_back(std::move(dark));
}

// The phases beside the date scale: right of the plot on the portrait page, above it on
// the landscape page, each at its instant, beyond the offsets of the clock changes.
void PageBuilder::AddMoonPhases() {
  const double k = K();
  const PlotArea& plot = Plot();
  if (!Observing().moon) return;
  // Beyond the offsets of a named zone's clock changes, which share that edge.
  const bool changes = std::any_of(table_.days.begin(), table_.days.end(),
                                   [](const DayRow& row) { return row.endZoneHours.has_value(); });
  const double out = (changes ? (Portrait() ? 25 : 14) : Portrait() ? 7 : 6) * k;
  std::array<std::vector<PagePoint>, 4> centres;
  for (const MoonPhase& phase : table_.moonPhases) {
    const double day = static_cast<double>(phase.dayIndex) + 1 + (phase.zoneHours - 12) / 24;
    const PagePoint at = AtDay(0, day);
    centres[static_cast<std::size_t>(phase.kind)].push_back(
        Portrait() ? PagePoint{plot.left + plot.width + out, at.y}
                   : PagePoint{at.x, plot.top - out});
  }
  for (std::size_t kind = 0; kind < centres.size(); ++kind) {
    if (centres[kind].empty()) continue;
    AddPhaseDiscs(static_cast<MoonPhaseKind>(kind), centres[kind],
                  std::string("phase-") + kPhaseIds[kind], "moon-phases");
  }
}

// The caption's lines below the place's, each with its id: a named zone's, with its
// offsets and the days its clocks change, the conventions, the observer's.
std::vector<std::pair<std::string, std::string>> PageBuilder::CaptionLines() const {
  std::vector<std::pair<std::string, std::string>> lines;
  if (!table_.request.timeZoneName.empty()) {
    lines.emplace_back("caption-clocks",
                       texts_.clocks + chart_parts::NamedZoneText(table_, texts_));
  }
  lines.emplace_back("caption-conventions",
                     chart_parts::TwilightConventions(options_.language, Observing().twilight));
  const std::string observer = chart_parts::ObserverConventions(options_.language, Observing());
  if (!observer.empty()) lines.emplace_back("caption-observer", observer);
  return lines;
}

// The baseline of the caption's first line, the place's, on the pages of a fixed size:
// each line below it beyond the first moves it up.
double PageBuilder::FirstCaptionBaseline(std::size_t lines) const {
  const double k = K();
  return layout_.heightPt - (Portrait() ? 38 : 26) * k - 6 * k * static_cast<double>(lines - 1);
}

// The legend's last baseline to the caption's first, on A4.
constexpr double kLegendToCaptionPt = 24;

// The plot made as tall as the page allows above its legend and caption, so that no blank
// band is left between them: the legend laid out once below the plot as it is, measured
// and taken away again (it does not change with the plot's height). The narrow page grows
// under its legend instead.
void PageBuilder::FitPlotToLegend() {
  if (layout_.narrow) return;
  AddLegend();
  const double k = K();
  const double spare =
      FirstCaptionBaseline(CaptionLines().size()) - kLegendToCaptionPt * k - legendBottom_;
  page_.shapes.clear();
  layout_.plot.height = std::max(layout_.plot.height + spare, 100 * k);
}

void PageBuilder::AddTitleAndCaption() {
  const double k = K();
  const PlotArea& plot = Plot();
  page_.title = Overview() ? std::string(texts_.planets) + " " + std::to_string(table_.request.year)
                           : chart_parts::TitleOf(table_.request, options_.language);
  if (!options_.placeName.empty()) page_.title += " \u2013 " + options_.placeName;
  // 40 pt above the plot on the narrow page, which has less room above it.
  const double titleY = layout_.narrow ? (plot.top - 40) / k
                        : Portrait()   ? 56
                        : Overview()   ? 30
                                       : 38;
  AddText("title", "title", page_.title, {layout_.widthPt / 2, titleY * k},
          {20 * k, TextAnchor::kMiddle, palette_.ink, true});

  const YearRequest& request = table_.request;
  std::string place = std::string(texts_.place) +
                      (options_.placeName.empty() ? std::string() : options_.placeName + "; ") +
                      texts_.latitude + chart_parts::DegreesMinutes(request.latitudeDeg, 'N', 'S') +
                      texts_.longitude +
                      chart_parts::DegreesMinutes(request.longitude.Degrees(), 'E', 'W');
  // A fixed zone ends the place's line; a named one has a line of its own.
  if (request.timeZoneName.empty())
    place += texts_.zone + chart_parts::ZoneOffsetText(request.zoneHours);
  if (table_.method == Method::kPrecise) place += texts_.precise;
  const std::vector<std::pair<std::string, std::string>> lines = CaptionLines();
  const double size = 7 * k;
  if (layout_.narrow) {
    // Below the legend, each part on lines of its own; the page ends under the last.
    const double lineHeight = 9.5;
    double y = legendBottom_ + 24;
    y += AddWrappedText("caption", "caption", place, {kNarrowMarginPt, y}, size, lineHeight) *
         lineHeight;
    for (const auto& [name, text] : lines) {
      y += AddWrappedText(name, "caption", text, {kNarrowMarginPt, y}, size, lineHeight) *
           lineHeight;
    }
    AddText("caption-program", "caption", options_.programNameAndVersion, {kNarrowMarginPt, y},
            {size, TextAnchor::kStart, palette_.ink});
    page_.heightPt = y + 16;
    return;
  }
  const double first = FirstCaptionBaseline(lines.size());
  AddText("caption", "caption", place, {plot.left, first},
          {size, TextAnchor::kStart, palette_.ink});
  AddText("caption-program", "caption", options_.programNameAndVersion,
          {plot.left + plot.width, first}, {size, TextAnchor::kEnd, palette_.ink});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AddText(lines[i].first, "caption", lines[i].second,
            {plot.left, first + 10 * k * static_cast<double>(i + 1)},
            {size, TextAnchor::kStart, palette_.ink});
  }
}

// ---- The overview's planets and the phenomena's marks ----

// Each planet's rising and setting in its own line, named once in the legend.
void PageBuilder::AddPlanetLines(std::vector<CurveLine>& lines) const {
  for (const YearTable* planet : sheet_.planets) {
    const int number = PlanetNumberOf(planet->request);
    const std::string id = chart_parts::PlanetId(number);
    const std::string name = PlanetName(number, options_.language);
    const StrokeStyle stroke = chart_parts::PlanetStroke(number, K());
    lines.push_back(
        {"curve-" + id + "-rise", name, name, name, stroke, Curve::kPlanetRise, nullptr, planet});
    lines.push_back(
        {"curve-" + id + "-set", name, name, {}, stroke, Curve::kPlanetSet, nullptr, planet});
  }
}

// Where each planet is up in a dark sky, lightly in its colour.
void PageBuilder::AddPlanetShades() {
  for (const YearTable* planet : sheet_.planets) {
    std::vector<DaySpans> evening;
    std::vector<DaySpans> morning;
    for (const DayRow& row : planet->days) {
      chart_parts::DayRegions regions = chart_parts::RegionsOfDay(row, Observing());
      evening.push_back(std::move(regions.eveningNight));
      morning.push_back(std::move(regions.morningNight));
    }
    Rgba fill = MarkColour(PlanetNumberOf(planet->request));
    fill.alpha = 0.08;
    PathShape path{"shade-" + chart_parts::PlanetId(PlanetNumberOf(planet->request)),
                   "shades",
                   {},
                   true,
                   std::nullopt,
                   fill};
    for (const auto* spans : {&evening, &morning}) {
      for (const std::vector<AxisPoint>& ring : chart_parts::JoinDaySpans(*spans)) {
        std::vector<PagePoint> points;
        for (const AxisPoint& corner : ring) {
          points.push_back(AtDay(corner.hoursFromNoon, corner.day));
        }
        path.pieces.push_back(std::move(points));
      }
    }
    if (!path.pieces.empty()) page_.shapes.push_back(std::move(path));
  }
}

// Each planet's name beside each of its curves where no other curve passes through the
// name's box, as near as may be to its share of the curve's longest piece (so that the
// names spread down the page); where every place is crossed, the least crowded one.
void PageBuilder::AddPlanetNames() {
  const double k = K();
  const PlotArea& plot = Plot();
  chart_parts::CurveInk ink(plot, 8 * k);
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    for (const auto& piece : curvePieces_[index]) ink.Add(static_cast<int>(index), piece);
  }
  std::vector<PageTextBox> taken = labelBoxes_;
  taken.insert(taken.end(), scaleBoxes_.begin(), scaleBoxes_.end());
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const CurveLine& line = lines_[index];
    const auto& pieces = curvePieces_[index];
    if (line.source == nullptr || pieces.empty()) continue;
    const auto& piece =
        *std::max_element(pieces.begin(), pieces.end(),
                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const bool rise = line.curve == Curve::kPlanetRise;
    const TextShape text{"name-" + line.name.substr(6),
                         "planet-names",
                         line.code,
                         {},
                         7 * k,
                         true,
                         TextAnchor::kStart,
                         line.stroke.colour};
    const auto share = static_cast<double>(2 * (index - 4) / 2 + (rise ? 1 : 2)) /
                       static_cast<double>(lines_.size() - 3);
    const chart_parts::NameRoom room{
        ink,
        static_cast<int>(index),
        taken,
        {plot.left, plot.top, plot.left + plot.width, plot.top + plot.height},
        piece[static_cast<std::size_t>(share * static_cast<double>(piece.size() - 1))],
        k};
    if (const std::optional<TextShape> placed = chart_parts::PlaceAlongCurve(text, pieces, room)) {
      taken.push_back(EstimatedPageTextBox(*placed));
      page_.shapes.push_back(*placed);
    }
  }
}

Rgba PageBuilder::MarkColour(int planetNumber) const {
  if (!Overview()) return palette_.planet;
  return chart_parts::PlanetStroke(planetNumber, 1).colour;
}

// A phenomenon's mark beside the date scale, right of the plot on the portrait page
// (past the Moon's phases), above it on the landscape page; on the overview each planet
// in a column of its own.
PagePoint PageBuilder::MarkCentre(const Phenomenon& p) const {
  const double k = K();
  const PlotArea& plot = Plot();
  const std::optional<chart_parts::LocalInstant> at = chart_parts::LocalInstantOf(table_, p.utJD);
  const double day = static_cast<double>(at->dayIndex) + 1 + (at->zoneHours - 12) / 24;
  const PagePoint onScale = AtDay(0, day);
  double out = Observing().moon ? 15 * k : 6 * k;
  // The landscape's columns stand between the clock changes' offsets and the title.
  if (Overview())
    out = (Portrait() ? 3.5 + 3.8 * (p.planetNumber - 1) : 9 + 2.5 * (p.planetNumber - 1)) * k;
  return Portrait() ? PagePoint{plot.left + plot.width + out, onScale.y}
                    : PagePoint{onScale.x, plot.top - out};
}

void PageBuilder::AddMarks() {
  const double k = K();
  // The evening side of the time axis: left on the portrait page, down on the landscape.
  const PagePoint evening = Portrait() ? PagePoint{-1, 0} : PagePoint{0, 1};
  std::vector<PathShape> marks;
  for (const Phenomenon& p : sheet_.phenomena) {
    if (!chart_parts::LocalInstantOf(table_, p.utJD)) continue;
    const std::string name = "marks-" + chart_parts::PlanetId(p.planetNumber) + "-" +
                             std::string(PhenomenonKindName(p.kind));
    auto mark = std::find_if(marks.begin(), marks.end(),
                             [&](const PathShape& shape) { return shape.name == name; });
    if (mark == marks.end()) {
      const Rgba colour = MarkColour(p.planetNumber);
      marks.push_back(PathShape{name,
                                "phenomena",
                                {},
                                true,
                                StrokeStyle{colour, 0.6 * k, {}},
                                chart_parts::MarkFilled(p.kind) ? colour : palette_.background});
      mark = marks.end() - 1;
    }
    mark->pieces.push_back(chart_parts::MarkOutline(p.kind, MarkCentre(p), MarkRadius(), evening));
  }
  for (PathShape& mark : marks) page_.shapes.push_back(std::move(mark));
}

// The marks' shapes with their words, in one row; returns the top of what follows.
double PageBuilder::AddMarkLegend(double top) {
  const LegendGrid grid = Legend();
  const std::vector<chart_parts::MarkLegendEntry> entries =
      chart_parts::MarkLegend(options_.language);
  const int columns = grid.narrow ? 1 : 3;
  const double columnWidth = grid.width / columns;
  const PagePoint evening = Portrait() ? PagePoint{-1, 0} : PagePoint{0, 1};
  double narrowY = top;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double x = grid.left + static_cast<double>(static_cast<int>(i) % columns) * columnWidth;
    const double y =
        grid.narrow ? narrowY
                    : top + static_cast<double>(static_cast<int>(i) / columns) * grid.rowHeight;
    const std::string key = PhenomenonKindName(entries[i].kind).data();
    const bool filled = chart_parts::MarkFilled(entries[i].kind);
    page_.shapes.push_back(
        PathShape{"legend-mark-" + key,
                  "legend",
                  {chart_parts::MarkOutline(entries[i].kind, {x + 6 * K(), y}, 2.1 * K(), evening)},
                  true,
                  StrokeStyle{palette_.ink, 0.6 * K(), {}},
                  filled ? palette_.ink : palette_.background});
    narrowY = AddLegendText("legend-marks-" + key, entries[i].words, {x - 10 * K(), y}, narrowY);
  }
  const double rows = static_cast<double>((entries.size() + columns - 1) / columns);
  return (grid.narrow ? narrowY : top + rows * grid.rowHeight) + 4 * K();
}

// The planet's phenomena, each with its date, hour and value, two to a row, or one to a
// row where a line would run into the next column's mark.
double PageBuilder::AddMarkListing(double top) {
  const LegendGrid grid = Legend();
  struct Line {
    const Phenomenon* phenomenon;
    std::string text;
  };
  std::vector<Line> listed;
  for (const Phenomenon& p : sheet_.phenomena) {
    if (chart_parts::LocalInstantOf(table_, p.utJD)) {
      listed.push_back({&p, chart_parts::MarkListing(table_, p, options_.language, texts_.months)});
    }
  }
  // A line's text begins sample - 5 pt right of its column and keeps 6 pt from the next.
  const double room = grid.width / 2 - (grid.sample - 5 * K()) - 6 * K();
  const bool fitsTwo = std::all_of(listed.begin(), listed.end(), [&](const Line& line) {
    return chart_parts::TextWidthPt(line.text, grid.size, false) <= room;
  });
  const int columns = grid.narrow || !fitsTwo ? 1 : 2;
  double narrowY = top;
  int entry = 0;
  for (const Line& line : listed) {
    const Phenomenon& p = *line.phenomenon;
    const double x = grid.left + (entry % columns) * (grid.width / columns);
    const double y = grid.narrow ? narrowY : top + (entry / columns) * grid.rowHeight;
    const bool filled = chart_parts::MarkFilled(p.kind);
    page_.shapes.push_back(
        PathShape{{},
                  "legend",
                  {chart_parts::MarkOutline(p.kind, {x + 6 * K(), y}, 2.1 * K(),
                                            Portrait() ? PagePoint{-1, 0} : PagePoint{0, 1})},
                  true,
                  StrokeStyle{palette_.planet, 0.6 * K(), {}},
                  filled ? palette_.planet : palette_.background});
    narrowY = AddLegendText("legend-phenomenon-" + std::to_string(entry), line.text,
                            {x - 10 * K(), y}, narrowY);
    ++entry;
  }
  const double rows = static_cast<double>((entry + columns - 1) / columns);
  return (grid.narrow ? narrowY : top + rows * grid.rowHeight) + 4 * K();
}

// The planet's magnitude on the 1st of each month, in a narrow column beside the date
// scale: past the marks right of the portrait plot, under the month names of the
// landscape one; its head names it.
void PageBuilder::AddMagnitudes() {
  const double k = K();
  const PlotArea& plot = Plot();
  const double size = 6.5 * k;  // as the day numbers
  const Rgba ink = palette_.ink;
  const double right = plot.left + plot.width + (Observing().moon ? 37 : 30) * k;
  const double below = plot.top + plot.height + 30 * k;
  const std::string head = "mag.";
  if (Portrait()) {
    AddText("magnitudes-head", "magnitudes", head, {right, plot.top - 4 * k},
            {size, TextAnchor::kEnd, ink});
  } else {
    AddText("magnitudes-head", "magnitudes", head, {plot.left - 4 * k, below},
            {size, TextAnchor::kEnd, ink});
  }
  for (std::size_t index = 0; index < table_.days.size(); ++index) {
    const DayRow& row = table_.days[index];
    if (row.day != 1 || !row.sky) continue;
    const std::string text = chart_parts::MagnitudeText(row.sky->magnitude, options_.language);
    const PagePoint at = AtDay(0, static_cast<double>(index) + 1);
    if (Portrait()) {
      // Clear of a clock change's offset on a day nearby: moved down until it is.
      TextShape shape{{},    "magnitudes",     text, {right, at.y + 0.36 * size}, size,
                      false, TextAnchor::kEnd, ink};
      for (int step = 0; step < 12; ++step) {
        const PageTextBox box = EstimatedPageTextBox(shape);
        if (std::none_of(scaleBoxes_.begin(), scaleBoxes_.end(),
                         [&](const PageTextBox& other) { return box.Overlaps(other); })) {
          break;
        }
        shape.at.y += 1 * k;
      }
      page_.shapes.push_back(shape);
    } else {
      AddText({}, "magnitudes", text, {at.x, below}, {size, TextAnchor::kStart, ink});
    }
  }
}

ChartPage PageBuilder::Build() {
  for (const DayRow& row : table_.days) {
    regions_.push_back(chart_parts::RegionsOfDay(row, Observing()));
  }
  shown_ = chart_parts::AreasShown(regions_, !Overview());
  FitPlotToLegend();
  page_.widthPt = layout_.widthPt;
  page_.heightPt = layout_.heightPt;
  page_.background = palette_.background;
  page_.plot = layout_.plot;
  page_.orientation = layout_.orientation;
  AddRegions();
  if (Overview()) AddPlanetShades();
  AddGrid();
  AddScales();
  AddCurves();
  AddMoonPhases();
  AddMarks();
  if (ShowsMagnitudes(table_, sheet_, options_)) AddMagnitudes();
  AddLabels();
  if (Overview()) AddPlanetNames();
  AddLegend();
  AddTitleAndCaption();
  return std::move(page_);
}

}  // namespace

PagePoint MapToPage(const PlotArea& plot, Orientation orientation, double zoneHours, int dayOfYear,
                    int daysInYear) {
  return OnPlot(plot, orientation, chart_parts::HoursFromNoon(zoneHours) / 24,
                (dayOfYear - 0.5) / daysInYear);
}

ChartPage BuildChartPage(const YearTable& table, const ChartOptions& options,
                         const std::vector<Phenomenon>& phenomena) {
  if (table.days.empty()) throw std::invalid_argument("the year's table has no days");
  SheetInput sheet;
  for (const Phenomenon& p : phenomena) {
    const int planet = PlanetNumberOf(table.request);
    if (IsMoonPhase(p.kind)) continue;  // the Moon's phases have discs of their own
    if (p.planetNumber == planet || p.otherPlanetNumber == planet) sheet.phenomena.push_back(p);
  }
  return PageBuilder(table, options, std::move(sheet)).Build();
}

ChartPage BuildOverviewPage(const std::vector<YearTable>& tables, const ChartOptions& options,
                            const std::vector<Phenomenon>& phenomena) {
  if (tables.empty() || tables.front().days.empty()) {
    throw std::invalid_argument("the overview has no planet's year");
  }
  SheetInput sheet;
  for (const YearTable& table : tables) {
    if (table.days.size() != tables.front().days.size()) {
      throw std::invalid_argument("the overview's planets are of different years");
    }
    sheet.planets.push_back(&table);
  }
  for (const Phenomenon& p : phenomena) {
    if (!IsMoonPhase(p.kind)) sheet.phenomena.push_back(p);
  }
  return PageBuilder(tables.front(), options, std::move(sheet)).Build();
}

}  // namespace planetvis
