// The chart's margins beside the date scale.

#include "chart/page_margins.h"

#include <algorithm>
#include <array>

#include "chart/marks.h"
#include "chart/observer.h"
#include "chart/page_words.h"

namespace planetvis::chart_parts {

namespace {

constexpr std::array<const char*, 4> kPhaseIds = {"new-moon", "first-quarter", "full-moon",
                                                  "last-quarter"};

// Where a phenomenon's mark stands: right of the portrait plot (past the Moon's phases),
// above the landscape one; on the overview each planet in a column of its own.
PagePoint MarkCentre(const Phenomenon& p, const YearTable& table, const PageLayout& layout,
                     bool overview) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const std::optional<LocalInstant> at = LocalInstantOf(table, p.utJD);
  const double day = static_cast<double>(at->dayIndex) + 1 + (at->zoneHours - 12) / 24;
  const PagePoint onScale = layout.AtDay(0, day);
  double out = table.request.observing.moon ? 15 * k : 6 * k;
  // The landscape's columns stand between the clock changes' offsets and the title.
  if (overview) {
    out = (layout.Portrait() ? 3.5 + 3.8 * (PlanetNumber(p.body) - 1)
                             : 9 + 2.5 * (PlanetNumber(p.body) - 1)) *
          k;
  }
  return layout.Portrait() ? PagePoint{plot.left + plot.width + out, onScale.y}
                           : PagePoint{onScale.x, plot.top - out};
}

// A magnitude's number beside the portrait plot, moved down until it is clear of a clock
// change's offset on a day nearby.
TextShape ClearMagnitude(TextShape shape, const std::vector<PageTextBox>& taken, double k) {
  for (int step = 0; step < 12; ++step) {
    const PageTextBox box = EstimatedPageTextBox(shape);
    if (std::none_of(taken.begin(), taken.end(),
                     [&](const PageTextBox& other) { return box.Overlaps(other); })) {
      break;
    }
    shape.at.y += 1 * k;
  }
  return shape;
}

}  // namespace

ClockChangeMarks ClockChanges(const PageLayout& layout, const Palette& palette,
                              const std::vector<DayRow>& days) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  ClockChangeMarks marks;
  PathShape ticks{
      "ticks-clock-changes", "date-scale", {}, false, StrokeStyle{palette.ink, 0.6 * k, {}},
      std::nullopt};
  const double size = 6 * k;
  const double length = 7 * k;
  for (std::size_t index = 0; index < days.size(); ++index) {
    const DayRow& row = days[index];
    if (!row.endZoneHours) continue;
    // A change back across midnight is on the days either side of it: one tick, the first.
    if (index > 0 && days[index - 1].endZoneHours == row.endZoneHours &&
        days[index - 1].zoneHours == row.zoneHours) {
      continue;
    }
    const PagePoint edge = layout.AtDay(24, static_cast<double>(index) + 1);
    const std::string text = ZoneOffsetText(*row.endZoneHours);
    if (layout.Portrait()) {
      ticks.pieces.push_back({edge, {edge.x - length, edge.y}});
      marks.tickBoxes.push_back({edge.x - length, edge.y - 0.5 * k, edge.x, edge.y + 0.5 * k});
      marks.shapes.push_back(PageText({}, "date-scale", text,
                                      {plot.left + plot.width + 3 * k, edge.y + 0.36 * size},
                                      {size, TextAnchor::kStart, palette.ink}));
    } else {
      ticks.pieces.push_back({edge, {edge.x, edge.y + length}});
      marks.tickBoxes.push_back({edge.x - 0.5 * k, edge.y, edge.x + 0.5 * k, edge.y + length});
      marks.shapes.push_back(PageText({}, "date-scale", text, {edge.x, plot.top - 4 * k},
                                      {size, TextAnchor::kMiddle, palette.ink}));
    }
  }
  if (!ticks.pieces.empty()) marks.shapes.push_back(std::move(ticks));
  return marks;
}

Shapes PhaseDiscs(MoonPhaseKind kind, const std::vector<PagePoint>& centres, std::string name,
                  const std::string& group, const Palette& palette, double k) {
  const double radius = 2.6 * k;
  PathShape rims{std::move(name),   group, {}, true, StrokeStyle{palette.moon, 0.5 * k, {}},
                 palette.background};
  PathShape dark{{}, group, {}, true, std::nullopt, palette.moon};
  for (const PagePoint& centre : centres) {
    rims.pieces.push_back(DiscOutline(centre, radius, 0, 4));
    switch (kind) {
      case MoonPhaseKind::kNewMoon: dark.pieces.push_back(DiscOutline(centre, radius, 0, 4)); break;
      case MoonPhaseKind::kFirstQuarter:
        dark.pieces.push_back(DiscOutline(centre, radius, 2, 2));
        break;
      case MoonPhaseKind::kLastQuarter:
        dark.pieces.push_back(DiscOutline(centre, radius, 0, 2));
        break;
      case MoonPhaseKind::kFullMoon: break;
    }
  }
  Shapes shapes;
  shapes.push_back(std::move(rims));
  if (!dark.pieces.empty()) shapes.push_back(std::move(dark));
  return shapes;
}

const char* PhaseId(MoonPhaseKind kind) {
  return kPhaseIds[static_cast<std::size_t>(kind)];
}

Shapes MoonPhaseMarks(const YearTable& table, const PageLayout& layout, const Palette& palette) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  if (!table.request.observing.moon) return {};
  // Beyond the offsets of a named zone's clock changes, which share that edge.
  const bool changes = std::any_of(table.days.begin(), table.days.end(),
                                   [](const DayRow& row) { return row.endZoneHours.has_value(); });
  const bool portrait = layout.Portrait();
  const double out = (changes ? (portrait ? 25 : 14) : portrait ? 7 : 6) * k;
  std::array<std::vector<PagePoint>, 4> centres;
  for (const MoonPhase& phase : table.moonPhases) {
    const double day = static_cast<double>(phase.dayIndex) + 1 + (phase.zoneHours - 12) / 24;
    const PagePoint at = layout.AtDay(0, day);
    centres[static_cast<std::size_t>(phase.kind)].push_back(
        portrait ? PagePoint{plot.left + plot.width + out, at.y} : PagePoint{at.x, plot.top - out});
  }
  Shapes shapes;
  for (std::size_t kind = 0; kind < centres.size(); ++kind) {
    if (centres[kind].empty()) continue;
    Append(shapes, PhaseDiscs(static_cast<MoonPhaseKind>(kind), centres[kind],
                              std::string("phase-") + kPhaseIds[kind], "moon-phases", palette, k));
  }
  return shapes;
}

Shapes PhenomenonMarks(const SheetInput& sheet, const YearTable& table, const PageLayout& layout,
                       const Palette& palette) {
  const double k = layout.k;
  const bool overview = !sheet.planets.empty();
  const double radius = (overview ? (layout.Portrait() ? 1.7 : 1.1) : 2.1) * k;
  // The evening side of the time axis: left on the portrait page, down on the landscape.
  const PagePoint evening = layout.Portrait() ? PagePoint{-1, 0} : PagePoint{0, 1};
  std::vector<PathShape> marks;
  for (const Phenomenon& p : sheet.phenomena) {
    if (!LocalInstantOf(table, p.utJD)) continue;
    const std::string name =
        "marks-" + PlanetId(PlanetNumber(p.body)) + "-" + std::string(PhenomenonKindName(p.kind));
    auto mark = std::find_if(marks.begin(), marks.end(),
                             [&](const PathShape& shape) { return shape.name == name; });
    if (mark == marks.end()) {
      const Rgba colour = overview ? PlanetStroke(PlanetNumber(p.body), 1).colour : palette.planet;
      marks.push_back(PathShape{name,
                                "phenomena",
                                {},
                                true,
                                StrokeStyle{colour, 0.6 * k, {}},
                                MarkFilled(p.kind) ? colour : palette.background});
      mark = marks.end() - 1;
    }
    mark->pieces.push_back(
        MarkOutline(p.kind, MarkCentre(p, table, layout, overview), radius, evening));
  }
  return Shapes(std::make_move_iterator(marks.begin()), std::make_move_iterator(marks.end()));
}

Shapes Magnitudes(const YearTable& table, const PageLayout& layout, const Palette& palette,
                  Language language, const std::vector<PageTextBox>& taken) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const double size = 6.5 * k;  // as the day numbers
  const Rgba ink = palette.ink;
  const double right = plot.left + plot.width + (table.request.observing.moon ? 37 : 30) * k;
  const double below = plot.top + plot.height + 30 * k;
  const std::string head = "mag.";
  Shapes shapes;
  if (layout.Portrait()) {
    shapes.push_back(PageText("magnitudes-head", "magnitudes", head, {right, plot.top - 4 * k},
                              {size, TextAnchor::kEnd, ink}));
  } else {
    shapes.push_back(PageText("magnitudes-head", "magnitudes", head, {plot.left - 4 * k, below},
                              {size, TextAnchor::kEnd, ink}));
  }
  for (std::size_t index = 0; index < table.days.size(); ++index) {
    const DayRow& row = table.days[index];
    if (row.day != 1 || !row.sky) continue;
    const std::string text = MagnitudeText(row.sky->magnitude, language);
    const PagePoint at = layout.AtDay(0, static_cast<double>(index) + 1);
    if (layout.Portrait()) {
      const TextShape shape{{},    "magnitudes",     text, {right, at.y + 0.36 * size}, size,
                            false, TextAnchor::kEnd, ink};
      shapes.push_back(ClearMagnitude(shape, taken, k));
    } else {
      shapes.push_back(
          PageText({}, "magnitudes", text, {at.x, below}, {size, TextAnchor::kStart, ink}));
    }
  }
  return shapes;
}

}  // namespace planetvis::chart_parts
