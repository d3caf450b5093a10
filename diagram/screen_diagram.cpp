#include "diagram/screen_diagram.h"

#include "diagram/diagram.h"

namespace planetvis {

void DrawScreenDiagram(const YearTable& table, const ScreenStyle& style, Graphics& graphics) {
  const ScreenStyle& s = style;
  ClearDevice(graphics);
  DrawFrame(graphics, s.marginX, s.marginY, s.frameColour);

  // Day by day, as the year was swept: the points and date marks, then the lines from the
  // day before.
  const std::vector<DayPixels> days = MapRows(graphics, table, s.marginX, s.marginY);
  for (std::size_t i = 0; i < days.size(); ++i) {
    DrawDayPoints(graphics, table.days[i], days[i], s.marginY, s.sunColour, s.twilightColour,
                  s.planetColour, s.frameColour);
    if (s.hatching && i > 0) {
      JoinCurvePoints(graphics, days[i - 1], days[i], s.sunColour, s.planetColour);
    }
  }

  DrawLabelsLegendAndTitle(graphics, AnchorsOf(days), s.marginX, s.marginY, s.frameColour,
                           s.sunColour, s.twilightColour, s.planetColour,
                           table.request.planetNumber, table.request.year);
  if (s.hatching) {
    FillHatchRegions(graphics, s.marginX, s.marginY, s.frameColour, s.hatchColour, s.sunColour,
                     FillSeeds(graphics, days));
  }
}

}  // namespace planetvis
