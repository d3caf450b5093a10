#pragma once
// Room for the overview's planet names along their curves (chart/name_room.cpp).

#include <optional>
#include <vector>

#include "chart/chart_page.h"

namespace planetvis::chart_parts {

// The segments of a page's curves, each with the number of its curve, found by the
// boxes they pass through (a grid of cells over the plot).
struct InkCount {
  int others = 0;  // segments of other curves
  int own = 0;     // of the curve asked about
};
class CurveInk {
 public:
  CurveInk(const PlotArea& plot, double cellPt);
  void Add(int owner, const std::vector<PagePoint>& polyline);
  // The segments that pass through `box`, those of curve `owner` apart; the count
  // stops once `enough` segments of other curves are found.
  InkCount Crossings(const PageTextBox& box, int owner, int enough = 1 << 30) const;

 private:
  struct Segment {
    PagePoint a;
    PagePoint b;
    int owner = 0;
    int firstRow = 0;  // the first cell it is in
    int firstColumn = 0;
  };
  int Column(double x) const;
  int Row(double y) const;
  double left_;
  double top_;
  double cell_;
  int columns_;
  int rows_;
  std::vector<std::vector<int>> cells_;  // indices into segments_
  std::vector<Segment> segments_;
};

// Where a name may stand: inside `bounds`, on none of `taken`, `ink` holding every
// curve (its own numbered `owner`), best near `preferred`; `k` the page's scale.
struct NameRoom {
  const CurveInk& ink;
  int owner = 0;
  const std::vector<PageTextBox>& taken;
  PageTextBox bounds;
  PagePoint preferred;
  double k = 1;
};

// `name` beside its curve's `pieces` (its anchor chosen with the side), where no other
// curve passes through its box, nearest `preferred`; else where the fewest segments of
// other curves pass. None where every place is taken or outside the bounds.
std::optional<TextShape> PlaceAlongCurve(const TextShape& name,
                                         const std::vector<std::vector<PagePoint>>& pieces,
                                         const NameRoom& room);

}  // namespace planetvis::chart_parts
