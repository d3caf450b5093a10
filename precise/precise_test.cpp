#include "precise/precise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace planetvis {
namespace {

// ---- Reference times from PyEphem (precise/reference, see its README) ----

struct Place {
  double latitudeDeg, longitudeDeg, zoneHours;
};

// One reference row: a body's first rising and setting of one zone day, each either a
// zone time or the state "above"/"below".
struct ReferenceDay {
  std::string place, body;
  int year, month, day;
  std::string rise, set;
};

std::string ReferenceDir() {
  const char* source = std::getenv("PLANETVIS_SOURCE_DIR");
  return std::string(source ? source : ".") + "/precise/reference/";
}

std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, ',')) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

const std::vector<std::string> kPlanetNames = {"mercury", "venus",  "mars",   "jupiter",
                                               "saturn",  "uranus", "neptune"};

int PlanetNumberOf(const std::string& name) {
  for (std::size_t i = 0; i < kPlanetNames.size(); ++i) {
    if (kPlanetNames[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Differences of one event kind against the reference, minutes.
struct Differences {
  int count = 0;
  double max = 0;
  double sumSquares = 0;
  int disagreements = 0;  // event on one side only, or another all-day state

  void Add(double minutes) {
    ++count;
    max = std::max(max, std::abs(minutes));
    sumSquares += minutes * minutes;
  }
  double Rms() const { return count ? std::sqrt(sumSquares / count) : 0; }
};

// Compares one computed event with its reference field; a time that falls within the
// tolerance of midnight may sit on the neighbouring day on the other side.
void Compare(const DayEvent& event, const std::string& reference, double toleranceMinutes,
             Differences& d, const std::string& where) {
  const bool referenceHappens = reference != "above" && reference != "below";
  auto nearMidnight = [&](double hours) {
    return hours * 60 < toleranceMinutes || (24 - hours) * 60 < toleranceMinutes;
  };
  if (event.Happens() && referenceHappens) {
    const double minutes = (*event.zoneHours - std::stod(reference)) * 60;
    d.Add(minutes);
    EXPECT_LE(std::abs(minutes), toleranceMinutes) << where;
  } else if (event.Happens() != referenceHappens) {
    const double hours = event.Happens() ? *event.zoneHours : std::stod(reference);
    if (!nearMidnight(hours)) {
      ++d.disagreements;
      ADD_FAILURE() << where << ": computed "
                    << (event.Happens() ? std::to_string(*event.zoneHours) : "no event")
                    << ", reference " << reference;
    }
  } else {
    const std::string state = event.allDay == AllDay::kAbove ? "above" : "below";
    if (state != reference) {
      ++d.disagreements;
      ADD_FAILURE() << where << ": computed " << state << ", reference " << reference;
    }
  }
}

// A rising and a setting less than this apart (hours) graze the altitude; their times
// are compared to kGrazingMinutes.
constexpr double kGrazingHours = 0.5;
constexpr double kGrazingMinutes = 2.0;

TEST(PreciseYear, AgreesWithPyEphem) {
  std::map<std::string, Place> places;
  for (const auto& f : ReadCsv(ReferenceDir() + "places.csv")) {
    places[f[0]] = {std::stod(f[1]), std::stod(f[2]), std::stod(f[3])};
  }
  // Reference rows by place and year, then by body.
  std::map<std::pair<std::string, int>, std::map<std::string, std::vector<ReferenceDay>>> byYear;
  for (const auto& f : ReadCsv(ReferenceDir() + "events.csv")) {
    ReferenceDay r{f[0], f[2], std::stoi(f[1]), std::stoi(f[3]), std::stoi(f[4]), f[5], f[6]};
    byYear[{r.place, r.year}][r.body].push_back(r);
  }
  ASSERT_GE(byYear.size(), 20u);

  const std::array<const char*, 6> kNames = {"sunrise",      "sunset",      "twilight begin",
                                             "twilight end", "planet rise", "planet set"};
  std::array<Differences, 6> all;
  Differences grazes;
  int years = 0;
  for (const auto& [key, bodies] : byYear) {
    const auto& [placeName, year] = key;
    const Place& place = places.at(placeName);
    bool sunDone = false;
    for (const auto& [body, days] : bodies) {
      const int planetNumber = PlanetNumberOf(body);
      if (planetNumber == 0) continue;
      YearRequest request;
      request.year = static_cast<std::int16_t>(year);
      request.planetNumber = static_cast<std::int16_t>(planetNumber);
      request.latitudeDeg = place.latitudeDeg;
      request.longitudeHours = place.longitudeDeg / 15;
      request.zoneHours = place.zoneHours;
      const YearTable table = ComputePreciseYear(request);
      ++years;
      ASSERT_EQ(table.days.size(), days.size()) << placeName << " " << year;
      auto compareBody = [&](const std::vector<ReferenceDay>& reference, Curve rise, Curve set,
                             double tolerance) {
        for (std::size_t i = 0; i < reference.size(); ++i) {
          const DayRow& row = table.days[i];
          const ReferenceDay& r = reference[i];
          ASSERT_EQ(row.month, r.month);
          ASSERT_EQ(row.day, r.day);
          const std::string where = placeName + " " + std::to_string(year) + "-" +
                                    std::to_string(r.month) + "-" + std::to_string(r.day) + " " +
                                    r.body;
          // A rising and a setting close together graze the altitude: there an error of an
          // arcsecond in the place moves both by a good part of a minute.
          const bool grazing = r.rise != "above" && r.rise != "below" && r.set != "above" &&
                               r.set != "below" &&
                               std::abs(std::stod(r.rise) - std::stod(r.set)) < kGrazingHours;
          if (grazing) {
            Compare(row[rise], r.rise, kGrazingMinutes, grazes, where + " rise");
            Compare(row[set], r.set, kGrazingMinutes, grazes, where + " set");
            continue;
          }
          Compare(row[rise], r.rise, tolerance, all[static_cast<std::size_t>(rise)],
                  where + " rise");
          Compare(row[set], r.set, tolerance, all[static_cast<std::size_t>(set)], where + " set");
        }
      };
      compareBody(days, Curve::kPlanetRise, Curve::kPlanetSet, 0.5);
      if (!sunDone) {
        compareBody(bodies.at("sun"), Curve::kSunrise, Curve::kSunset, 0.2);
        compareBody(bodies.at("twilight"), Curve::kTwilightBegin, Curve::kTwilightEnd, 0.2);
        sunDone = true;
      }
    }
  }
  std::printf("%d place-years against PyEphem, differences in minutes:\n", years);
  for (std::size_t k = 0; k < all.size(); ++k) {
    std::printf("  %-15s %6d events  max %.4f  rms %.4f  disagreements %d\n", kNames[k],
                all[k].count, all[k].max, all[k].Rms(), all[k].disagreements);
  }
  std::printf("  %-15s %6d events  max %.4f  rms %.4f  disagreements %d\n", "grazing pairs",
              grazes.count, grazes.max, grazes.Rms(), grazes.disagreements);
}

}  // namespace
}  // namespace planetvis
