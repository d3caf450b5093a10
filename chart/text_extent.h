#pragma once
// The width of the chart's texts by DejaVu Sans's advance widths (chart/text_extent.cpp).

#include <string_view>

namespace planetvis::chart_parts {

// The width of UTF-8 `text` set in DejaVu Sans (bold when `bold`) at `sizePt`, points.
double TextWidthPt(std::string_view text, double sizePt, bool bold);

}  // namespace planetvis::chart_parts
