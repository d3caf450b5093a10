#pragma once
// A planet's chart at a frame of a given size, for the yearbook's one size of chart.

#include <optional>
#include <vector>

#include "chart/chart_page.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The plot's size, points.
struct ChartFrame {
  double width = 0;
  double height = 0;
};

// A planet's page and the phenomena of its year its legend had no room to list.
struct FramedChart {
  ChartPage page;
  std::vector<Phenomenon> unlisted;
};

// The page of `table` with its plot of `frame`'s size, listing as many of its planet's
// phenomena among `phenomena` as the room under the plot holds (all marked beside the
// date scale); without a frame, the page as its own plot and legend make it but without
// the listing, to measure the frame it would have. Throws std::invalid_argument for a
// table without days.
FramedChart BuildFramedChartPage(const YearTable& table, const ChartOptions& options,
                                 const std::vector<Phenomenon>& phenomena,
                                 std::optional<ChartFrame> frame);

}  // namespace planetvis::chart_parts
