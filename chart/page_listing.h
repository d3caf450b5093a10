#pragma once
// The planet's phenomena listed in the chart's legend, each with its mark, date, hour and
// value.

#include <vector>

#include "chart/page_layout.h"
#include "chart/page_legend.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// `phenomena` that fall in `table`'s year, from `top` in `legend`: two to a row, or one
// to a row where a line would run into the next column's mark; returns the top of what
// follows.
double AddPhenomenaListing(LegendBlock& legend, const YearTable& table,
                           const std::vector<Phenomenon>& phenomena, const Palette& palette,
                           Language language, double top);

}  // namespace planetvis::chart_parts
