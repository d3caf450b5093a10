// The chart's page as data: laid out, its plot fitted to its legend, then its parts drawn
// in order: the bands and shades, the grid and scales, the curves, the margins, the
// labels, the legend, the title and the caption.

#include <algorithm>
#include <stdexcept>

#include "chart/chart_page.h"
#include "chart/marks.h"
#include "chart/page_caption.h"
#include "chart/page_curves.h"
#include "chart/page_frame.h"
#include "chart/page_labels.h"
#include "chart/page_layout.h"
#include "chart/page_legend.h"
#include "chart/page_margins.h"
#include "chart/page_shades.h"
#include "chart/page_sheet.h"
#include "chart/page_words.h"
#include "chart/stretches.h"
#include "table/phenomenon_texts.h"

namespace planetvis {

namespace {

using namespace chart_parts;

// The legend's last baseline to the caption's first, on A4.
constexpr double kLegendToCaptionPt = 18;

// The shortest plot, on A4: the date scale's numbers eight days apart (from the 21st of
// February to the 1st of March, 6.5 pt) just clear.
constexpr double kShortestPlotPt = 300;

// The room between the legend of `layout` and its caption beyond the gap kept between
// them, points; negative where they would meet.
double SpareBelowLegend(const PageLayout& layout, const LegendContent& legend,
                        const ChartOptions& options, const Palette& palette) {
  return FirstCaptionBaseline(layout, CaptionLineCount(legend.table, options, layout)) -
         kLegendToCaptionPt * layout.k - PageLegend(legend, layout, palette).bottom;
}

// `layout` with its plot made as tall as the page allows above the legend and the
// caption, so that no blank band is left between them: the legend laid out once below
// the plot as it is and measured (its height does not change with the plot's). The
// narrow page grows under its legend instead.
PageLayout FittedLayout(PageLayout layout, const LegendContent& legend, const ChartOptions& options,
                        const Palette& palette) {
  if (layout.narrow) return layout;
  const double k = layout.k;
  const double spare = SpareBelowLegend(layout, legend, options, palette);
  // Never so short that the date scale's numbers ten days apart run into each other.
  // The landscape's date scale runs across, its plot the shorter.
  const double shortest = (layout.Portrait() ? kShortestPlotPt : kShortestPlotPt / 2) * k;
  layout.plot.height = std::max(layout.plot.height + spare, shortest);
  return layout;
}

// `layout` with the yearbook's frame of `sheet`, and in `legend` as many of the planet's
// phenomena listed as the room under it holds.
PageLayout FramedLayout(PageLayout layout, LegendContent& legend, const ChartOptions& options,
                        const Palette& palette) {
  layout.plot.width = legend.sheet.plotWidth.value_or(layout.plot.width);
  layout.plot.height = *legend.sheet.plotHeight;
  legend.listed = legend.sheet.phenomena.size();
  while (legend.listed > 0 && SpareBelowLegend(layout, legend, options, palette) < 0) {
    --legend.listed;
  }
  return layout;
}

// The grid, the frame with its scales and the clock changes beside them, added to
// `shapes`; returns the boxes the curve labels keep clear of: the clock changes' ticks,
// the scales' texts and the date scale's ticks.
std::vector<PageTextBox> AddFrame(Shapes& shapes, const YearTable& table, const PageLayout& layout,
                                  const Palette& palette, Language language) {
  Append(shapes, GridShapes(layout, palette, table.days));
  Append(shapes, ScaleShapes(layout, palette, table.days, MonthNames(language)));
  ClockChangeMarks changes = ClockChanges(layout, palette, table.days);
  Append(shapes, std::move(changes.shapes));
  std::vector<PageTextBox> keepClear = std::move(changes.tickBoxes);
  for (const PageTextBox& box : TextBoxes(shapes)) keepClear.push_back(box);
  for (const PageTextBox& box : DateTickBoxes(layout)) keepClear.push_back(box);
  return keepClear;
}

// The curves, the margins' marks beside the date scale and the names on the plot, added
// to `shapes` over the frame, whose boxes are `keepClear`.
void AddCurvesAndMarks(Shapes& shapes, const LegendContent& content, const PageLayout& layout,
                       const Palette& palette, const std::vector<PageTextBox>& keepClear) {
  const YearTable& table = content.table;
  const PageCurves curves = TraceCurves(content.lines, table, layout);
  Append(shapes, CurveShapes(curves));
  Append(shapes, MoonPhaseMarks(table, layout, palette));
  Append(shapes, PhenomenonMarks(content.sheet, table, layout, palette));
  if (content.magnitudes) {
    Append(shapes, Magnitudes(table, layout, palette, content.language, keepClear));
  }
  PlacedLabels labels = CurveLabels(curves, table, layout, palette, keepClear);
  Append(shapes, std::move(labels.shapes));
  if (!content.sheet.planets.empty()) {
    std::vector<PageTextBox> taken = std::move(labels.taken);
    taken.insert(taken.end(), keepClear.begin(), keepClear.end());
    Append(shapes, PlanetNames(curves, layout, std::move(taken)));
  }
}

// The whole page of `table` and `sheet`, and how many of the planet's phenomena it lists.
struct BuiltPage {
  ChartPage page;
  std::size_t listed = 0;
};
BuiltPage BuildPage(const YearTable& table, const ChartOptions& options, const SheetInput& sheet) {
  const bool overview = !sheet.planets.empty();
  const bool magnitudes = ShowsMagnitudes(table, sheet, options);
  const Palette palette = PaletteOf(options.theme);
  const ObservingRequest& observing = table.request.observing;
  std::vector<DayRegions> regions;
  for (std::size_t day = 0; day < table.days.size(); ++day) {
    regions.push_back(RegionsOfRow(table, day, observing));
  }
  const ShownAreas shown = AreasShown(regions, !overview);
  const PageLayout unfitted =
      LayoutOf(options, MarginContentOf(table, sheet, magnitudes, options.language), overview,
               static_cast<int>(table.days.size()));
  const std::vector<CurveLine> lines =
      CurveLines(observing, sheet.planets, options.language, palette, unfitted.k);
  LegendContent content{lines, table, sheet, shown, options.language, magnitudes};
  if (!sheet.listing) content.listed = 0;
  const PageLayout layout = sheet.plotHeight && !unfitted.narrow
                                ? FramedLayout(unfitted, content, options, palette)
                                : FittedLayout(unfitted, content, options, palette);

  ChartPage page{
      layout.widthPt, layout.heightPt, palette.background, layout.plot, layout.orientation, {}, {}};
  Append(page.shapes, RegionShapes(regions, layout, palette, overview));
  if (overview) Append(page.shapes, PlanetShades(sheet.planets, observing, layout));
  const std::vector<PageTextBox> keepClear =
      AddFrame(page.shapes, table, layout, palette, options.language);
  AddCurvesAndMarks(page.shapes, content, layout, palette, keepClear);
  const LegendBlock legend = PageLegend(content, layout, palette);
  Append(page.shapes, legend.shapes);
  page.title = PageTitle(table, options, overview);
  Append(page.shapes, TitleTexts(page.title, options.placeName, layout, palette, overview));
  Caption caption = CaptionOf(table, options, layout, palette.ink, legend.bottom);
  Append(page.shapes, std::move(caption.shapes));
  page.heightPt = caption.pageHeightPt;
  if (options.theme == Theme::kMono) InGrays(page);
  return {std::move(page), std::min(content.listed, sheet.phenomena.size())};
}

// The sheet of `table`'s planet's page: its phenomena in the year, the Moon's phases
// left out (they have discs of their own).
SheetInput PlanetSheet(const YearTable& table, const std::vector<Phenomenon>& phenomena) {
  SheetInput sheet;
  const std::optional<Planet>& planet = table.request.planet;
  for (const Phenomenon& p : phenomena) {
    if (IsMoonPhase(p.kind) || !LocalInstantOf(table, p.utJD)) continue;
    if (p.body == planet || p.otherPlanet == planet) sheet.phenomena.push_back(p);
  }
  return sheet;
}

}  // namespace

PagePoint MapToPage(const PlotArea& plot, Orientation orientation, double zoneHours, int dayOfYear,
                    int daysInYear) {
  return OnPlot(plot, orientation, HoursFromNoon(zoneHours) / 24, (dayOfYear - 0.5) / daysInYear);
}

ChartPage BuildChartPage(const YearTable& table, const ChartOptions& options,
                         const std::vector<Phenomenon>& phenomena) {
  if (table.days.empty()) throw std::invalid_argument("the year's table has no days");
  return BuildPage(table, options, PlanetSheet(table, phenomena)).page;
}

namespace chart_parts {

FramedChart BuildFramedChartPage(const YearTable& table, const ChartOptions& options,
                                 const std::vector<Phenomenon>& phenomena,
                                 std::optional<ChartFrame> frame) {
  if (table.days.empty()) throw std::invalid_argument("the year's table has no days");
  SheetInput sheet = PlanetSheet(table, phenomena);
  if (frame) {
    sheet.plotWidth = frame->width;
    sheet.plotHeight = frame->height;
  } else {
    sheet.listing = false;  // measured without its listing
  }
  BuiltPage built = BuildPage(table, options, sheet);
  FramedChart chart{std::move(built.page), {}};
  if (frame) {
    chart.unlisted.assign(sheet.phenomena.begin() + static_cast<std::ptrdiff_t>(built.listed),
                          sheet.phenomena.end());
  }
  return chart;
}

}  // namespace chart_parts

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
  return BuildPage(tables.front(), options, sheet).page;
}

}  // namespace planetvis
