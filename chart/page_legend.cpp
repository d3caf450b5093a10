// The chart's legend.

#include "chart/page_legend.h"

#include <algorithm>
#include <array>

#include "chart/marks.h"
#include "chart/observer.h"
#include "chart/page_listing.h"
#include "chart/page_margins.h"
#include "chart/page_words.h"
#include "chart/text_extent.h"
#include "table/phenomenon_texts.h"

namespace planetvis::chart_parts {

namespace {

// A fill the legend names: the key of its ids, its text, its layers laid one over the
// other, as on the plot.
struct LegendArea {
  std::string key;  // "evening", "polar-night", "polar-night-evening-night"
  std::string text;
  // Lowest layer first; AddAreaEntries draws them in this order, and as most are translucent the
  // swatch mixes them as the plot does.
  std::vector<Rgba> fills;
};

// At most `most` columns, fewer where one of `texts` would run into the next column: a
// text begins `indent` right of its column and keeps 4 pt from the next.
int FittingColumns(const LegendGrid& grid, const std::vector<std::string>& texts, int most,
                   double indent) {
  // One column whatever the widths, as texts are wrapped there rather than kept to a column.
  if (grid.narrow) return 1;
  for (int columns = most; columns > 1; --columns) {
    // On a grid 479 pt wide with k = 1, three columns and an indent of 27 leave 479 / 3 - 27 - 4,
    // about 128 pt, for each text; one wider text is enough to try two columns.
    const double room = grid.width / columns - indent - 4 * grid.k;
    if (std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
          return TextWidthPt(text, grid.size, false) <= room;
        })) {
      return columns;
    }
  }
  // One column is the last resort and is not measured, so a text may still be wider than it.
  return 1;
}

// The indent of an entry's text from its column's left edge.
double TextIndent(const LegendGrid& grid) {
  // Must agree with where AddEntryText sets the text, or FittingColumns would measure the wrong
  // room.
  return grid.sample + 5 * grid.k;
}

// The curves, rising-type and setting-type side by side on the portrait page; returns
// the top of what follows.
double AddCurveEntries(LegendBlock& legend, const std::vector<CurveLine>& lines, bool overview,
                       double top) {
  const LegendGrid& grid = legend.grid;
  // The overview names each planet once.
  std::vector<std::size_t> order;
  // `order` holds indexes into `lines` and `texts` the matching names; curves with an empty legend
  // text get no entry.
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].legend.empty()) order.push_back(i);
    if (!lines[i].legend.empty()) texts.push_back(lines[i].legend);
  }
  // Two columns on a portrait page and three on a landscape one, one more on the overview;
  // FittingColumns lowers this where the names are too long.
  const int preferred = (grid.portrait ? 2 : 3) + (overview ? 1 : 0);
  const int columns = FittingColumns(grid, texts, preferred, TextIndent(grid));
  const double columnWidth = grid.width / columns;
  // The landscape page puts the rising-type curves in the first row.
  if (!grid.portrait && !overview && columns == 3)
    std::copy_n(std::array<std::size_t, 6>{0, 2, 4, 1, 3, 5}.begin(), 6, order.begin());
  // The narrow page's running position. Its entries differ in height once their texts wrap, so
  // each starts where the one before ended; the other pages compute y from the entry's row.
  double narrowY = top;
  for (std::size_t entry = 0; entry < order.size(); ++entry) {
    const CurveLine& line = lines[order[entry]];
    const double x = grid.left + static_cast<double>(entry % columns) * columnWidth;
    const double y =
        grid.narrow ? narrowY : top + static_cast<double>(entry / columns) * grid.rowHeight;
    legend.shapes.push_back(PathShape{"legend-sample-" + line.key,
                                      "legend",
                                      {{{x, y}, {x + grid.sample, y}}},
                                      false,
                                      line.stroke,
                                      std::nullopt});
    narrowY = legend.AddEntryText("legend-" + line.key, line.legend, {x, y}, narrowY);
  }
  // Rounded up, so a row only partly filled counts: 7 entries in 3 columns make (7 + 2) / 3 = 3
  // rows.
  const double rows = static_cast<double>((order.size() + columns - 1) / columns);
  return legend.After(top, rows, narrowY);
}

// The discs of the Moon's phases with their names in one row; returns the top of what
// follows.
double AddPhaseEntries(LegendBlock& legend, const Palette& palette, Language language, double top) {
  const LegendGrid& grid = legend.grid;
  std::vector<std::string> texts;
  for (int kind = 0; kind < 4; ++kind) {
    texts.push_back(MoonPhaseName(language, static_cast<MoonPhaseKind>(kind)));
  }
  // Four columns put the phases in one row; with longer names they fall to three, two or one, and
  // the row count at the end follows.
  const int columns = FittingColumns(grid, texts, 4, TextIndent(grid));
  const double columnWidth = grid.width / columns;
  double narrowY = top;
  for (int kind = 0; kind < 4; ++kind) {
    const auto phase = static_cast<MoonPhaseKind>(kind);
    const double x = grid.left + (kind % columns) * columnWidth;
    const double y = grid.narrow ? narrowY : top + (kind / columns) * grid.rowHeight;
    // The disc is centred in the width of a curve's sample, so the names start at the same indent
    // as those of the curves.
    Append(legend.shapes,
           PhaseDiscs(phase, {{x + grid.sample / 2, y}},
                      std::string("legend-disc-") + PhaseId(phase), "legend", palette, grid.k));
    narrowY = legend.AddEntryText(std::string("legend-") + PhaseId(phase),
                                  MoonPhaseName(language, phase), {x, y}, narrowY);
  }
  return legend.After(top, (4 + columns - 1) / columns, narrowY);
}

// The marks' shapes with their words, in one row; returns the top of what follows.
double AddMarkEntries(LegendBlock& legend, const Palette& palette, Language language, double top) {
  const LegendGrid& grid = legend.grid;
  const double k = grid.k;
  const std::vector<MarkLegendEntry> entries = MarkLegend(language);
  std::vector<std::string> texts;
  for (const MarkLegendEntry& entry : entries) texts.push_back(entry.words);
  // The marks are small, so their words start 10 k nearer than other entries' texts. The same 10 k
  // is taken off x where the text is added below; the two must change together.
  const int columns = FittingColumns(grid, texts, 3, TextIndent(grid) - 10 * k);
  const double columnWidth = grid.width / columns;
  // The direction of the evening on the plot, where the hours start from noon: leftward on the
  // portrait page, downward on the landscape one. MarkOutline gets it so that the legend's shapes
  // are turned to match the page.
  const PagePoint evening = grid.portrait ? PagePoint{-1, 0} : PagePoint{0, 1};
  double narrowY = top;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double x = grid.left + static_cast<double>(static_cast<int>(i) % columns) * columnWidth;
    const double y =
        grid.narrow ? narrowY
                    : top + static_cast<double>(static_cast<int>(i) / columns) * grid.rowHeight;
    const std::string key = PhenomenonKindName(entries[i].kind).data();
    // An open mark is filled with the background colour rather than left without a fill, so it
    // covers what lies under it.
    const bool filled = MarkFilled(entries[i].kind);
    legend.shapes.push_back(
        PathShape{"legend-mark-" + key,
                  "legend",
                  {MarkOutline(entries[i].kind, {x + 6 * k, y}, 2.1 * k, evening)},
                  true,
                  StrokeStyle{palette.ink, 0.6 * k, {}},
                  filled ? palette.ink : palette.background});
    narrowY =
        legend.AddEntryText("legend-marks-" + key, entries[i].words, {x - 10 * k, y}, narrowY);
  }
  const double rows = static_cast<double>((entries.size() + columns - 1) / columns);
  return legend.After(top, rows, narrowY);
}

// The texts of the shades: the planet up, in the night, moonlit.
std::array<std::string, 3> ShadeTexts(const ObservingRequest& observing, Language language) {
  // The texts stand in the order of the shade levels, by which LegendAreas indexes them. The plain
  // night wording is for astronomical twilight without the Moon; any other request names its
  // twilight depth and the Moon in the text.
  const PageWords& words = PageWordsOf(language);
  const bool plainNight = observing.twilight == TwilightDepth::kAstronomical && !observing.moon;
  return {observing.minAltitudeDeg ? MinAltitudeShade(language, *observing.minAltitudeDeg)
                                   : words.shade,
          plainNight ? PlainNightShade(language)
                     : NightShade(language, observing.twilight, observing.moon),
          MoonlitShade(language)};
}

// The fills the plot shows, each with its text and layers: the shades of ordinary days,
// then each band alone and each shade laid over it.
std::vector<LegendArea> LegendAreas(const LegendContent& content, const Palette& palette) {
  // In `content.shown` the first index is the band, 0 for ordinary days, and the second is 0 for
  // the band alone or a shade's level plus one. Polar night with the night shade, shown[2][2],
  // becomes "polar-night-evening-night" with three layers: the polar night, the shade and the
  // night shade.
  const ObservingRequest& observing = content.table.request.observing;
  const PageWords& words = PageWordsOf(content.language);
  const std::array<std::string, 3> shadeTexts = ShadeTexts(observing, content.language);
  const std::array<const char*, 3> shadeKeys = {"evening", "evening-night", "moonlit"};
  const std::array<Rgba, 3> shadeFills = {palette.shade, palette.nightShade, palette.moonlit};
  struct BandTexts {
    const char* key;
    const char* alone;
    const char* under;  // before a shade over it
    Rgba fill;
  };
  // The order is that of the first index of `content.shown`. Entry 0, ordinary days, has no fill
  // or texts of its own and only keeps the indexes in step.
  const std::array<BandTexts, 4> bands = {{
      {"", "", "", {}},
      {"midnight-sun", words.midnightSun, words.midnightSun, palette.midnightSun},
      {"polar-night", words.polarNight, words.polarNightShort, palette.polarNight},
      {"twilight-all-night", words.twilightAllNight, words.twilightAllNight,
       palette.twilightAllNight},
  }};
  std::vector<LegendArea> areas;
  for (std::size_t band = 0; band < bands.size(); ++band) {
    const BandTexts& b = bands[band];
    std::vector<Rgba> fills;
    if (band != 0) fills.push_back(b.fill);
    if (content.shown[band][0] && band != 0) areas.push_back({b.key, b.alone, fills});
    for (std::size_t level = 0; level < shadeKeys.size(); ++level) {
      // Added before the check, so that a level that is not shown still lies under the deeper
      // ones: the night's swatch has the evening shade beneath it even where the evening has no
      // entry.
      fills.push_back(shadeFills[level]);
      if (!content.shown[band][level + 1]) continue;
      if (band == 0) {
        areas.push_back({shadeKeys[level], shadeTexts[level], fills});
      } else {
        // On a band the text is composed from the band's name and the shade, and the key joins
        // both, which keeps the ids distinct from those of ordinary days.
        areas.push_back(
            {std::string(b.key) + "-" + shadeKeys[level],
             ShadeOnBand(content.language, observing, b.under, static_cast<ShadeLevel>(level)),
             fills});
      }
    }
  }
  return areas;
}

// The overview's planets' shades: one swatch in stripes of their colours, at `top`;
// returns the next entry's baseline on the narrow page.
double AddPlanetsSwatch(LegendBlock& legend, const std::vector<const YearTable*>& planets,
                        Language language, double top) {
  // Needs at least one planet, for the division and for front(); AddAreaEntries calls it only
  // then.
  const LegendGrid& grid = legend.grid;
  const double k = grid.k;
  // The stripes share the width of one ordinary sample, so the text beside them lines up with the
  // other entries.
  const double stripe = grid.sample / static_cast<double>(planets.size());
  for (std::size_t i = 0; i < planets.size(); ++i) {
    // The planet's curve colour made translucent; the stroke's width, here 1, plays no part.
    Rgba fill = PlanetStroke(PlanetNumberOf(planets[i]->request), 1).colour;
    fill.alpha = 0.3;
    // Only the first stripe is named, so the id occurs once.
    legend.shapes.push_back(RectShape{i == 0 ? "legend-swatch-planets" : std::string{}, "legend",
                                      grid.left + static_cast<double>(i) * stripe, top - 3.5 * k,
                                      stripe, 7 * k, std::nullopt, fill});
  }
  // The wording comes from the first planet's request and stands for all of them; where it is
  // empty, the general planet text is used.
  const std::string shade = PlanetsShade(language, planets.front()->request.observing);
  return legend.AddEntryText("legend-planets",
                             shade.empty() ? PageWordsOf(language).planetShade : shade,
                             {grid.left, top}, top);
}

// The fills the plot shows, each with a swatch of its layers, from `top`.
void AddAreaEntries(LegendBlock& legend, const LegendContent& content, const Palette& palette,
                    double top) {
  const LegendGrid& grid = legend.grid;
  const double k = grid.k;
  // The number of columns is fixed here, not fitted to the texts. The narrow page is a portrait
  // one, so it too has a single column.
  const int areaColumns = grid.portrait ? 1 : 2;
  int entry = 0;
  double narrowY = top;
  if (!content.sheet.planets.empty()) {
    narrowY = AddPlanetsSwatch(legend, content.sheet.planets, content.language, top);
    // The planets' swatch takes the first place in the grid, so the areas after it start from the
    // second.
    ++entry;
  }
  // Each layer is a rectangle of the same place and size, 3.5 k above and below y, so that the
  // swatch is centred on its text.
  for (const LegendArea& area : LegendAreas(content, palette)) {
    const double x = grid.left + (entry % areaColumns) * (grid.width / areaColumns);
    const double y = grid.narrow ? narrowY : top + (entry / areaColumns) * grid.rowHeight;
    // Ids stay unique: the swatch's name goes on its first layer only.
    for (std::size_t layer = 0; layer < area.fills.size(); ++layer) {
      legend.shapes.push_back(RectShape{layer == 0 ? "legend-swatch-" + area.key : std::string{},
                                        "legend", x, y - 3.5 * k, grid.sample, 7 * k, std::nullopt,
                                        area.fills[layer]});
    }
    // The outline comes after the layers, so that their tints do not cover it, and it has no name,
    // as the id is already on the first layer.
    legend.shapes.push_back(RectShape{{},
                                      "legend",
                                      x,
                                      y - 3.5 * k,
                                      grid.sample,
                                      7 * k,
                                      StrokeStyle{palette.faintInk, 0.4 * k, {}},
                                      std::nullopt});
    narrowY = legend.AddEntryText("legend-" + area.key, area.text, {x, y}, narrowY);
    ++entry;
  }
}

}  // namespace

// The values go by position, in the order of LegendGrid's members. The 10.5 k appears twice and
// must stay equal: the wrap sets the lines that far apart, and AddEntryText moves on by the grid's
// line height. The narrow legend starts at the page's margin of 14 pt instead of the plot's left
// edge at 76, which gives its texts more room.
LegendGrid LegendGridOf(const PageLayout& layout, Rgba ink) {
  const double k = layout.k;
  const bool narrow = layout.narrow;
  return {k,
          8.5 * k,
          22 * k,
          (layout.Portrait() ? 13 : 12) * k,
          10.5 * k,
          narrow ? kNarrowMarginPt : layout.plot.left,
          layout.plot.width,
          narrow,
          layout.Portrait(),
          ink,
          WrapOf(layout, 10.5 * k)};
}

double LegendBlock::AddEntryText(std::string name, std::string text, PagePoint at, double narrowY) {
  const TextShape shape = PageText(std::move(name), "legend", std::move(text),
                                   {at.x + grid.sample + 5 * grid.k, at.y + 0.36 * grid.size},
                                   {grid.size, TextAnchor::kStart, grid.ink});
  const std::vector<TextShape> lines = WrappedText(shape, grid.wrap);
  for (const TextShape& line : lines) shapes.push_back(line);
  // WrappedText gives at least one line, so this is never negative; without a wrap it is 0 and an
  // entry is exactly one row high.
  const int more = static_cast<int>(lines.size()) - 1;
  bottom = at.y + more * grid.lineHeight;
  return narrowY + grid.rowHeight + more * grid.lineHeight;
}

// The narrow page passes on its running position, the others count whole rows, and both add 4 k
// before the next group. From 600, two rows of 13 pt at k = 1 lead to 630.
double LegendBlock::After(double top, double rows, double narrowY) const {
  return (grid.narrow ? narrowY : top + rows * grid.rowHeight) + 4 * grid.k;
}

// Builds the legend from the top down: each group gets the `top` returned by the one before it, so
// a group left out takes no room and the order of the calls is the order on the page.
LegendBlock PageLegend(const LegendContent& content, const PageLayout& layout,
                       const Palette& palette) {
  const double k = layout.k;
  const bool overview = !content.sheet.planets.empty();
  const bool portrait = layout.Portrait();
  LegendBlock legend{LegendGridOf(layout, palette.ink), {}, 0};
  // The landscape page has the magnitudes between the plot and the legend, so the legend starts
  // lower by the height that LayoutOf took from the plot for them. `content.magnitudes` therefore
  // has to agree with whether the layout's margin held any magnitudes.
  const double column = !portrait && content.magnitudes ? kMagnitudesPt : 0;
  double top =
      AddCurveEntries(legend, content.lines, overview,
                      layout.plot.top + layout.plot.height + ((portrait ? 39 : 38) + column) * k);
  // Both are needed: the Moon asked for, and phases in the table to explain.
  if (content.table.request.observing.moon && !content.table.moonPhases.empty()) {
    top = AddPhaseEntries(legend, palette, content.language, top);
  }
  // The overview explains the marks' shapes once for all planets; a single planet's page lists its
  // phenomena instead, in the branch below.
  if (!content.sheet.phenomena.empty() && overview) {
    top = AddMarkEntries(legend, palette, content.language, top);
  }
  const std::vector<Phenomenon>& phenomena = content.sheet.phenomena;
  if (!phenomena.empty() && !overview && content.listed > 0) {
    // Only the first `listed` phenomena, in the order given; the minimum keeps the range inside
    // the vector if the count is larger.
    const std::vector<Phenomenon> listed(
        phenomena.begin(), phenomena.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(content.listed, phenomena.size())));
    top = AddPhenomenaListing(legend, content.table, listed, palette, content.language, top);
  }
  // Last, as it returns no position for a further group; the legend's end is then in `bottom`, set
  // by the last entry's text.
  AddAreaEntries(legend, content, palette, top);
  return legend;
}

}  // namespace planetvis::chart_parts
