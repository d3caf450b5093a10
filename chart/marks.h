#pragma once
// The overview's planets and the marks of the year's phenomena beside the date scale
// (chart/marks.cpp): the planets' ids and lines, where an instant falls in the year, the
// marks' outlines and the texts that list them.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_page.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The planet's name in SVG ids: "mercury".
std::string PlanetId(int planetNumber);

// The overview's line of each planet, told apart in black and white by its dashes and
// width as well as by its colour.
StrokeStyle PlanetStroke(int planetNumber, double k);

// Where an instant falls in the table's year: its row and the time the zone's clocks
// show then (in a named zone by the offset in force at the instant, also after a change
// of the clocks during that day), hours after the day's 00:00; none outside the year.
struct LocalInstant {
  std::size_t dayIndex = 0;
  double zoneHours = 0;
};
std::optional<LocalInstant> LocalInstantOf(const YearTable& table, double utJD);

// The same to the nearest minute, as the listings print it: a time rounding to 24:00 is
// the next day's 00:00 (the year's last minute, 23:59, at the year's end).
struct LocalMinute {
  std::size_t dayIndex = 0;
  int minute = 0;  // 0 to 1439 after the day's 00:00
};
std::optional<LocalMinute> LocalMinuteOf(const YearTable& table, double utJD);

// A minute of the day as the clocks show it: "18:37".
std::string ClockText(int minuteOfDay);

// A magnitude with one decimal and a true minus sign: "\u22124.4", "0.6" ("0,6").
std::string MagnitudeText(double magnitude, Language language);

// The outline of a phenomenon's mark around `centre`: a disc for a conjunction with the
// Sun, a ring for an opposition (drawn open), a triangle pointing to the evening side
// (east) or the morning side (west) for a greatest elongation, a square for a stationary
// point, a diamond for a conjunction of two planets. `evening` is the direction, on the
// page, of the evening side.
std::vector<PagePoint> MarkOutline(PhenomenonKind kind, PagePoint centre, double radius,
                                   PagePoint evening);
// Whether the mark is filled with its colour (else with the page's background).
bool MarkFilled(PhenomenonKind kind);

// The marks' legend: one entry a shape, its kind for the outline and its words.
struct MarkLegendEntry {
  PhenomenonKind kind;
  std::string words;
};
std::vector<MarkLegendEntry> MarkLegend(Language language);

// One phenomenon as the legend lists it: "greatest eastern elongation 10 January 18:37,
// 47.2°" (the date and time in the table's zone, to the nearest minute).
std::string MarkListing(const YearTable& table, const Phenomenon& p, Language language,
                        const std::array<const char*, 12>& months);

}  // namespace planetvis::chart_parts
