#pragma once
// The year's table as CSV text.

#include <string>

#include "table/year_table.h"

namespace planetvis {

// A header line, then one row a day: the ISO date and the six zone times in decimal
// hours with six decimals, an empty field where the event does not happen. Lines end in
// a line feed.
std::string YearTableCsv(const YearTable& table);

}  // namespace planetvis
