// The chart's page as data: laid out, its plot fitted to its legend, then its parts drawn
// in order: the bands and shades, the grid and scales, the curves, the margins, the
// labels, the legend, the title and the caption.

#include <algorithm>
#include <stdexcept>

#include "chart/chart_page.h"
#include "chart/page_caption.h"
#include "chart/page_curves.h"
#include "chart/page_frame.h"
#include "chart/page_labels.h"
#include "chart/page_layout.h"
#include "chart/page_legend.h"
#include "chart/page_margins.h"
#include "chart/page_shades.h"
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

// `layout` with its plot made as tall as the page allows above the legend and the
// caption, so that no blank band is left between them: the legend laid out once below
// the plot as it is and measured (its height does not change with the plot's). The
// narrow page grows under its legend instead.
PageLayout FittedLayout(PageLayout layout, const LegendContent& legend, const ChartOptions& options,
                        const Palette& palette) {
  if (layout.narrow) return layout;
  const double k = layout.k;
  const double spare =
      FirstCaptionBaseline(layout, CaptionLineCount(legend.table, options, layout)) -
      kLegendToCaptionPt * k - PageLegend(legend, layout, palette).bottom;
  // Never so short that the date scale's numbers ten days apart run into each other.
  // The landscape's date scale runs across, its plot the shorter.
  const double shortest = (layout.Portrait() ? kShortestPlotPt : kShortestPlotPt / 2) * k;
  layout.plot.height = std::max(layout.plot.height + spare, shortest);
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

// The whole page of `table` and `sheet`.
ChartPage BuildPage(const YearTable& table, const ChartOptions& options, const SheetInput& sheet) {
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
  const LegendContent content{lines, table, sheet, shown, options.language, magnitudes};
  const PageLayout layout = FittedLayout(unfitted, content, options, palette);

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
  return page;
}

}  // namespace

PagePoint MapToPage(const PlotArea& plot, Orientation orientation, double zoneHours, int dayOfYear,
                    int daysInYear) {
  return OnPlot(plot, orientation, HoursFromNoon(zoneHours) / 24, (dayOfYear - 0.5) / daysInYear);
}

ChartPage BuildChartPage(const YearTable& table, const ChartOptions& options,
                         const std::vector<Phenomenon>& phenomena) {
  if (table.days.empty()) throw std::invalid_argument("the year's table has no days");
  SheetInput sheet;
  for (const Phenomenon& p : phenomena) {
    const std::optional<Planet>& planet = table.request.planet;
    if (IsMoonPhase(p.kind)) continue;  // the Moon's phases have discs of their own
    if (p.body == planet || p.otherPlanet == planet) sheet.phenomena.push_back(p);
  }
  return BuildPage(table, options, sheet);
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
  return BuildPage(tables.front(), options, sheet);
}

}  // namespace planetvis
