// The chart's shaded regions.

#include "chart/page_shades.h"

#include <array>

#include "chart/marks.h"
#include "table/phenomenon_texts.h"

namespace planetvis::chart_parts {

namespace {

// The polygons of the day spans `perDay` joined from day to day, on the page.
std::vector<std::vector<PagePoint>> RegionPieces(const std::vector<DaySpans>& perDay,
                                                 const PageLayout& layout) {
  // Each ring stays a piece of its own, so one region can cover separate parts of the year.
  std::vector<std::vector<PagePoint>> pieces;
  for (const std::vector<AxisPoint>& ring : JoinDaySpans(perDay)) {
    std::vector<PagePoint> points;
    points.reserve(ring.size());
    for (const AxisPoint& corner : ring) {
      points.push_back(layout.AtDay(corner.hoursFromNoon, corner.day));
    }
    pieces.push_back(std::move(points));
  }
  return pieces;
}

}  // namespace

Shapes RegionShapes(const std::vector<DayRegions>& days, const PageLayout& layout,
                    const Palette& palette, bool overview) {
  // The index ties each list to the entry of `regions` below. Every day adds to all eight lists,
  // an empty entry included, because JoinDaySpans reads the date from the position.
  std::array<std::vector<DaySpans>, 8> perDay;
  for (const DayRegions& regions : days) {
    perDay[0].push_back(regions.midnightSun);
    perDay[1].push_back(regions.polarNight);
    perDay[2].push_back(regions.twilightAllNight);
    perDay[3].push_back(regions.evening);
    perDay[4].push_back(regions.morning);
    perDay[5].push_back(regions.eveningNight);
    perDay[6].push_back(regions.morningNight);
    perDay[7].push_back(regions.moonlit);
  }
  struct Region {
    const char* name;
    const char* group;
    Rgba fill;
  };
  // The order is also that of drawing: the bands, then the shades of the planet being up, then the
  // night within them, then the moonlit part on top. The overview's cut after index 2 relies on
  // the three bands coming first.
  const std::array<Region, 8> regions = {{
      {"band-midnight-sun", "bands", palette.midnightSun},
      {"band-polar-night", "bands", palette.polarNight},
      {"band-twilight-all-night", "bands", palette.twilightAllNight},
      {"shade-evening", "shades", palette.shade},
      {"shade-morning", "shades", palette.shade},
      {"shade-evening-night", "shades", palette.nightShade},
      {"shade-morning-night", "shades", palette.nightShade},
      {"shade-moonlit", "shades", palette.moonlit},
  }};
  Shapes shapes;
  for (std::size_t kind = 0; kind < regions.size(); ++kind) {
    // The overview shades each planet's dark sky in its own colour instead.
    if (overview && kind > 2) break;
    PathShape path{
        regions[kind].name, regions[kind].group, RegionPieces(perDay[kind], layout), true,
        std::nullopt,       regions[kind].fill};
    // A region that occurs on no day has no polygons and leaves no shape.
    if (!path.pieces.empty()) shapes.push_back(std::move(path));
  }
  return shapes;
}

Shapes PlanetShades(const std::vector<const YearTable*>& planets, const ObservingRequest& observing,
                    const PageLayout& layout) {
  Shapes shapes;
  for (const YearTable* planet : planets) {
    std::vector<DaySpans> evening;
    std::vector<DaySpans> morning;
    for (std::size_t day = 0; day < planet->days.size(); ++day) {
      DayRegions regions = RegionsOfRow(*planet, day, observing);
      // Only the parts in night are kept, so a planet up in twilight is not shaded on the
      // overview. A day without them still adds an empty entry to keep the dates in step.
      evening.push_back(std::move(regions.eveningNight));
      morning.push_back(std::move(regions.morningNight));
    }
    const int number = PlanetNumberOf(planet->request);
    Rgba fill = PlanetStroke(number, 1).colour;
    // Faint enough for several planets to overlap: one layer lets 0.92 of what lies beneath
    // through, two about 0.85.
    fill.alpha = 0.08;
    PathShape path{"shade-" + PlanetId(number), "shades", {}, true, std::nullopt, fill};
    // Evening and morning are joined from day to day separately, then share one path and so one
    // name for each planet.
    for (const auto* spans : {&evening, &morning}) {
      for (std::vector<PagePoint>& piece : RegionPieces(*spans, layout)) {
        path.pieces.push_back(std::move(piece));
      }
    }
    if (!path.pieces.empty()) shapes.push_back(std::move(path));
  }
  return shapes;
}

}  // namespace planetvis::chart_parts
