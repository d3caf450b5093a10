#pragma once
// The planets' phenomena of a year by the precise ephemeris: conjunctions with the Sun,
// oppositions, greatest elongations, stationary points, and the planets' conjunctions with
// each other, each an instant found to a second. Conjunctions are in geocentric apparent
// ecliptic longitude of date, as the almanacs define them. The Phenomenon it gives is the
// table's (table/year_table.h), so that drawing can show it without this folder.

#include <span>
#include <vector>

#include "table/year_table.h"

namespace planetvis {

// The phenomena of `planets` (each counted once; the Sun and the Moon have none) from
// UT Julian date firstUT up to lastUT (at most a few years apart, within 1000 to 3000), in
// the order of time; with two or more planets also their conjunctions with each other.
// The planets' places are computed on up to `threads` threads, the same phenomena on any
// number.
std::vector<Phenomenon> FindPhenomena(double firstUT, double lastUT,
                                      std::span<const Planet> planets, int threads = 1);

// The same over the year of `request`, from 0 h zone time on 1 January to 0 h on the
// next 1 January (the program's calendar); throws std::invalid_argument outside the
// precise method's years.
std::vector<Phenomenon> YearPhenomena(const YearRequest& request, std::span<const Planet> planets,
                                      int threads = 1);

// The Moon's phases of a table computed with the Moon (request.observing.moon) as
// phenomena of the Moon, in the order of time: the elongation is the Moon's from
// the Sun (0, 90, 180 or -90 degrees), the magnitude 0.
std::vector<Phenomenon> MoonPhasePhenomena(const YearTable& table);

// The phenomena a chart of `table` marks: its planet's in its year when the table was
// computed by the precise method; none for the classic method (whose charts stay as they
// were), for a table without a planet or outside the ephemeris's years.
std::vector<Phenomenon> TablePhenomena(const YearTable& table);

// The same for the table of `request` by `method`, before the table is computed (on up
// to `threads` threads), so that both can be had at once.
std::vector<Phenomenon> ChartPhenomena(const YearRequest& request, Method method, int threads = 1);

}  // namespace planetvis
