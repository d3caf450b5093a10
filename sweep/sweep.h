#pragma once
// The year by the program's own low-precision method: for every day, the Sun, twilight
// and planet times by fixed-point refinement, and the seasonal correction.

#include <functional>
#include <vector>

#include "table/year_table.h"

namespace planetvis {

// Called after the last day of each month with the number of the month that follows
// (2 after January, ..., 13 after December).
using MonthDone = std::function<void(int nextMonth)>;

// The Sun's and twilight's times of the days swept, and the Sun's place at the instants
// every planet's pass and sky ask for: they do not depend on the planet, so the sweeps
// of the planets of one place work them out once. One slot a day (two on a day the
// clocks go back, which is swept twice), holding the place and date it was worked out
// for; another place's sweep takes the slot over.
struct SolarMemo {
  SolarMemo();
  ~SolarMemo();
  SolarMemo(const SolarMemo&) = delete;
  SolarMemo& operator=(const SolarMemo&) = delete;
  struct Slot;
  std::vector<Slot> slots;
};

// The year's table of `request` by the program's own method. Pure: no screen, no console;
// with `solar`, the Sun's and twilight's times are taken from it and added to it.
YearTable SweepYear(const YearRequest& request, const MonthDone& monthDone = {},
                    SolarMemo* solar = nullptr);

}  // namespace planetvis
