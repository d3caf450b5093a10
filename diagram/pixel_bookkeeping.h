#pragma once
// The diagram's pixel bookkeeping, owned by the main program: the last point mapped,
// the label anchors of every curve on 1 January and 31 December, today's and
// yesterday's pixels of the Sun and planet curves, and the hatching fill seeds.

#include <array>
#include <cstdint>

#include "timescales/real.h"

namespace planetvis {

// Room for fill seeds 1 to 100; entry 0 is never used.
inline constexpr std::int16_t kMaxFillSeeds = 100;

struct PixelBookkeeping {
  // The pixel of the most recent point mapped; it persists from call to call.
  std::int16_t pointX = 0, pointY = 0;

  // Label anchors: each curve's pixel on 1 January and on 31 December, (0, 0) when the
  // curve's event did not happen on that date.
  std::int16_t anchorRsJanX = 0, anchorRsJanY = 0, anchorRsDecX = 0, anchorRsDecY = 0;
  std::int16_t anchorIcJanX = 0, anchorIcJanY = 0, anchorIcDecX = 0, anchorIcDecY = 0;
  std::int16_t anchorRpJanX = 0, anchorRpJanY = 0, anchorRpDecX = 0, anchorRpDecY = 0;
  std::int16_t anchorAsJanX = 0, anchorAsJanY = 0, anchorAsDecX = 0, anchorAsDecY = 0;
  std::int16_t anchorScJanX = 0, anchorScJanY = 0, anchorScDecX = 0, anchorScDecY = 0;
  std::int16_t anchorApJanX = 0, anchorApJanY = 0, anchorApDecX = 0, anchorApDecY = 0;

  // Today's y of the Sun and planet curves (kept from the day before when the event did
  // not happen; 0 until it first happens) and today's column.
  std::int16_t sunriseY = 0, sunsetY = 0, planetRiseY = 0, planetSetY = 0, dayX = 0;
  // Yesterday's values of the same.
  std::int16_t prevDayX = 0, prevSunriseY = 0, prevSunsetY = 0, prevPlanetRiseY = 0,
               prevPlanetSetY = 0;
  // Pixel distance between yesterday's and today's point of each curve.
  Real sunriseStepLen = 0, sunsetStepLen = 0, planetRiseStepLen = 0, planetSetStepLen = 0;

  // Fill seeds 1 to fillSeedCount - 1, one at the start of every visibility stretch.
  std::array<std::int16_t, kMaxFillSeeds + 1> fillSeedX{}, fillSeedY{};
  std::int16_t fillSeedCount = 0;
  std::int16_t setSeedTaken = 0, riseSeedTaken = 0;
  std::int16_t fillIndex = 0;
};

}  // namespace planetvis
