#pragma once
// The places of an atlas: a places file read into places (coordinates, clocks and the
// name their files take), and the share of them one of several runs charts.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/expected.h"

namespace planetvis {

// One place of the atlas.
struct Place {
  std::size_t line = 0;             // in the places file, from 1
  std::string name;                 // as the file gives it: "Cluj-Napoca", "Paris, FR"
  std::string fileName;             // for {place}: the name made safe, unique among the places
  double latitudeDeg = 0;           // north positive
  double longitudeDeg = 0;          // east positive
  std::optional<double> zoneHours;  // a fixed zone, hours ahead of UT; or
  std::string timeZoneName;         // a named zone; both empty: the command line's zone
};

// What reading a places file needs beyond its text.
struct PlacesContext {
  std::string fileName;  // for the messages ("places.csv:7: ...")
  // Whether a named time zone exists ("Europe/Bucharest").
  std::function<bool(const std::string& zoneName)> zoneKnown;
  bool defaultZone = false;  // the command line gives a zone for places without one
};

struct PlacesList {
  std::vector<Place> places;        // in the file's order
  std::vector<std::string> errors;  // a line each that was skipped: "places.csv:7: why"
};

// The longest line of a places file that is read; a longer one is skipped.
inline constexpr std::size_t kMaxPlaceLineBytes = 4096;
// The longest name a place's files take for {place}, so that with the planet, the year
// and the extension the file's name stays within the 255 bytes a file system allows.
inline constexpr std::size_t kMaxPlaceFileNameBytes = 200;

// Reads a places file. Either CSV, its first line a header naming the columns name,
// latitude and longitude, and optionally timezone (a named zone or a fixed offset such
// as +5:30), in any order; a row without latitude and longitude (its name alone) is a
// city of the gazetteer, quoted when it holds commas ("Paris, FR"). Or, without such a
// header, a city name a line. Blank lines and lines starting with '#' are skipped, and a
// byte-order mark at the start. A line that cannot be read (text that is not UTF-8, such
// as a Latin-1 file's, a control character, a wrong number, an unknown zone or city, an
// empty name, a name whose file name an earlier line has or that is longer than
// kMaxPlaceFileNameBytes, a line over kMaxPlaceLineBytes) is left out with a message
// that shows its text escaped; the others are read.
PlacesList ReadPlaces(std::string_view text, const PlacesContext& context);

// Part `index` of `count` equal parts of a run's places, from 1.
struct Shard {
  int index = 1;
  int count = 1;
};

// "K/N", 1 <= K <= N <= 1000000; empty for other text.
std::optional<Shard> ParseShard(std::string_view text);

// The shard a job scheduler gives this process: Slurm's job array
// (SLURM_ARRAY_TASK_ID, SLURM_ARRAY_TASK_COUNT and, when the ids do not start at 0 or
// go in steps, SLURM_ARRAY_TASK_MIN and SLURM_ARRAY_TASK_STEP), or a Kubernetes indexed job
// (JOB_COMPLETION_INDEX, from 0, and PLANETVIS_SHARD_COUNT, its completions). `variable` reads the
// environment (null when a variable is not set). Fails when neither is there or a value is wrong.
Expected<Shard> ShardFromEnvironment(const std::function<const char*(const char*)>& variable);

// The places of `shard` among `count`: [first, last), consecutive places, the parts'
// sizes differing by at most one.
struct IndexRange {
  std::size_t first = 0;
  std::size_t last = 0;
};
IndexRange ShardRange(std::size_t count, Shard shard);

}  // namespace planetvis
