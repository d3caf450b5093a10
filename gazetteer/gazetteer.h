#pragma once
// The world's cities of at least 5,000 people, with their coordinates and time zones, built
// into the program (GeoNames data, see README.md): a city looked up by any of its names
// (GeoNames', the local one, those in the chart's languages), in any case and with or
// without its accents, narrowed by region and country when the name is common; the cities
// whose names begin with a prefix.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/expected.h"
#include "table/language.h"

namespace planetvis {

// The languages of a city's other names: the local one (a language of its country) and
// the chart's languages, those of the yearbook's included.
enum class NameLanguage : std::uint8_t {
  kLocal,
  kRomanian,
  kEnglish,
  kHungarian,
  kGerman,
  kFrench,
  kSpanish,
  kItalian,
};

// A name of a city besides GeoNames' own, and the languages that write it so.
struct CityName {
  std::string text;            // "București", "Bukarest"
  std::uint8_t languages = 0;  // a bit (1 << NameLanguage) for each
};

struct City {
  std::string name;                  // as GeoNames spells it: "Bucharest", "Cluj-Napoca", "Zürich"
  std::string foundAs;               // the name the look-up found: "București" for "bucuresti"
  std::vector<CityName> otherNames;  // local and in the chart's languages, if not `name`
  std::string region;                // its first-level region's name: "Cluj"; empty when unknown
  std::string regionCode;            // GeoNames' code of that region in its country: "13", "MO"
  std::string country;               // ISO 3166 two-letter code: "RO"
  double latitudeDeg = 0;            // north positive
  double longitudeDeg = 0;           // east positive
  std::uint32_t population = 0;
  std::string timeZone;  // tz database name: "Europe/Bucharest"
};

// Whether `name` is written so in `language`.
bool WrittenIn(const CityName& name, NameLanguage language);

// The city's name in `language` ("București" in Romanian), else GeoNames' name.
std::string CityNameIn(const City& city, NameLanguage language);

// The names of a chart's language.
NameLanguage NameLanguageOf(Language language);

// The name that finds this city alone, if any can: the name it was found by, its
// region's name (its code where the region's name is unknown) and its country:
// "București, București, RO", "Springfield, Missouri, US".
std::string CityLabel(const City& city);

// The cities a query names (see FindCity): those whose own name it is (GeoNames' or the
// local one) first, then those it names in another language, each the largest first;
// none for a query that names no city or is not of that form.
std::vector<City> CitiesNamed(std::string_view query);

// The city a query names: "Paris", "paris, FR", "Springfield, Missouri, US",
// "Springfield, MO, US" (name, then region by name or code, then country, separated by
// commas); the name any of the city's names. A city's own name goes before another
// city's name in a language ("Constanta" is Romania's Constanța, not Konstanz, Constanța
// in Romanian). Among several cities of the name, the largest is taken when it has ten
// times the people of the next, else the largest of those whose GeoNames name it is
// when that has ten times the people of the next of them ("Bergen" is Norway's, not
// Mons, Bergen in Dutch); otherwise the query is refused, the failure naming the
// candidates, the largest first.
Expected<City> FindCity(std::string_view query);

// The cities one of whose folded names begins with the folded prefix, each found as
// the first of its names that does in this order: one written as typed (for a prefix
// typed with accents or in another script), GeoNames', the local one, one in the
// language `preferred`, the others, GeoNames' if it holds commas; in the order of those
// names folded, the largest first among equal names; at most `limit` of them.
std::vector<City> CitiesByPrefix(std::string_view prefix, std::size_t limit,
                                 NameLanguage preferred = NameLanguage::kLocal);

// A name as the look-up compares it: lower case, accents off ("Zürich" -> "zurich"), a
// few letters spelt out ("ß" -> "ss"), '-' as a space, apostrophes dropped, runs of
// spaces one space and none at either end. Letters of other scripts are lower-cased
// where the table knows them and kept otherwise.
std::string FoldName(std::string_view text);

}  // namespace planetvis
