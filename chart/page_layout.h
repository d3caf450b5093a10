#pragma once
// What every part of the chart's page shares: its layout (the page's size, the plot and
// where a day and an hour lie on it), its colours, how its texts are set, and what the
// page shows beyond its table.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_page.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The page's colours.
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

Palette PaletteOf(Theme theme);

// `colour` as the gray of its luminance (ITU-R BT.601 weights), its opacity kept.
Rgba Gray(Rgba colour);
// Every colour of `page` in gray: its lines keep their widths and patterns, the
// overview's planets their names along their curves, so that it reads without colour.
void InGrays(ChartPage& page);

// A place in the plot from the time-axis fraction u (0 at the first noon, 1 at the next)
// and the date fraction v (0 at the start of 1 January, 1 at the end of 31 December).
PagePoint OnPlot(const PlotArea& plot, Orientation orientation, double u, double v);

// A lane of the margin beside the date scale: its start and its depth outward from the
// plot's date edge (right of the portrait plot, above the landscape one), points.
struct Lane {
  double offset = 0;
  double depth = 0;

  double Middle() const { return offset + depth / 2; }
  double End() const { return offset + depth; }
};

// What the margin beside the date scale holds, before it is laid out.
struct MarginContent {
  std::vector<std::string> clockTexts;  // the new offsets of the clock changes, "UT+3"
  // The phenomena marked: each one's lane (on a planet's page 0, on the overview its
  // planet's number) and its day, a real as in PageLayout::AtDay.
  std::vector<std::pair<int, double>> marks;
  bool phases = false;                  // the Moon's phases
  std::vector<std::string> magnitudes;  // their column's texts, its head included
};

// The margin's lanes, outward from the plot in this order: the clock changes' offsets,
// the phenomena's marks (on the overview a lane a planet, by its number; a planet's page
// its own at 0), the Moon's phases, the magnitudes (the portrait page's; the landscape
// page has them under the month names). Each as deep as its widest content.
struct MarginLanes {
  std::optional<Lane> clocks;
  std::array<std::optional<Lane>, 8> marks;  // each of as many rows as its marks need
  std::array<double, 8> markRowDepth{};
  std::optional<Lane> phases;
  std::optional<Lane> magnitudes;
  double depth = 0;  // to the last lane's end
};

// The row of a lane each of marks on `days` (reals, as in PageLayout::AtDay) takes, 0 the
// innermost: the first row without a mark within a week of it, so that none is on another.
std::vector<int> MarkRows(const std::vector<double>& days);

// The lanes of `margin` on a page of scale `k`.
MarginLanes LanesOf(const MarginContent& margin, double k, bool portrait, bool overview);

// The page's size and its plot, points.
struct PageLayout {
  double widthPt = 0;
  double heightPt = 0;
  double k = 1;  // sizes scale with the page's short side, 1 on A4
  PlotArea plot;
  Orientation orientation = Orientation::kPortrait;
  bool narrow = false;  // a phone's page: hours every 4, one legend column, lines wrapped
  int days = 1;         // along the date axis, the rows of the year's table
  MarginLanes lanes;    // beside the date scale

  bool Portrait() const { return orientation == Orientation::kPortrait; }
  PagePoint At(double u, double v) const { return OnPlot(plot, orientation, u, v); }
  // The place of `hoursFromNoon` (0 to 24) on `day`, a real: 1.0 the middle of 1 January.
  PagePoint AtDay(double hoursFromNoon, double day) const {
    return At(hoursFromNoon / 24, (day - 0.5) / days);
  }
  // The place `out` points beyond the date edge (right of the portrait plot, above the
  // landscape one) beside `day`, a real as in AtDay.
  PagePoint BesideDates(double out, double day) const {
    const PagePoint at = AtDay(24, day);
    return Portrait() ? PagePoint{at.x + out, at.y} : PagePoint{at.x, at.y - out};
  }
};

// The narrow page's margin left of its legend and caption, and right of everything,
// points.
inline constexpr double kNarrowMarginPt = 14;
inline constexpr double kNarrowRightPt = 16;

// The room the magnitudes' column takes beside the date scale, on A4: right of the plot on
// the portrait page, below the month names on the landscape page.
inline constexpr double kMagnitudesPt = 8;

// The layout of a page of `days` days, its plot as tall as an A4 page with a short legend
// leaves it (the page is then fitted to its legend's real height), the lanes of `margin`
// beside its date scale.
PageLayout LayoutOf(const ChartOptions& options, const MarginContent& margin, bool overview,
                    int days);

// How a text looks: its size in points, its anchor, its colour and weight.
struct TextLook {
  double size = 10;
  TextAnchor anchor = TextAnchor::kStart;
  Rgba colour;
  bool bold = false;
};

// A text of the page: `name` its id (may be empty), `group` the page's part it is in.
TextShape PageText(std::string name, std::string group, std::string text, PagePoint at,
                   TextLook look);

// Where the narrow page breaks a text into lines: past `rightPt`, the lines `lineHeight`
// apart.
struct TextWrap {
  double rightPt = 0;
  double lineHeight = 0;
};
// The narrow page's wrap for lines `lineHeight` apart; none on the other pages.
std::optional<TextWrap> WrapOf(const PageLayout& layout, double lineHeight);

// `text` broken at blanks into lines where it would run past the wrap, as far as its
// words allow; the name (the id) on the first line only. Without a wrap, `text` whole.
std::vector<TextShape> WrappedText(const TextShape& text, std::optional<TextWrap> wrap);

// The shapes of one part of the page, in drawing order.
using Shapes = std::vector<Shape>;
// `more` added at the end of `shapes`.
void Append(Shapes& shapes, Shapes more);

// What a page shows beyond its table: the overview's planets, each with its own table
// (the first table gives the Sun's curves), and the phenomena to mark.
struct SheetInput {
  std::vector<const YearTable*> planets;  // empty: one planet's chart
  std::vector<Phenomenon> phenomena;
  // A yearbook's one frame for every planet's chart, points; none: the page's own.
  std::optional<double> plotWidth;
  std::optional<double> plotHeight;
  bool listing = true;  // a planet's phenomena listed in the legend
};

// Whether the page shows the planet's magnitude on the 1st of each month: a planet's
// chart whose table has it, on any page but the narrow one.
bool ShowsMagnitudes(const YearTable& table, const SheetInput& sheet, const ChartOptions& options);

}  // namespace planetvis::chart_parts
