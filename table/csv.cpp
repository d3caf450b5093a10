#include "table/csv.h"

#include <cstdio>

namespace planetvis {
namespace {

// "YYYY-MM-DD", the year with at least four digits and a minus sign before year 0.
std::string IsoDate(int year, int month, int day) {
  char text[32];
  if (year < 0) {
    std::snprintf(text, sizeof text, "-%04d-%02d-%02d", -year, month, day);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  }
  return text;
}

std::string HoursField(const DayEvent& event) {
  if (!event.Happens()) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", *event.zoneHours);
  return text;
}

}  // namespace

std::string YearTableCsv(const YearTable& table) {
  std::string csv = "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set\n";
  for (const DayRow& row : table.days) {
    csv += IsoDate(table.request.year, row.month, row.day);
    for (const Curve curve : kAllCurves) {
      csv += ',';
      csv += HoursField(row[curve]);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace planetvis
