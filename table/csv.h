#pragma once
// The year's table as CSV text.

#include <cstdint>
#include <string>

#include "table/year_table.h"

namespace planetvis {

// How the event times are written.
enum class TableFormat : std::int8_t {
  kHours,  // decimal zone hours with six decimals ("7.864967"), what stored files rely on
  kClock,  // zone time HH:MM, rounded to the nearest minute ("07:52"); "24:00" at the day's end
  kIso,    // ISO 8601 date-time to the second with the zone offset ("1993-01-01T07:51:54+02:00")
};

// A header line, then one row a day: the ISO date and the six zone times in `format`, an
// empty field where the event does not happen. A table of a named time zone has a
// column after the times, utc_offset, the day's offset from UT ("+03:00"). The observer's
// events the request asks for come between the six and utc_offset: planet_above,
// planet_below (a minimum altitude), planet_transit, transit_altitude_deg (degrees, four
// decimals), moonrise, moonset, moon_illuminated (0 to 1, four decimals). The last two
// columns, elongation_deg and magnitude, are the planet's angle from the Sun (east
// positive) and its visual magnitude at the day's 0 h zone time, to two decimals, empty
// without a planet. Lines end in a line feed; no field needs quoting.
std::string YearTableCsv(const YearTable& table, TableFormat format = TableFormat::kHours);

// `value` with `decimals` decimals as printf's %.*f writes it, but a value that rounds
// to zero without a minus sign: "0.00", never "-0.00".
std::string FixedDecimals(double value, int decimals);

}  // namespace planetvis
