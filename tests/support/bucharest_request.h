#pragma once
// The tests' usual request: Venus and Mars over Bucharest in 1993, every field given.

#include "request/request.h"

namespace planetvis {

inline ChartRequest BucharestRequest() {
  ChartRequest request;
  request.year = 1993;
  request.planets = {Planet::kVenus, Planet::kMars};
  request.latitudeDeg = 44.413888;
  request.longitude = Longitude::FromDegrees(26.0963115);
  request.zoneHours = 2;
  return request;
}

}  // namespace planetvis
