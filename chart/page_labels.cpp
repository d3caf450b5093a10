// The names on the chart's plot.

#include "chart/page_labels.h"

#include <algorithm>

#include "chart/name_room.h"

namespace planetvis::chart_parts {

namespace {

// A curve's label to place: its preferred place and the range it may move in.
struct LabelRequest {
  PagePoint anchor;  // the curve's end
  TextShape text;    // at its preferred place
  bool alongX;       // moves left and right (else up and down)
  double low, high;  // the range its anchor coordinate may take
};

// The label of one end of a curve at `anchor`, at its preferred place: beyond the plot's
// edge when the curve reaches it (`atEdge`), else beyond the curve's end.
LabelRequest EndLabel(TextShape text, PagePoint anchor, bool start, bool atEdge,
                      const PageLayout& layout) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const double size = text.sizePt;
  LabelRequest request{anchor, text, layout.Portrait(), 0, 0};
  if (layout.Portrait()) {
    request.low = plot.left;
    request.high = plot.left + plot.width;
    if (atEdge) {
      text.at.y = start ? plot.top - 5 * k : plot.top + plot.height + 11 * k;
    } else {
      text.at.y = start ? anchor.y - 3 * k : anchor.y + 3 * k + 0.74 * size;
    }
  } else {
    request.low = plot.top;
    request.high = plot.top + plot.height;
    text.at.y = anchor.y + 0.36 * size;
    if (atEdge) {
      text.at.x = start ? plot.left - 4 * k : plot.left + plot.width + 4 * k;
    } else {
      text.at.x = start ? anchor.x - 3 * k : anchor.x + 3 * k;
    }
    text.anchor = start ? TextAnchor::kEnd : TextAnchor::kStart;
  }
  request.text = text;
  return request;
}

// The labels at the curves' ends, each at its preferred place, in the order they take
// their places: those that move along x first, each kind from the low end.
std::vector<LabelRequest> LabelRequests(const PageCurves& curves, const YearTable& table,
                                        const PageLayout& layout) {
  const double size = 8 * layout.k;
  std::vector<LabelRequest> requests;
  for (std::size_t index = 0; index < curves.lines.size(); ++index) {
    const CurveLine& line = curves.lines[index];
    const Polylines& pieces = curves.pieces[index];
    // The overview's planets carry their names along their curves instead.
    if (pieces.empty() || line.source != nullptr) continue;
    for (int end = 0; end < 2; ++end) {
      const bool start = end == 0;
      const PagePoint anchor = start ? pieces.front().front() : pieces.back().back();
      const DayEvent& edgeEvent = line.Of(start ? table.days.front() : table.days.back());
      const TextShape text{"label-" + line.key + (start ? "-start" : "-end"),
                           "curve-labels",
                           line.code,
                           anchor,
                           size,
                           true,
                           TextAnchor::kMiddle,
                           line.stroke.colour};
      requests.push_back(EndLabel(text, anchor, start, edgeEvent.Happens(), layout));
    }
  }
  std::stable_sort(
      requests.begin(), requests.end(), [](const LabelRequest& a, const LabelRequest& b) {
        return a.alongX != b.alongX
                   ? a.alongX
                   : (a.alongX ? a.text.at.x < b.text.at.x : a.text.at.y < b.text.at.y);
      });
  return requests;
}

// The free place nearest the request's preferred one along its edge, `gap` kept free
// around it; the preferred place when there is none.
TextShape FreePlace(const LabelRequest& request, const std::vector<PageTextBox>& taken, double gap,
                    double k) {
  const TextShape& preferred = request.text;
  for (int step = 0; step < 400; ++step) {
    const double shift = (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2) * 0.5 * k;
    TextShape candidate = preferred;
    (request.alongX ? candidate.at.x : candidate.at.y) += shift;
    const double along = request.alongX ? candidate.at.x : candidate.at.y;
    if (along < request.low || along > request.high) continue;
    PageTextBox box = EstimatedPageTextBox(candidate);
    box = {box.left - gap, box.top - gap, box.right + gap, box.bottom + gap};
    if (std::none_of(taken.begin(), taken.end(),
                     [&](const PageTextBox& other) { return box.Overlaps(other); })) {
      return candidate;
    }
  }
  return preferred;
}

}  // namespace

PlacedLabels CurveLabels(const PageCurves& curves, const YearTable& table, const PageLayout& layout,
                         const Palette& palette, std::vector<PageTextBox> keepClear) {
  const double k = layout.k;
  const double gap = 2.5 * k;  // kept free around every label
  // Each label in turn takes the free place nearest its preferred one along the edge.
  std::vector<PageTextBox> taken = std::move(keepClear);
  PathShape leaders{
      "label-leaders", "curve-labels", {}, false, StrokeStyle{palette.ink, 0.4 * k, {}},
      std::nullopt};
  std::vector<TextShape> placed;
  for (const LabelRequest& request : LabelRequests(curves, table, layout)) {
    const TextShape best = FreePlace(request, taken, gap, k);
    const PageTextBox box = EstimatedPageTextBox(best);
    taken.push_back(box);
    // The leader runs from the curve's end to the near side of its label.
    PagePoint to{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    if (request.alongX) {
      to.y = request.anchor.y < box.top ? box.top - 0.4 * k : box.bottom + 0.4 * k;
    } else {
      to.x = request.anchor.x < box.left ? box.left - 0.6 * k : box.right + 0.6 * k;
    }
    leaders.pieces.push_back({request.anchor, to});
    placed.push_back(best);
  }
  PlacedLabels labels;
  labels.shapes.push_back(std::move(leaders));
  for (TextShape& text : placed) labels.shapes.push_back(std::move(text));
  labels.taken = std::move(taken);
  return labels;
}

Shapes PlanetNames(const PageCurves& curves, const PageLayout& layout,
                   std::vector<PageTextBox> taken) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const std::vector<CurveLine>& lines = curves.lines;
  CurveInk ink(plot, 8 * k);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    for (const auto& piece : curves.pieces[index]) ink.Add(static_cast<int>(index), piece);
  }
  Shapes shapes;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const CurveLine& line = lines[index];
    const Polylines& pieces = curves.pieces[index];
    // The planets' rising and setting carry their names, not their transits.
    if (line.source == nullptr || !line.curve || pieces.empty()) continue;
    const auto& piece =
        *std::max_element(pieces.begin(), pieces.end(),
                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const bool rise = line.curve == Curve::kPlanetRise;
    const TextShape text{"name-" + line.name.substr(6),
                         "planet-names",
                         line.code,
                         {},
                         7 * k,
                         true,
                         TextAnchor::kStart,
                         line.stroke.colour};
    const auto share = static_cast<double>(2 * (index - 4) / 2 + (rise ? 1 : 2)) /
                       static_cast<double>(lines.size() - 3);
    const NameRoom room{
        ink,
        static_cast<int>(index),
        taken,
        {plot.left, plot.top, plot.left + plot.width, plot.top + plot.height},
        piece[static_cast<std::size_t>(share * static_cast<double>(piece.size() - 1))],
        k};
    if (const std::optional<TextShape> placed = PlaceAlongCurve(text, pieces, room)) {
      taken.push_back(EstimatedPageTextBox(*placed));
      shapes.push_back(*placed);
    }
  }
  return shapes;
}

}  // namespace planetvis::chart_parts
