#include "places/places.h"

#include <charconv>
#include <map>

#include "gazetteer/gazetteer.h"
#include "io/console.h"
#include "io/text.h"
#include "request/file_names.h"
#include "request/values.h"

namespace planetvis {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The fields of a CSV line: split at commas outside double quotes, a doubled quote one
// quote, blanks around a field dropped. Empty when a quote is left open.
std::optional<std::vector<std::string>> CsvFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  bool wasQuoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"' && Trimmed(fields.back()).empty()) {
      fields.back().clear();
      quoted = wasQuoted = true;
    } else if (c == ',') {
      if (!wasQuoted) fields.back() = std::string(Trimmed(fields.back()));
      fields.emplace_back();
      wasQuoted = false;
    } else if (!wasQuoted || (c != ' ' && c != '\t' && c != '\r')) {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  if (!wasQuoted) fields.back() = std::string(Trimmed(fields.back()));
  return fields;
}

// Where the columns of a CSV places file are; npos for a column it does not have.
struct Columns {
  std::size_t name = std::string::npos;
  std::size_t latitude = std::string::npos;
  std::size_t longitude = std::string::npos;
  std::size_t timezone = std::string::npos;
  std::size_t count = 0;
};

// The header's columns, or empty when the line is not a header (a city name).
std::optional<Columns> HeaderColumns(std::string_view line) {
  const auto fields = CsvFields(line);
  if (!fields) return std::nullopt;
  Columns columns;
  columns.count = fields->size();
  for (std::size_t i = 0; i < fields->size(); ++i) {
    const std::string key = FoldName((*fields)[i]);
    if (key == "name") columns.name = i;
    if (key == "latitude") columns.latitude = i;
    if (key == "longitude") columns.longitude = i;
    if (key == "timezone") columns.timezone = i;
  }
  if (columns.name == std::string::npos || columns.latitude == std::string::npos ||
      columns.longitude == std::string::npos) {
    return std::nullopt;
  }
  return columns;
}

// The place a line reads as, or why it does not.
using LineResult = Expected<Place>;

Failure Refused(std::string error) {
  return {std::move(error)};
}

LineResult CityPlace(const std::string& name) {
  const Expected<City> city = FindCity(name);
  if (!city) return Refused(city.error());
  Place place;
  place.name = name;
  place.latitudeDeg = city->latitudeDeg;
  place.longitudeDeg = city->longitudeDeg;
  place.timeZoneName = city->timeZone;
  return place;
}

// Sets the place's zone from a timezone field.
Expected<void> SetZone(Place& place, const std::string& field, const PlacesContext& context) {
  if (field.empty()) {
    if (place.timeZoneName.empty() && !context.defaultZone) {
      return Failure{"no time zone: give it in a timezone column, or --zone or --timezone"};
    }
    return {};
  }
  place.timeZoneName.clear();
  if (const auto hours = ParseZoneHours(field); hours) {
    place.zoneHours = *hours;
  } else if (context.zoneKnown && context.zoneKnown(field)) {
    place.timeZoneName = field;
  } else {
    return Failure{"unknown time zone " + ShownValue(field) + ": " + std::string(kZoneExpected) +
                   ", or a named zone such as Europe/Bucharest"};
  }
  return {};
}

LineResult CsvPlace(std::string_view line, const Columns& columns, const PlacesContext& context) {
  const auto fields = CsvFields(line);
  if (!fields) return Refused("a quote is not closed");
  if (fields->size() > columns.count) {
    return Refused(std::to_string(fields->size()) + " fields, the header has " +
                   std::to_string(columns.count));
  }
  auto field = [&](std::size_t column) {
    return column < fields->size() ? (*fields)[column] : std::string();
  };
  const std::string name = field(columns.name);
  if (FoldName(name).empty()) return Refused("the place has no name");
  const std::string latitude = field(columns.latitude);
  const std::string longitude = field(columns.longitude);
  LineResult result = Place{};
  if (latitude.empty() && longitude.empty()) {
    result = CityPlace(name);
    if (!result) return result;
  } else {
    const auto lat = ParseLatitude(latitude);
    if (!lat) return Refused(ShownValue(latitude) + " is not " + std::string(kLatitudeExpected));
    const auto lon = ParseLongitudeDegrees(longitude);
    if (!lon) return Refused(ShownValue(longitude) + " is not " + std::string(kLongitudeExpected));
    result->name = name;
    result->latitudeDeg = *lat;
    result->longitudeDeg = *lon;
  }
  const std::string zoneField =
      columns.timezone == std::string::npos ? std::string() : field(columns.timezone);
  if (Expected<void> zone = SetZone(*result, zoneField, context); !zone) {
    return Refused(zone.error());
  }
  return result;
}

}  // namespace

PlacesList ReadPlaces(std::string_view text, const PlacesContext& context) {
  PlacesList list;
  std::optional<Columns> columns;
  bool first = true;
  std::map<std::string, std::size_t> fileNameLines;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    auto refuse = [&](const std::string& why) {
      list.errors.push_back(context.fileName + ":" + std::to_string(lineNumber) + ": " + why);
    };
    if (raw.size() > kMaxPlaceLineBytes) {
      refuse("longer than " + std::to_string(kMaxPlaceLineBytes) + " bytes");
      continue;
    }
    // Excel's "CSV UTF-8" and Python's utf-8-sig begin the file with a byte-order mark.
    const std::string_view unmarked = lineNumber == 1 && raw.starts_with(kByteOrderMark)
                                          ? raw.substr(kByteOrderMark.size())
                                          : raw;
    const std::string_view line = Trimmed(unmarked);
    if (line.empty() || line.front() == '#') continue;
    if (const std::string fault = NameFault(line); !fault.empty()) {
      refuse(fault + (fault == "not UTF-8 text" ? " (save the file as UTF-8)" : ""));
      continue;
    }
    if (first) {
      first = false;
      columns = HeaderColumns(line);
      if (columns) continue;
    }
    LineResult result = columns ? CsvPlace(line, *columns, context) : CityPlace(std::string(line));
    if (!result) {
      refuse(result.error());
      continue;
    }
    Place& place = *result;
    place.line = lineNumber;
    place.fileName = SafeFileName(place.name);
    if (place.fileName.empty()) {
      refuse("the name " + ShownValue(place.name) + " leaves nothing for a file name");
      continue;
    }
    if (place.fileName.size() > kMaxPlaceFileNameBytes) {
      refuse("the name " + ShownValue(place.name) + " makes a file name of " +
             std::to_string(place.fileName.size()) + " bytes, more than " +
             std::to_string(kMaxPlaceFileNameBytes));
      continue;
    }
    const auto [earlier, isNew] = fileNameLines.emplace(place.fileName, lineNumber);
    if (!isNew) {
      refuse(ShownValue(place.name) + " has the file name of line " +
             std::to_string(earlier->second) + " (" + place.fileName + ")");
      continue;
    }
    list.places.push_back(std::move(place));
  }
  return list;
}

std::optional<Shard> ParseShard(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto index = ParseWhole(text.substr(0, slash), 1, 1'000'000);
  const auto count = ParseWhole(text.substr(slash + 1), 1, 1'000'000);
  if (!index || !count || *index > *count) return std::nullopt;
  return Shard{static_cast<int>(*index), static_cast<int>(*count)};
}

Expected<Shard> ShardFromEnvironment(const std::function<const char*(const char*)>& variable) {
  auto number = [&](const char* name) -> std::optional<long> {
    const char* value = variable(name);
    if (value == nullptr) return std::nullopt;
    return ParseWhole(value, 0, 1'000'000);
  };
  if (variable("SLURM_ARRAY_TASK_ID") != nullptr) {
    // The tasks are MIN, MIN + STEP, ... (--array=0-9:2 is 0, 2, 4, 6, 8): COUNT shards.
    const auto id = number("SLURM_ARRAY_TASK_ID");
    const auto count = number("SLURM_ARRAY_TASK_COUNT");
    const auto min = variable("SLURM_ARRAY_TASK_MIN") ? number("SLURM_ARRAY_TASK_MIN") : 0L;
    const auto step = variable("SLURM_ARRAY_TASK_STEP") ? number("SLURM_ARRAY_TASK_STEP") : 1L;
    if (!id || !count || !min || !step || *step < 1 || *id < *min || (*id - *min) % *step != 0 ||
        (*id - *min) / *step >= *count) {
      return Failure{
          "--shard auto: SLURM_ARRAY_TASK_ID, _COUNT, _MIN and _STEP do not name a task of the "
          "array (give the array as --array=0-N, 1-N or 0-N:STEP)"};
    }
    return Shard{static_cast<int>((*id - *min) / *step + 1), static_cast<int>(*count)};
  }
  if (variable("JOB_COMPLETION_INDEX") != nullptr) {
    const auto index = number("JOB_COMPLETION_INDEX");
    const auto count = number("PLANETVIS_SHARD_COUNT");
    if (!index || !count || *index >= *count) {
      return Failure{
          "--shard auto: JOB_COMPLETION_INDEX must be below PLANETVIS_SHARD_COUNT (the job's "
          "completions)"};
    }
    return Shard{static_cast<int>(*index + 1), static_cast<int>(*count)};
  }
  return Failure{
      "--shard auto: no job array here (neither SLURM_ARRAY_TASK_ID nor JOB_COMPLETION_INDEX "
      "is set)"};
}

IndexRange ShardRange(std::size_t count, Shard shard) {
  const auto parts = static_cast<std::size_t>(shard.count);
  const auto index = static_cast<std::size_t>(shard.index);
  return {count * (index - 1) / parts, count * index / parts};
}

}  // namespace planetvis
