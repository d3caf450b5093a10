// Room for the overview's planet names: the curves' segments found by the boxes they
// pass through, and the place along a curve whose box the fewest other curves cross.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "chart/name_room.h"

namespace planetvis::chart_parts {
namespace {

// Whether the segment from `a` to `b` passes through `box` (clipped as Liang and Barsky
// clip a line to a rectangle).
bool SegmentCrosses(PagePoint a, PagePoint b, const PageTextBox& box) {
  double from = 0;
  double to = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) from = std::max(from, t);
    if (p[i] > 0) to = std::min(to, t);
    if (from > to) return false;
  }
  return true;
}

}  // namespace

CurveInk::CurveInk(const PlotArea& plot, double cellPt)
    : left_(plot.left),
      top_(plot.top),
      cell_(cellPt),
      columns_(static_cast<int>(plot.width / cellPt) + 1),
      rows_(static_cast<int>(plot.height / cellPt) + 1),
      cells_(static_cast<std::size_t>(columns_ * rows_)) {}

int CurveInk::Column(double x) const {
  return std::clamp(static_cast<int>(std::floor((x - left_) / cell_)), 0, columns_ - 1);
}

int CurveInk::Row(double y) const {
  return std::clamp(static_cast<int>(std::floor((y - top_) / cell_)), 0, rows_ - 1);
}

void CurveInk::Add(int owner, const std::vector<PagePoint>& polyline) {
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    const PagePoint a = polyline[i - 1];
    const PagePoint b = polyline[i];
    const auto index = static_cast<int>(segments_.size());
    segments_.push_back({a, b, owner, Row(std::min(a.y, b.y)), Column(std::min(a.x, b.x))});
    for (int row = Row(std::min(a.y, b.y)); row <= Row(std::max(a.y, b.y)); ++row) {
      for (int column = Column(std::min(a.x, b.x)); column <= Column(std::max(a.x, b.x));
           ++column) {
        cells_[static_cast<std::size_t>(row * columns_ + column)].push_back(index);
      }
    }
  }
}

InkCount CurveInk::Crossings(const PageTextBox& box, int owner, int enough) const {
  const int firstRow = Row(box.top);
  const int firstColumn = Column(box.left);
  InkCount count;
  for (int row = firstRow; row <= Row(box.bottom); ++row) {
    for (int column = firstColumn; column <= Column(box.right); ++column) {
      for (const int index : cells_[static_cast<std::size_t>(row * columns_ + column)]) {
        const Segment& segment = segments_[static_cast<std::size_t>(index)];
        // A segment in several of the box's cells counted in the first of them only.
        if (row != std::max(firstRow, segment.firstRow) ||
            column != std::max(firstColumn, segment.firstColumn)) {
          continue;
        }
        if (!SegmentCrosses(segment.a, segment.b, box)) continue;
        ++(segment.owner == owner ? count.own : count.others);
        if (count.others >= enough) return count;
      }
    }
  }
  return count;
}

std::optional<TextShape> PlaceAlongCurve(const TextShape& name,
                                         const std::vector<std::vector<PagePoint>>& pieces,
                                         const NameRoom& room) {
  // Beside the curve on either side, level with the point, above or below it.
  const double k = room.k;
  const struct {
    double dx;
    double dy;
    TextAnchor anchor;
  } kSides[] = {{3 * k, 2.5 * k, TextAnchor::kStart}, {-3 * k, 2.5 * k, TextAnchor::kEnd},
                {2 * k, -3 * k, TextAnchor::kStart},  {-2 * k, -3 * k, TextAnchor::kEnd},
                {2 * k, 8 * k, TextAnchor::kStart},   {-2 * k, 8 * k, TextAnchor::kEnd}};
  const double scale =
      std::hypot(room.bounds.right - room.bounds.left, room.bounds.bottom - room.bounds.top);
  // Of the texts placed, those that reach into the bounds.
  std::vector<PageTextBox> taken;
  std::copy_if(room.taken.begin(), room.taken.end(), std::back_inserter(taken),
               [&](const PageTextBox& box) { return box.Overlaps(room.bounds); });
  std::optional<TextShape> best;
  double bestScore = 0;
  for (const auto& piece : pieces) {
    for (std::size_t i = 0; i < piece.size(); i += 2) {
      const PagePoint point = piece[i];
      for (const auto& side : kSides) {
        TextShape text = name;
        text.at = {point.x + side.dx, point.y + side.dy};
        text.anchor = side.anchor;
        const PageTextBox box = EstimatedPageTextBox(text);
        if (box.left < room.bounds.left || box.right > room.bounds.right ||
            box.top < room.bounds.top || box.bottom > room.bounds.bottom) {
          continue;
        }
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const PageTextBox& other) { return box.Overlaps(other); })) {
          continue;
        }
        // Other curves through the box count most, then its own, then the distance
        // from where the name would stand best.
        // A margin round the letters for the curves' widths and a little air.
        const double air = 1.8 * k;
        // Counted only as far as it could still beat the best place so far.
        const int enough = best ? static_cast<int>(bestScore / 1000) + 1 : 1 << 30;
        const InkCount ink = room.ink.Crossings(
            {box.left - air, box.top - air, box.right + air, box.bottom + air}, room.owner, enough);
        const double score =
            1000.0 * ink.others + 10.0 * ink.own +
            std::hypot(point.x - room.preferred.x, point.y - room.preferred.y) / scale;
        if (!best || score < bestScore) {
          best = text;
          bestScore = score;
        }
      }
    }
  }
  return best;
}

}  // namespace planetvis::chart_parts
