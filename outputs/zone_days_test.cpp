// The year's rows of named zones on the days their clocks change, by both methods,
// against Python's zoneinfo (zones/reference/): every event of such a row is at an
// instant the clocks show the row's date, its ISO timestamp names the offset zoneinfo
// has then and the row's date, and the row names the day's offsets as zoneinfo does.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "precise/precise.h"
#include "sweep/sweep.h"
#include "table/csv.h"
#include "table/planets.h"
#include "tests/support/csv_fields.h"
#include "tests/support/iso_instant.h"
#include "tests/support/zone_reference.h"
#include "timescales/calendar.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::istringstream in(csv);
  return CsvFieldsAfterHeader(in);
}

std::size_t IndexOfDate(int year, int month, int day) {
  const std::vector<CalendarDay> days = DaysOfYear(static_cast<std::int16_t>(year));
  std::size_t i = 0;
  while (i < days.size() && !(days[i].month == month && days[i].day == day)) ++i;
  return i;
}

std::string DateText(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// How many events were compared, and how many of them within three hours of the edge of
// a stretch of the day (its start, its end or a change), where a day's bounds can fail.
struct Counts {
  int events = 0;
  int nearEdges = 0;
};

// The events of one change day's row (its CSV fields in the ISO form) against the day as
// zoneinfo has it.
void ExpectRowOfDay(const std::vector<std::string>& fields, const ReferenceChangeDay& day,
                    Counts& counts) {
  const std::string date = DateText(day.year, day.month, day.day);
  ASSERT_GE(fields.size(), 8u);
  EXPECT_EQ(fields[0], date);
  EXPECT_EQ(fields[7], day.utcOffset);
  for (std::size_t k = 1; k <= 6; ++k) {
    if (fields[k].empty()) continue;
    const std::optional<IsoDateTime> iso = ParseIsoDateTime(fields[k]);
    ASSERT_TRUE(iso) << fields[k];
    const long long t = iso->UnixSeconds();
    // The piece of the day the instant is in; within a second of an edge (the times are
    // rounded to the second) either side.
    bool inside = false, offsetAgrees = false;
    for (const ReferencePiece& p : day.pieces) {
      if (t < p.from - 1 || t > p.to) continue;
      inside = true;
      offsetAgrees = offsetAgrees || iso->offsetSeconds == p.offsetSeconds;
      if (t - p.from < 3 * 3600 || p.to - t < 3 * 3600) ++counts.nearEdges;
    }
    EXPECT_TRUE(inside) << date << " " << fields[k] << ": not an instant of the day";
    EXPECT_TRUE(offsetAgrees) << date << " " << fields[k] << ": not zoneinfo's offset";
    // The date the timestamp names is the row's; 24:00 is written as the next 00:00.
    const bool midnight = iso->hour == 0 && iso->minute == 0 && iso->second == 0;
    EXPECT_TRUE(DateText(iso->year, iso->month, iso->day) == date || midnight) << fields[k];
    ++counts.events;
  }
}

class ChangeDayRows : public testing::TestWithParam<std::string> {};

TEST_P(ChangeDayRows, EqualZoneinfo) {
  const std::string zone = GetParam();
  std::map<int, std::vector<ReferenceChangeDay>> years;
  for (const ReferenceChangeDay& d : ReadChangeDays()) {
    if (d.zone == zone) years[d.year].push_back(d);
  }
  ReferenceZonePlace place;
  for (const ReferenceZonePlace& p : ReadZonePlaces()) {
    if (p.zone == zone) place = p;
  }
  ASSERT_EQ(place.zone, zone);
  ASSERT_FALSE(years.empty());
  bool daysWithTime = false;  // not only days the clocks skip
  Counts counts;
  for (const auto& [year, days] : years) {
    YearRequest request;
    request.year = static_cast<std::int16_t>(year);
    request.planet = PlanetOfNumber(year % 7 + 1);
    request.latitudeDeg = place.latitudeDeg;
    request.longitude = Longitude::FromDegrees(place.longitudeDeg);
    request.timeZoneName = zone;
    request.wallDays = WallDaysOfYear(zone, year).value();
    for (const bool precise : {true, false}) {
      SCOPED_TRACE(zone + " " + std::to_string(year) + (precise ? " precise" : " classic"));
      const YearTable table = precise ? ComputePreciseYear(request) : SweepYear(request);
      const std::vector<std::vector<std::string>> rows =
          CsvRows(YearTableCsv(table, TableFormat::kIso));
      for (const ReferenceChangeDay& day : days) {
        daysWithTime = daysWithTime || !day.pieces.empty();
        ExpectRowOfDay(rows.at(IndexOfDate(day.year, day.month, day.day)), day, counts);
      }
    }
  }
  std::printf("%s: %zu years, %d events on change days, %d within 3 hours of an edge\n",
              zone.c_str(), years.size(), counts.events, counts.nearEdges);
  if (daysWithTime) {
    EXPECT_GT(counts.events, 0);
  }
}

// The zones whose rules are unusual, as the reference lists them.
std::vector<std::string> ReferenceZones() {
  std::vector<std::string> zones;
  for (const ReferenceZonePlace& p : ReadZonePlaces()) zones.push_back(p.zone);
  return zones;
}

INSTANTIATE_TEST_SUITE_P(UnusualZones, ChangeDayRows, testing::ValuesIn(ReferenceZones()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace planetvis
