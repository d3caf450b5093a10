#pragma once
// The chart's page as plain data, for the chart's own back ends and its tests: paths,
// rectangles and texts, each with its style and a name, the plot area and its mapping.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chart/chart.h"
#include "table/year_table.h"

namespace planetvis {

// A place on the page in points (1/72 inch) from its top-left corner, y downward.
struct PagePoint {
  double x = 0;
  double y = 0;
};

// A colour with its opacity (0 transparent, 1 opaque).
struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  double alpha = 1;
};

struct StrokeStyle {
  Rgba colour;
  double widthPt = 1;
  std::vector<double> dashPt;  // on, off, ... lengths; empty: solid
};

// Open polylines (a curve, broken into pieces) or closed polygons (a shaded region).
struct PathShape {
  std::string name;   // unique on the page, "curve-sunrise"; may be empty
  std::string group;  // the part of the chart it belongs to, "curves"
  std::vector<std::vector<PagePoint>> pieces;
  bool closed = false;
  std::optional<StrokeStyle> stroke;
  std::optional<Rgba> fill;
};

struct RectShape {
  std::string name;
  std::string group;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  std::optional<StrokeStyle> stroke;
  std::optional<Rgba> fill;
};

enum class TextAnchor : std::int8_t { kStart, kMiddle, kEnd };

// One line of text, horizontal, its baseline through `at`.
struct TextShape {
  std::string name;
  std::string group;
  std::string text;  // UTF-8
  PagePoint at;
  double sizePt = 10;
  bool bold = false;
  TextAnchor anchor = TextAnchor::kStart;
  Rgba colour;
};

using Shape = std::variant<PathShape, RectShape, TextShape>;

// The plot area on the page, points.
struct PlotArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct ChartPage {
  double widthPt = 0;
  double heightPt = 0;
  Rgba background;
  PlotArea plot;
  Orientation orientation = Orientation::kPortrait;
  std::string title;          // "VENUS 1993"
  std::vector<Shape> shapes;  // in drawing order
};

// The whole page of `table`, the planet's phenomena among `phenomena` marked beside the
// date scale and listed in the legend. Throws std::invalid_argument for a table without
// days.
ChartPage BuildChartPage(const YearTable& table, const ChartOptions& options,
                         const std::vector<Phenomenon>& phenomena = {});

// The overview sheet: the Sun's and the twilight's curves of the first table, every
// table's planet rising and setting in a line of its own, its name along its curves, its
// dark sky lightly shaded, `phenomena` marked beside the date scale (each planet in a
// column of its own). Throws std::invalid_argument for no tables or tables of different
// years.
ChartPage BuildOverviewPage(const std::vector<YearTable>& tables, const ChartOptions& options,
                            const std::vector<Phenomenon>& phenomena);

// The yearbook's pages: the overview, each table's chart with its phenomena, the
// phenomena's table (upright, in two columns under the months' names; a year of seven
// planets fits one page, a longer list goes on to further pages), each page numbered at
// its foot.
std::vector<ChartPage> BuildYearbookPages(const std::vector<YearTable>& tables,
                                          const ChartOptions& options,
                                          const std::vector<Phenomenon>& phenomena);

// Where zone time `zoneHours` (0 to 24) of day `dayOfYear` (1 to daysInYear) lies. On
// the portrait page x = left + (((t - 12) mod 24) / 24) * width and y = top + ((d - 0.5)
// / N) * height; the landscape page has the date across and the time upward.
PagePoint MapToPage(const PlotArea& plot, Orientation orientation, double zoneHours, int dayOfYear,
                    int daysInYear);

// The box a text covers, points: its width from DejaVu Sans's advance widths, its height
// from the font's ascent of accented capitals and its descent.
struct PageTextBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool Overlaps(const PageTextBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};
PageTextBox EstimatedPageTextBox(const TextShape& text);

// The page as an SVG document.
std::string RenderPageSvg(const ChartPage& page);

// The page's size in pixels at `dotsPerInch`.
struct PixelSize {
  int width = 0;
  int height = 0;
};
inline PixelSize PagePixels(const ChartPage& page, int dotsPerInch) {
  return {static_cast<int>(page.widthPt / 72 * dotsPerInch + 0.5),
          static_cast<int>(page.heightPt / 72 * dotsPerInch + 0.5)};
}

}  // namespace planetvis
