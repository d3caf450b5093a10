#pragma once
// The chart's shaded regions: the polar bands across the days of the midnight Sun, of the
// polar night and of twilight all night, the shades where the planet is up while the Sun
// is down, and the overview's planets up in a dark sky.

#include <vector>

#include "chart/page_layout.h"
#include "chart/stretches.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The bands of the year's `days` and, but on the overview, the planet's shades: evening and
// morning, in the night, moonlit.
Shapes RegionShapes(const std::vector<DayRegions>& days, const PageLayout& layout,
                    const Palette& palette, bool overview);

// Each of the overview's `planets` up in the night (the twilight's depth of `observing`),
// lightly in its colour.
Shapes PlanetShades(const std::vector<const YearTable*>& planets, const ObservingRequest& observing,
                    const PageLayout& layout);

}  // namespace planetvis::chart_parts
