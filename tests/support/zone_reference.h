#pragma once
// The change days of named zones as Python's zoneinfo has them (zones/reference/).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_fields.h"

namespace planetvis {

// A stretch on which the clocks show a day's date, with their offset, Unix seconds.
struct ReferencePiece {
  long long from = 0, to = 0, offsetSeconds = 0;
};

// One date on which a zone's clocks change.
struct ReferenceChangeDay {
  std::string zone;
  int year = 0, month = 1, day = 1;
  std::string utcOffset;               // the offsets the day's row names: "-02:00/-01:00"
  std::vector<ReferencePiece> pieces;  // in order; none on a day the clocks skip
};

// A zone's place, from the database's zone1970.tab.
struct ReferenceZonePlace {
  std::string zone;
  double latitudeDeg = 0, longitudeDeg = 0;
};

inline std::string ZoneReferenceDir() {
  const char* source = std::getenv("PLANETVIS_SOURCE_DIR");
  return std::string(source ? source : ".") + "/zones/reference/";
}

// The lines of a reference file after its header, each split at its commas.
inline std::vector<std::vector<std::string>> ZoneReferenceRows(const std::string& name) {
  std::ifstream in(ZoneReferenceDir() + name);
  return CsvFieldsAfterHeader(in);
}

inline std::vector<ReferenceChangeDay> ReadChangeDays() {
  std::vector<ReferenceChangeDay> days;
  for (const std::vector<std::string>& f : ZoneReferenceRows("change-days.csv")) {
    ReferenceChangeDay d;
    d.zone = f.at(0);
    std::sscanf(f.at(1).c_str(), "%d-%d-%d", &d.year, &d.month, &d.day);
    d.utcOffset = f.at(2);
    std::stringstream list(f.at(3));
    for (std::string piece; list >> piece;) {
      ReferencePiece p;
      std::sscanf(piece.c_str(), "%lld:%lld:%lld", &p.from, &p.to, &p.offsetSeconds);
      d.pieces.push_back(p);
    }
    days.push_back(d);
  }
  return days;
}

inline std::vector<ReferenceZonePlace> ReadZonePlaces() {
  std::vector<ReferenceZonePlace> places;
  for (const std::vector<std::string>& f : ZoneReferenceRows("zone-places.csv")) {
    places.push_back({f.at(0), std::stod(f.at(1)), std::stod(f.at(2))});
  }
  return places;
}

}  // namespace planetvis
