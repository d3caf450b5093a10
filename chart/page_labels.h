#pragma once
// The names on the chart's plot: each curve's label at both its ends, and the overview's
// planet names along their curves.

#include <vector>

#include "chart/chart_page.h"
#include "chart/page_curves.h"
#include "chart/page_layout.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The labels placed, with their leaders, and the boxes taken by them and by what they
// kept clear of.
struct PlacedLabels {
  Shapes shapes;
  std::vector<PageTextBox> taken;
};

// Each curve's code at both its ends (not the overview's planets', which carry their
// names along them): beyond the plot's edge where the curve reaches the year's first or
// last day, else beyond the curve's own end; each in the free place nearest its
// preferred one, clear of `keepClear` and the labels placed before it, with a leader from
// the curve's end.
PlacedLabels CurveLabels(const PageCurves& curves, const YearTable& table, const PageLayout& layout,
                         const Palette& palette, std::vector<PageTextBox> keepClear);

// Each overview planet's name beside each of its curves where no other curve passes
// through the name's box and clear of `taken`, as near as may be to its share of the
// curve's longest piece (so that the names spread down the page); where every place is
// crossed, the least crowded one.
Shapes PlanetNames(const PageCurves& curves, const PageLayout& layout,
                   std::vector<PageTextBox> taken);

}  // namespace planetvis::chart_parts
