// The planet's phenomena listed in the chart's legend.

#include "chart/page_listing.h"

#include <algorithm>
#include <string>

#include "chart/marks.h"
#include "chart/page_words.h"
#include "chart/text_extent.h"

namespace planetvis::chart_parts {

namespace {

// A phenomenon of the listing with its line's text.
struct ListedLine {
  const Phenomenon* phenomenon;
  std::string text;
};

// Those of `phenomena` in `table`'s year, each with its text.
std::vector<ListedLine> ListedLines(const YearTable& table,
                                    const std::vector<Phenomenon>& phenomena, Language language) {
  std::vector<ListedLine> listed;
  for (const Phenomenon& p : phenomena) {
    if (LocalInstantOf(table, p.utJD)) {
      listed.push_back({&p, MarkListing(table, p, language, MonthNames(language))});
    }
  }
  return listed;
}

// As many columns as every line fits at the grid's size, up to four (always one on the
// narrow page).
int ListingColumns(const LegendGrid& grid, const std::vector<ListedLine>& listed) {
  if (grid.narrow) return 1;
  for (int columns = 4; columns > 1; --columns) {
    // A line's text begins sample - 5 pt right of its column and keeps 6 pt from the next.
    const double room = grid.width / columns - (grid.sample - 5 * grid.k) - 6 * grid.k;
    if (std::all_of(listed.begin(), listed.end(), [&](const ListedLine& line) {
          return TextWidthPt(line.text, grid.size, false) <= room;
        })) {
      return columns;
    }
  }
  return 1;
}

}  // namespace

double AddPhenomenaListing(LegendBlock& legend, const YearTable& table,
                           const std::vector<Phenomenon>& phenomena, const Palette& palette,
                           Language language, double top) {
  // The listing's lines smaller and closer than the legend's other entries.
  const LegendGrid entries = legend.grid;
  legend.grid.size = 7.5 * entries.k;
  legend.grid.rowHeight = 10.5 * entries.k;
  const LegendGrid& grid = legend.grid;
  const double k = grid.k;
  const std::vector<ListedLine> listed = ListedLines(table, phenomena, language);
  int columns = ListingColumns(grid, listed);
  // A long list in one column set smaller in two, as the date scale's numbers.
  if (columns == 1 && !grid.narrow && listed.size() > 6) {
    legend.grid.size = 6.5 * k;
    legend.grid.rowHeight = 9.5 * k;
    columns = ListingColumns(grid, listed);
    if (columns == 1) legend.grid = entries;
  }
  const PagePoint evening = grid.portrait ? PagePoint{-1, 0} : PagePoint{0, 1};
  double narrowY = top;
  int entry = 0;
  for (const ListedLine& line : listed) {
    const Phenomenon& p = *line.phenomenon;
    const double x = grid.left + (entry % columns) * (grid.width / columns);
    const double y = grid.narrow ? narrowY : top + (entry / columns) * grid.rowHeight;
    const bool filled = MarkFilled(p.kind);
    legend.shapes.push_back(PathShape{{},
                                      "legend",
                                      {MarkOutline(p.kind, {x + 6 * k, y}, 2.1 * k, evening)},
                                      true,
                                      StrokeStyle{palette.planet, 0.6 * k, {}},
                                      filled ? palette.planet : palette.background});
    narrowY = legend.AddEntryText("legend-phenomenon-" + std::to_string(entry), line.text,
                                  {x - 10 * k, y}, narrowY);
    ++entry;
  }
  const double rows = static_cast<double>((entry + columns - 1) / columns);
  const double after = legend.After(top, rows, narrowY);
  legend.grid = entries;
  return after;
}

}  // namespace planetvis::chart_parts
