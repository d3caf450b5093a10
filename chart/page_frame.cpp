// The chart's frame and scales.

#include "chart/page_frame.h"

#include <algorithm>
#include <string>

namespace planetvis::chart_parts {

namespace {

// The hours' ticks, into the plot from both time edges.
PathShape HourTicks(const PageLayout& layout, const Palette& palette) {
  const double k = layout.k;
  PathShape ticks{"ticks-hours", "hour-scale", {}, false, StrokeStyle{palette.ink, 0.5 * k, {}},
                  std::nullopt};
  // Hours count from noon, so 0 and 24 are both noon and 12 is midnight; the range includes both
  // ends and gives 25 positions.
  for (int hour = 0; hour <= 24; ++hour) {
    const double u = hour / 24.0;
    // Even hours get the longer tick on the narrow page too, where only every second one of them
    // is numbered.
    const double length = (hour % 2 == 0 ? 4.5 : 2.5) * k;
    // The second argument of At runs along the dates: 0 is the plot's top in portrait and its left
    // side in landscape, 1 the opposite edge. Lengths are therefore added at `low` and subtracted
    // at `high` to point inwards.
    const PagePoint low = layout.At(u, 0);
    const PagePoint high = layout.At(u, 1);
    if (layout.Portrait()) {
      ticks.pieces.push_back({low, {low.x, low.y + length}});
      ticks.pieces.push_back({high, {high.x, high.y - length}});
    } else {
      ticks.pieces.push_back({low, {low.x + length, low.y}});
      ticks.pieces.push_back({high, {high.x - length, high.y}});
    }
  }
  return ticks;
}

// The hours' numbers beyond both time edges.
void AddHourNumbers(Shapes& shapes, const PageLayout& layout, const Palette& palette) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const double size = 7.5 * k;
  // The step must divide 24 so that the noon at the far end is numbered as well.
  for (int hour = 0; hour <= 24; hour += layout.narrow ? 4 : 2) {
    // Turns hours from noon into the clock's hour: 0 gives 12h, 6 gives 18h, 12 gives 0h and 24
    // gives 12h again.
    const std::string text = std::to_string((hour + 12) % 24) + "h";
    const double u = hour / 24.0;
    if (layout.Portrait()) {
      const double x = layout.At(u, 0).x;
      // The offsets, here and in landscape, leave a band beside the plot for the curves' end
      // labels, which CurveLabels puts 4 to 11 k beyond the same edges.
      shapes.push_back(PageText({}, "hour-scale", text, {x, plot.top - 17 * k},
                                {size, TextAnchor::kMiddle, palette.ink}));
      shapes.push_back(PageText({}, "hour-scale", text, {x, plot.top + plot.height + 25 * k},
                                {size, TextAnchor::kMiddle, palette.ink}));
    } else {
      // A text's y is its baseline, so about a third of its size is added to centre the digits on
      // the tick: 2.7 k for a size of 7.5 k.
      const double y = layout.At(u, 0).y + 0.36 * size;
      shapes.push_back(PageText({}, "hour-scale", text, {plot.left - 22 * k, y},
                                {size, TextAnchor::kEnd, palette.ink}));
      shapes.push_back(PageText({}, "hour-scale", text, {plot.left + plot.width + 22 * k, y},
                                {size, TextAnchor::kStart, palette.ink}));
    }
  }
}

// The ticks of day `day` (1 the first) from both date edges, `numbered` ones longer.
void AddDayTicks(PathShape& ticks, const PageLayout& layout, double day, bool numbered) {
  // The longer length is also the depth of the strips in DateTickBoxes; change the two together,
  // or labels may run into the ticks.
  const double length = (numbered ? 4.0 : 1.6) * layout.k;
  // Hour 0 lies on the left edge in portrait but on the bottom one in landscape, where time runs
  // upwards; hence the opposite signs below.
  const PagePoint first = layout.AtDay(0, day);
  const PagePoint last = layout.AtDay(24, day);
  if (layout.Portrait()) {
    ticks.pieces.push_back({first, {first.x + length, first.y}});
    ticks.pieces.push_back({last, {last.x - length, last.y}});
  } else {
    ticks.pieces.push_back({first, {first.x, first.y - length}});
    ticks.pieces.push_back({last, {last.x, last.y + length}});
  }
}

// The number of day `row` beside its tick, left of the portrait plot, below the landscape
// one.
TextShape DayNumber(const PageLayout& layout, const Palette& palette, const DayRow& row,
                    double day) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const double size = 6.5 * k;
  const PagePoint first = layout.AtDay(0, day);
  const std::string text = std::to_string(row.day);
  if (layout.Portrait()) {
    // Right-aligned close to the edge, the number stays between the plot and the month's name,
    // which ends 17 k out.
    return PageText({}, "date-scale", text, {plot.left - 3 * k, first.y + 0.36 * size},
                    {size, TextAnchor::kEnd, palette.ink});
  }
  return PageText({}, "date-scale", text, {first.x, plot.top + plot.height + 10 * k},
                  {size, TextAnchor::kMiddle, palette.ink});
}

// A month's name beside the middle of its days, `middle` a day as a real.
TextShape MonthName(const PageLayout& layout, const Palette& palette, const char* name,
                    double middle) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const double size = 8.5 * k;
  // `middle` may fall between two days, as it does for a month with an even number of days.
  const PagePoint at = layout.AtDay(0, middle);
  if (layout.Portrait()) {
    return PageText({}, "date-scale", name, {plot.left - 17 * k, at.y + 0.36 * size},
                    {size, TextAnchor::kEnd, palette.ink});
  }
  return PageText({}, "date-scale", name, {at.x, plot.top + plot.height + 21 * k},
                  {size, TextAnchor::kMiddle, palette.ink});
}

// The date scale: the days' ticks, the numbers of the 1st, 11th and 21st, the months'
// names.
void AddDateScale(Shapes& shapes, const PageLayout& layout, const Palette& palette,
                  const std::vector<DayRow>& days, const std::array<const char*, 12>& months) {
  PathShape ticks{
      "ticks-days", "date-scale", {}, false, StrokeStyle{palette.ink, 0.4 * layout.k, {}},
      std::nullopt};
  // Index of the first row of the month being read; its name is placed only once its last row is
  // known.
  std::size_t monthStart = 0;
  for (std::size_t index = 0; index < days.size(); ++index) {
    const DayRow& row = days[index];
    const double day = static_cast<double>(index) + 1;
    const bool numbered = row.day == 1 || row.day == 11 || row.day == 21;
    AddDayTicks(ticks, layout, day, numbered);
    if (numbered) shapes.push_back(DayNumber(layout, palette, row, day));
    // A month ends at the last row or just before a row whose day is 1. The test for the last row
    // must come first, as it keeps the look ahead inside `days`.
    if (index + 1 == days.size() || days[index + 1].day == 1) {
      // Keeps the index into the twelve names in range whatever month the row holds.
      const int month = std::clamp<int>(days[monthStart].month, 1, 12);
      // The mean of the month's first and last days, counted from 1: January gives (1 + 31) / 2 =
      // 16, and a February of 28 days (32 + 59) / 2 = 45.5.
      const double middle = (static_cast<double>(monthStart) + 1 + day) / 2;
      shapes.push_back(MonthName(layout, palette, months[month - 1], middle));
      monthStart = index + 1;
    }
  }
  // One path holds every day's ticks, so it can be added only after the loop; with no days it is
  // added empty.
  shapes.push_back(std::move(ticks));
}

}  // namespace

Shapes GridShapes(const PageLayout& layout, const Palette& palette,
                  const std::vector<DayRow>& days) {
  const double k = layout.k;
  Shapes shapes;
  PathShape hours{"grid-hours", "grid", {}, false, StrokeStyle{palette.faintInk, 0.35 * k, {}},
                  std::nullopt};
  // Hours 0 and 24 are left out because they fall on the plot's own border.
  for (int hour = 1; hour < 24; ++hour) {
    // Midnight gets a path of its own below, since a path has a single stroke.
    if (hour == 12) continue;
    hours.pieces.push_back({layout.At(hour / 24.0, 0), layout.At(hour / 24.0, 1)});
  }
  shapes.push_back(std::move(hours));
  shapes.push_back(PathShape{"grid-midnight",
                             "grid",
                             {{layout.At(0.5, 0), layout.At(0.5, 1)}},
                             false,
                             StrokeStyle{palette.midnight, 0.5 * k, {}},
                             std::nullopt});
  PathShape months{"grid-months", "grid", {}, false, StrokeStyle{palette.faintInk, 0.35 * k, {}},
                   std::nullopt};
  // Starts at the second row: a month starting on the first one would have its line on the plot's
  // edge.
  for (std::size_t index = 1; index < days.size(); ++index) {
    if (days[index].day != 1) continue;
    // The share of the dates before this row: with 1 February at index 31, the line is 31 / `days`
    // of the way along, ahead of that day. The cast keeps the division real.
    const double v = static_cast<double>(index) / layout.days;
    months.pieces.push_back({layout.At(0, v), layout.At(1, v)});
  }
  shapes.push_back(std::move(months));
  return shapes;
}

Shapes ScaleShapes(const PageLayout& layout, const Palette& palette,
                   const std::vector<DayRow>& days, const std::array<const char*, 12>& months) {
  const PlotArea& plot = layout.plot;
  Shapes shapes;
  shapes.push_back(RectShape{"plot-area", "frame", plot.left, plot.top, plot.width, plot.height,
                             StrokeStyle{palette.ink, 0.8 * layout.k, {}}, std::nullopt});
  shapes.push_back(HourTicks(layout, palette));
  AddHourNumbers(shapes, layout, palette);
  AddDateScale(shapes, layout, palette, days, months);
  return shapes;
}

std::vector<PageTextBox> DateTickBoxes(const PageLayout& layout) {
  const PlotArea& plot = layout.plot;
  // One strip along each whole edge stands for all its ticks, at the depth of the longest, so
  // labels keep off the short ticks by the same distance.
  const double ticks = 4 * layout.k;
  if (layout.Portrait()) {
    const double bottom = plot.top + plot.height;
    return {{plot.left, plot.top, plot.left + ticks, bottom},
            {plot.left + plot.width - ticks, plot.top, plot.left + plot.width, bottom}};
  }
  const double right = plot.left + plot.width;
  return {{plot.left, plot.top, right, plot.top + ticks},
          {plot.left, plot.top + plot.height - ticks, right, plot.top + plot.height}};
}

std::vector<PageTextBox> TextBoxes(const Shapes& shapes) {
  std::vector<PageTextBox> boxes;
  for (const Shape& shape : shapes) {
    // Frames, ticks and other paths give a null pointer here and are passed over. The boxes are
    // estimates from the same function that CurveLabels uses for its own labels, so the two can be
    // compared.
    if (const auto* text = std::get_if<TextShape>(&shape)) {
      boxes.push_back(EstimatedPageTextBox(*text));
    }
  }
  return boxes;
}

}  // namespace planetvis::chart_parts
