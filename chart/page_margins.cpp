// The chart's margins beside the date scale.

#include "chart/page_margins.h"

#include <algorithm>
#include <array>

#include "chart/marks.h"
#include "chart/observer.h"
#include "chart/page_words.h"

namespace planetvis::chart_parts {

namespace {

// The magnitudes' column's head.
constexpr const char* kMagnitudesHead = "mag.";

// The order has to be that of MoonPhaseKind's values, because PhaseId and MoonPhaseMarks reach a
// name by casting the kind to an index.
constexpr std::array<const char*, 4> kPhaseIds = {"new-moon", "first-quarter", "full-moon",
                                                  "last-quarter"};

// A phenomenon's day on the page, a real as in PageLayout::AtDay; none outside the year.
std::optional<double> MarkDay(const Phenomenon& p, const YearTable& table) {
  const std::optional<LocalInstant> at = LocalInstantOf(table, p.utJD);
  if (!at) return std::nullopt;
  // Whole numbers are the middles of days, so noon adds nothing: on 1 January (dayIndex 0) 12:00
  // gives 1.0, 18:00 gives 1.25 and 00:00 gives 0.5. The hour is the clock's own at that instant,
  // so a change of the clocks earlier that day is already in it.
  return static_cast<double>(at->dayIndex) + 1 + (at->zoneHours - 12) / 24;
}

// The lane of a phenomenon's mark: on the overview its planet's, else the page's one.
std::size_t MarkLane(const Phenomenon& p, bool overview) {
  // Clamped because the result indexes the arrays of eight lanes here and in the layout.
  return overview ? static_cast<std::size_t>(std::clamp(PlanetNumber(p.body), 0, 7)) : 0;
}

// Where each of `sheet`'s phenomena has its mark: in its lane's row (as MarkRows gives
// them) at its instant; none outside the year or without a lane.
std::vector<std::optional<PagePoint>> MarkCentres(const SheetInput& sheet, const YearTable& table,
                                                  const PageLayout& layout) {
  const bool overview = !sheet.planets.empty();
  std::array<std::vector<double>, 8> days;
  // One entry for each phenomenon in the sheet's order, also for those without a mark, so that the
  // centres returned run parallel to `sheet.phenomena`; PhenomenonMarks pairs the two by index.
  std::vector<std::pair<std::size_t, std::size_t>> lanes;  // lane and index in it
  for (const Phenomenon& p : sheet.phenomena) {
    const std::optional<double> day = MarkDay(p, table);
    const std::size_t lane = MarkLane(p, overview);
    // The lane's size before the day is added is the index that day is about to get, so this has
    // to come before the push below. The value -1 stands for a phenomenon outside the year, which
    // takes no place in its lane.
    lanes.emplace_back(lane, day ? days[lane].size() : std::size_t(-1));
    if (day) days[lane].push_back(*day);
  }
  std::array<std::vector<int>, 8> rows;
  // The rows can be given only once a lane's days are all collected: MarkRows takes the whole lane
  // and answers with a row for each day, in the same order.
  for (std::size_t lane = 0; lane < days.size(); ++lane) rows[lane] = MarkRows(days[lane]);
  std::vector<std::optional<PagePoint>> centres;
  for (const auto& [lane, index] : lanes) {
    const std::optional<Lane>& place = layout.lanes.marks[lane];
    if (index == std::size_t(-1) || !place) {
      centres.emplace_back();
      continue;
    }
    const double depth = layout.lanes.markRowDepth[lane];
    // The half puts the mark in the middle of its row's depth: in a lane at offset 10 with rows 6
    // deep, row 0 is centred at 13 and row 1 at 19.
    centres.push_back(
        layout.BesideDates(place->offset + (rows[lane][index] + 0.5) * depth, days[lane][index]));
  }
  return centres;
}

// A magnitude's number beside the portrait plot, moved down until it is clear of a clock
// change's offset on a day nearby.
TextShape ClearMagnitude(TextShape shape, const std::vector<PageTextBox>& taken, double k) {
  // At most twelve steps of one scaled point, each tested against all of `taken` again, since a
  // step clear of one box can run into another. After the twelfth the number stays where it is, 12
  // points down.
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
  ClockChangeMarks marks;
  // All the ticks are pieces of this one path, added after the texts and only when some day had a
  // change.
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
      // Both rows then hold the same pair of offsets, such as +3 to +2. Neighbouring days with
      // different pairs each keep their tick.
      continue;
    }
    // 24 hours from noon is the far end of the time axis, and index + 1 the middle of the row's
    // day.
    const PagePoint edge = layout.AtDay(24, static_cast<double>(index) + 1);
    const std::string text = ZoneOffsetText(*row.endZoneHours);
    // A layout without a lane for the clocks still gets its offsets written, 3 scaled points off
    // the edge.
    const Lane lane = layout.lanes.clocks.value_or(Lane{3 * k, size});
    if (layout.Portrait()) {
      ticks.pieces.push_back({edge, {edge.x - length, edge.y}});
      // The box is a full point thick around a line of 0.6, which leaves the curve labels a little
      // air on both sides.
      marks.tickBoxes.push_back({edge.x - length, edge.y - 0.5 * k, edge.x, edge.y + 0.5 * k});
      marks.shapes.push_back(PageText({}, "date-scale", text,
                                      {edge.x + lane.offset, edge.y + 0.36 * size},
                                      {size, TextAnchor::kStart, palette.ink}));
    } else {
      ticks.pieces.push_back({edge, {edge.x, edge.y + length}});
      marks.tickBoxes.push_back({edge.x - 0.5 * k, edge.y, edge.x + 0.5 * k, edge.y + length});
      // The baseline above the descent's room at the lane's inner side.
      marks.shapes.push_back(PageText({}, "date-scale", text,
                                      {edge.x, edge.y - lane.offset - 0.24 * size},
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
  // Only a fill, without a stroke, so the dark part does not thicken the rim it shares.
  PathShape dark{{}, group, {}, true, std::nullopt, palette.moon};
  for (const PagePoint& centre : centres) {
    rims.pieces.push_back(DiscOutline(centre, radius, 0, 4));
    switch (kind) {
      case MoonPhaseKind::kNewMoon: dark.pieces.push_back(DiscOutline(centre, radius, 0, 4)); break;
      case MoonPhaseKind::kFirstQuarter:
        // Two quarter turns clockwise from the bottom run up the left side, so the left half is
        // dark and the right one lit; the last quarter starts at the top and takes the right half.
        dark.pieces.push_back(DiscOutline(centre, radius, 2, 2));
        break;
      case MoonPhaseKind::kLastQuarter:
        dark.pieces.push_back(DiscOutline(centre, radius, 0, 2));
        break;
      case MoonPhaseKind::kFullMoon: break;
    }
  }
  Shapes shapes;
  // The rims come first: their background fill would otherwise cover the dark parts. Full moons
  // add no dark piece, so discs of that kind are the rims alone.
  shapes.push_back(std::move(rims));
  if (!dark.pieces.empty()) shapes.push_back(std::move(dark));
  return shapes;
}

const char* PhaseId(MoonPhaseKind kind) {
  return kPhaseIds[static_cast<std::size_t>(kind)];
}

Shapes MoonPhaseMarks(const YearTable& table, const PageLayout& layout, const Palette& palette) {
  if (!table.request.observing.moon || !layout.lanes.phases) return {};
  std::array<std::vector<PagePoint>, 4> centres;
  for (const MoonPhase& phase : table.moonPhases) {
    // The same reckoning as in MarkDay, without its lookup, as a phase already carries its row and
    // clock time.
    const double day = static_cast<double>(phase.dayIndex) + 1 + (phase.zoneHours - 12) / 24;
    centres[static_cast<std::size_t>(phase.kind)].push_back(
        layout.BesideDates(layout.lanes.phases->Middle(), day));
  }
  Shapes shapes;
  // Grouped by kind so that each kind becomes one named rim path; a kind without phases is passed
  // over and leaves no empty shape.
  for (std::size_t kind = 0; kind < centres.size(); ++kind) {
    if (centres[kind].empty()) continue;
    Append(shapes,
           PhaseDiscs(static_cast<MoonPhaseKind>(kind), centres[kind],
                      std::string("phase-") + kPhaseIds[kind], "moon-phases", palette, layout.k));
  }
  return shapes;
}

Shapes PhenomenonMarks(const SheetInput& sheet, const YearTable& table, const PageLayout& layout,
                       const Palette& palette) {
  const double k = layout.k;
  const bool overview = !sheet.planets.empty();
  // A planet's page draws its marks at 2.1, the size AddPhenomenaListing gives them in the legend;
  // a change here belongs there too.
  const double radius = (overview ? (layout.Portrait() ? 1.7 : 1.1) : 2.1) * k;
  // The evening side of the time axis: left on the portrait page, down on the landscape.
  const PagePoint evening = layout.Portrait() ? PagePoint{-1, 0} : PagePoint{0, 1};
  // Held as PathShape until the return, because the search below needs to read each shape's name.
  std::vector<PathShape> marks;
  const std::vector<std::optional<PagePoint>> centres = MarkCentres(sheet, table, layout);
  for (std::size_t i = 0; i < sheet.phenomena.size(); ++i) {
    const Phenomenon& p = sheet.phenomena[i];
    const std::optional<PagePoint>& centre = centres[i];
    if (!centre) continue;
    // A planet's page names its marks after itself, a conjunction with another included.
    const int planet = overview ? PlanetNumber(p.body) : PlanetNumberOf(table.request);
    // The name is also the key for grouping: phenomena of the same planet and kind become pieces
    // of one path. They can share its stroke and fill because the colour depends on the planet or
    // the page alone, and the filling on the kind.
    const std::string name =
        "marks-" + PlanetId(planet) + "-" + std::string(PhenomenonKindName(p.kind));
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
      // Adding to the vector may move its elements, so the iterator is taken afresh.
      mark = marks.end() - 1;
    }
    mark->pieces.push_back(MarkOutline(p.kind, *centre, radius, evening));
  }
  return Shapes(std::make_move_iterator(marks.begin()), std::make_move_iterator(marks.end()));
}

Shapes Magnitudes(const YearTable& table, const PageLayout& layout, const Palette& palette,
                  Language language, const std::vector<PageTextBox>& taken) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const double size = 6.5 * k;  // as the day numbers
  const Rgba ink = palette.ink;
  // The numbers are anchored at their ends, so this is their common right edge, which lines up
  // their single decimals.
  const double right =
      plot.left + plot.width + (layout.lanes.magnitudes ? layout.lanes.magnitudes->End() : 30 * k);
  const double below = plot.top + plot.height + 30 * k;
  const std::string head = kMagnitudesHead;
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
    // A first of the month without the planet's data is left blank.
    if (row.day != 1 || !row.sky) continue;
    const std::string text = MagnitudeText(row.sky->magnitude, language);
    // Only the coordinate along the dates is used, y on the portrait page and x on the landscape;
    // the other comes from `right` or `below`.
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

MarginContent MarginContentOf(const YearTable& table, const SheetInput& sheet, bool magnitudes,
                              Language language) {
  MarginContent margin;
  for (const DayRow& row : table.days) {
    // These texts and conditions have to match what ClockChanges and Magnitudes draw, or the lanes
    // would be laid out for other contents. A change across midnight enters its text twice here,
    // though it is drawn once.
    if (row.endZoneHours) margin.clockTexts.push_back(ZoneOffsetText(*row.endZoneHours));
    if (magnitudes && row.day == 1 && row.sky) {
      margin.magnitudes.push_back(MagnitudeText(row.sky->magnitude, language));
    }
  }
  // Counted even when no month has a number, as Magnitudes writes the head regardless.
  if (magnitudes) margin.magnitudes.push_back(kMagnitudesHead);
  const bool overview = !sheet.planets.empty();
  for (const Phenomenon& p : sheet.phenomena) {
    const std::optional<double> day = MarkDay(p, table);
    // Lane and day come from the same functions as in MarkCentres, and in the same order, so the
    // layout's lanes are planned for the marks later placed in them.
    if (day) margin.marks.emplace_back(static_cast<int>(MarkLane(p, overview)), *day);
  }
  margin.phases = table.request.observing.moon && !table.moonPhases.empty();
  return margin;
}

}  // namespace planetvis::chart_parts
