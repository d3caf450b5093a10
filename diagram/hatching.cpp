// Hatching of the stretches in which the planet is up while the Sun is down: the joining
// lines of the Sun and planet curves, the fill seeds and the final fill.

#include <cmath>

#include "diagram/diagram.h"
#include "diagram/pixel_math.h"

namespace planetvis {

namespace {

// Joins yesterday's point of one curve to today's, unless the step is a third of the
// screen height or longer (a curve crossing the noon fold reappears at the far edge).
void JoinCurve(Graphics& graphics, const std::int16_t& prevDayX, const std::int16_t& dayX,
               const std::int16_t& prevY, const std::int16_t& y, const std::int16_t& colour,
               Real& stepLen) {
  const Real dx = static_cast<Real>(prevDayX) - dayX;
  const Real dy = static_cast<Real>(prevY) - y;
  stepLen = std::sqrt(dx * dx + dy * dy);
  SetColor(graphics, colour);
  if (GetMaxY(graphics) / 3 > stepLen) Line(graphics, prevDayX, prevY, dayX, y);
}

// Stores a seed at the next free entry of the table (entries 1 to kMaxFillSeeds). When
// the table is full the seed is dropped and the count stays at kMaxFillSeeds + 1.
void AddFillSeed(PixelBookkeeping& pixels, const std::int16_t& x, const std::int16_t& y) {
  if (pixels.fillSeedCount < 1 || pixels.fillSeedCount > kMaxFillSeeds) return;
  pixels.fillSeedX[static_cast<std::size_t>(pixels.fillSeedCount)] = x;
  pixels.fillSeedY[static_cast<std::size_t>(pixels.fillSeedCount)] = y;
  ++pixels.fillSeedCount;
}

}  // namespace

void ResetHatchBookkeeping(PixelBookkeeping& pixels) {
  pixels.fillSeedCount = 1;
  pixels.setSeedTaken = 0;
  pixels.riseSeedTaken = 0;
}

void JoinCurvePoints(Graphics& graphics, const std::int16_t& sunColour,
                     const std::int16_t& planetColour, PixelBookkeeping& pixels) {
  PixelBookkeeping& p = pixels;
  JoinCurve(graphics, p.prevDayX, p.dayX, p.prevSunriseY, p.sunriseY, sunColour, p.sunriseStepLen);
  JoinCurve(graphics, p.prevDayX, p.dayX, p.prevSunsetY, p.sunsetY, sunColour, p.sunsetStepLen);
  JoinCurve(graphics, p.prevDayX, p.dayX, p.prevPlanetRiseY, p.planetRiseY, planetColour,
            p.planetRiseStepLen);
  JoinCurve(graphics, p.prevDayX, p.dayX, p.prevPlanetSetY, p.planetSetY, planetColour,
            p.planetSetStepLen);
}

void KeepTodayAsYesterday(PixelBookkeeping& pixels) {
  pixels.prevDayX = pixels.dayX;
  pixels.prevSunriseY = pixels.sunriseY;
  pixels.prevSunsetY = pixels.sunsetY;
  pixels.prevPlanetRiseY = pixels.planetRiseY;
  pixels.prevPlanetSetY = pixels.planetSetY;
}

void RecordFillSeeds(const Graphics& graphics, PixelBookkeeping& pixels) {
  PixelBookkeeping& p = pixels;
  // A smaller y is a later time in both halves; the middle line is midnight.
  const int middle = GetMaxY(graphics) / 2;
  const int planetSetY = p.planetSetY;
  const int sunsetY = p.sunsetY;
  const int planetRiseY = p.planetRiseY;
  const int sunriseY = p.sunriseY;

  // A stretch closes (and may get a new seed later) only once the planet sets before the
  // Sun, or rises after it; a gap below 6 pixels neither records nor re-arms.
  if (planetSetY > sunsetY) p.setSeedTaken = 0;
  if (planetRiseY < sunriseY) p.riseSeedTaken = 0;

  // Evening: the planet sets at least 6 pixels after the Sun, and before midnight.
  if (planetSetY + 6 <= sunsetY && planetSetY > middle && p.setSeedTaken == 0) {
    AddFillSeed(p, p.dayX, ClampToInt16(NearestEven((planetSetY + sunsetY) / 2.0L)));
    p.setSeedTaken = 1;
  }
  // Morning: the planet rises at least 6 pixels before the Sun, and after midnight.
  if (sunriseY + 6 <= planetRiseY && planetRiseY < middle && p.riseSeedTaken == 0) {
    AddFillSeed(p, p.dayX, ClampToInt16(NearestEven((planetRiseY + sunriseY) / 2.0L)));
    p.riseSeedTaken = 1;
  }
}

void FillHatchRegions(Graphics& graphics, const std::int16_t& marginX, const std::int16_t& marginY,
                      const std::int16_t& frameColour, const std::int16_t& hatchColour,
                      const std::int16_t& sunColour, PixelBookkeeping& pixels) {
  const int maxX = GetMaxX(graphics);
  const int maxY = GetMaxY(graphics);
  SetColor(graphics, frameColour);
  SetLineStyle(graphics, kSolidLine, 0, 1);
  Rectangle(graphics, marginX, marginY, ClampToInt16(maxX - marginX), ClampToInt16(maxY - marginY));

  // The seed lies 4 pixels right of the column of its stretch's first day, halfway
  // between the two curves; only the table's entries are read.
  const int seeds =
      pixels.fillSeedCount - 1 < kMaxFillSeeds ? pixels.fillSeedCount - 1 : kMaxFillSeeds;
  for (pixels.fillIndex = 1; pixels.fillIndex <= seeds; ++pixels.fillIndex) {
    const auto entry = static_cast<std::size_t>(pixels.fillIndex);
    SetColor(graphics, hatchColour);
    SetFillStyle(graphics, kWideDotFill, hatchColour);
    FloodFill(graphics, ClampToInt16(pixels.fillSeedX[entry] + 4), pixels.fillSeedY[entry],
              sunColour);
  }
}

}  // namespace planetvis
