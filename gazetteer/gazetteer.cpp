#include "gazetteer/gazetteer.h"

#include <algorithm>
#include <cstring>

namespace planetvis {
namespace {

// The table's strings are in kText, each ended by a newline, found by their offsets.

// A first-level region: its code and its name (empty when unknown) at `textOffset`.
struct RegionRecord {
  std::uint32_t textOffset;
  char country[3];
};

// One city of the table: GeoNames' name at `nameOffset`; coordinates in units of 1e-5
// degree; its zone an index into kZones, its region into kRegions.
struct CityRecord {
  std::uint32_t nameOffset;
  std::int32_t latitudeE5;
  std::int32_t longitudeE5;
  std::uint32_t population;
  std::uint16_t zone;
  std::uint16_t region;
};

// Another name of a city (an index into kCities), with the bits of its languages
// (1 << NameLanguage); kAliases is in the order of the cities, kAliasOrder in the
// look-up's order of the names.
struct AliasRecord {
  std::uint32_t nameOffset;
  std::uint32_t city : 24;
  std::uint32_t languages : 8;
};

// A code point and what it folds to (see FoldName), sorted by code point.
struct LetterFold {
  char32_t codePoint;
  const char* folded;
};

#include "gazetteer/cities_table.inc"

// The largest of several cities of one name is taken when it has this many times the
// people of the next.
constexpr std::uint32_t kDominanceFactor = 10;
constexpr std::size_t kCandidatesShown = 8;
constexpr int kNotAsTyped = 5;

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// The code point that starts at text[i] and its length in bytes; a byte that does not
// start a well-formed sequence stands for itself (length 1, code point 0 flags it).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 0;
  if (length == 0 || i + length > text.size()) return {0, 1};
  if (length == 1) return {byte, 1};
  char32_t cp = byte & (0x7f >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xc0) != 0x80) return {0, 1};
    cp = (cp << 6) | (next & 0x3f);
  }
  return {cp, length};
}

void AppendFolded(std::string& out, char32_t cp) {
  if (cp == '-') {
    out += ' ';
  } else if (cp == '\'' || cp == '`' || cp == '"') {
  } else if (cp < 0x80) {
    out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
  } else {
    const auto* end = kFolds + kFoldCount;
    const auto* it = std::lower_bound(
        kFolds, end, cp, [](const LetterFold& fold, char32_t c) { return fold.codePoint < c; });
    if (it != end && it->codePoint == cp) {
      out += it->folded;
    } else {
      AppendUtf8(out, cp);
    }
  }
}

// Orders aliases by their city's index, for the aliases of one city.
struct AliasesOfCity {
  bool operator()(const AliasRecord& alias, std::uint32_t city) const { return alias.city < city; }
  bool operator()(std::uint32_t city, const AliasRecord& alias) const { return city < alias.city; }
};

// The string of kText at `offset`, without its newline.
std::string_view TextAt(std::uint32_t offset) {
  const char* start = kText + offset;
  return {start, static_cast<std::size_t>(std::strchr(start, '\n') - start)};
}

std::string_view AliasName(std::uint16_t alias) {
  return TextAt(kAliases[alias].nameOffset);
}

City CityOf(std::uint32_t index, std::uint32_t foundOffset) {
  const CityRecord& record = kCities[index];
  const RegionRecord& region = kRegions[record.region];
  City city;
  city.name = TextAt(record.nameOffset);
  city.foundAs = TextAt(foundOffset);
  const auto [first, last] =
      std::equal_range(kAliases, kAliases + kAliasCount, index, AliasesOfCity{});
  for (const auto* alias = first; alias != last; ++alias) {
    city.otherNames.push_back(
        {std::string(TextAt(alias->nameOffset)), static_cast<std::uint8_t>(alias->languages)});
  }
  city.regionCode = TextAt(region.textOffset);
  city.region = TextAt(region.textOffset + static_cast<std::uint32_t>(city.regionCode.size()) + 1);
  city.country = region.country;
  city.latitudeDeg = record.latitudeE5 / 1e5;
  city.longitudeDeg = record.longitudeE5 / 1e5;
  city.population = record.population;
  city.timeZone = kZones[record.zone];
  return city;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whose name a name of a city is: GeoNames' own, the local one, or another language's.
enum class NameKind : std::int8_t { kGeoNames, kLocal, kOther };

// A name of the table that a query matches: the city's index, where the name is in
// kText, its kind and its rank among the city's names (GeoNames' 0, the local one 1, one
// in the language preferred 2, others 3, GeoNames' with commas 4; kNotAsTyped more for a
// name not written as the query).
struct Match {
  std::uint32_t city;
  std::uint32_t nameOffset;
  NameKind kind;
  int rank;
  std::string folded;
};

// Whether a folded name matches the folded key: as a whole, or beginning with it.
bool Matches(const std::string& folded, const std::string& key, bool whole) {
  return whole ? folded == key : folded.compare(0, key.size(), key) == 0;
}

// Whether `name` begins with `typed` letter for letter, but for the case of ASCII letters:
// of a city's names that match a query, one written as typed ("Varșovia", not "Varsovia").
bool BeginsAsTyped(std::string_view name, std::string_view typed) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return name.size() >= typed.size() &&
         std::equal(typed.begin(), typed.end(), name.begin(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

// The cities' GeoNames names that match `key`, in the look-up's order.
void AppendCityMatches(const std::string& key, bool whole, std::vector<Match>& matches) {
  const auto* end = kCities + kCityCount;
  const auto* city = std::partition_point(kCities, end, [&](const CityRecord& record) {
    return FoldName(TextAt(record.nameOffset)) < key;
  });
  for (; city != end; ++city) {
    std::string folded = FoldName(TextAt(city->nameOffset));
    if (!Matches(folded, key, whole)) break;
    // A name with commas cannot be asked for whole: any other name is shown first.
    const int rank = TextAt(city->nameOffset).find(',') == std::string_view::npos ? 0 : 4;
    matches.push_back({static_cast<std::uint32_t>(city - kCities), city->nameOffset,
                       NameKind::kGeoNames, rank, std::move(folded)});
  }
}

// The cities' other names that match `key`, in the look-up's order.
void AppendAliasMatches(const std::string& key, bool whole, NameLanguage preferred,
                        std::vector<Match>& matches) {
  const auto* end = kAliasOrder + kAliasCount;
  const auto* it = std::partition_point(
      kAliasOrder, end, [&](std::uint16_t alias) { return FoldName(AliasName(alias)) < key; });
  for (; it != end; ++it) {
    std::string folded = FoldName(AliasName(*it));
    if (!Matches(folded, key, whole)) break;
    const AliasRecord& alias = kAliases[*it];
    const bool local = (alias.languages & (1u << static_cast<unsigned>(NameLanguage::kLocal))) != 0;
    const bool inPreferred = (alias.languages & (1u << static_cast<unsigned>(preferred))) != 0;
    matches.push_back({alias.city, alias.nameOffset, local ? NameKind::kLocal : NameKind::kOther,
                       local         ? 1
                       : inPreferred ? 2
                                     : 3,
                       std::move(folded)});
  }
}

// The names that match `typed` folded, each city once by the best of its names that
// match: one written as typed (when typed with accents or another script), then the
// lowest rank, then the first in the look-up's order.
std::vector<Match> MatchingNames(std::string_view typed, bool whole,
                                 NameLanguage preferred = NameLanguage::kLocal) {
  const std::string key = FoldName(typed);
  std::vector<Match> matches;
  AppendCityMatches(key, whole, matches);
  AppendAliasMatches(key, whole, preferred, matches);
  // Typed with letters beyond ASCII, the query says how it is written.
  const std::string_view text = Trimmed(typed);
  if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
    for (Match& match : matches) {
      if (!BeginsAsTyped(TextAt(match.nameOffset), text)) match.rank += kNotAsTyped;
    }
  }
  std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    return a.city != b.city ? a.city < b.city : a.rank < b.rank;
  });
  matches.erase(std::unique(matches.begin(), matches.end(),
                            [](const Match& a, const Match& b) { return a.city == b.city; }),
                matches.end());
  return matches;
}

bool SameCode(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
}

// A query split at its commas: the name, then the region and the country, or the country.
struct Query {
  std::string_view name;
  std::string_view region;
  std::string_view country;
};

std::optional<Query> SplitQuery(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto comma = text.find(',', start);
    parts.push_back(Trimmed(text.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() > 3) return std::nullopt;
  Query query{parts[0], {}, {}};
  if (parts.size() >= 2) query.country = parts.back();
  if (parts.size() == 3) query.region = parts[1];
  return query;
}

std::string CandidateList(const std::vector<City>& candidates) {
  std::string list;
  for (std::size_t i = 0; i < candidates.size() && i < kCandidatesShown; ++i) {
    if (i > 0) list += "; ";
    list += CityLabel(candidates[i]) + " (" + std::to_string(candidates[i].population) + ")";
  }
  if (candidates.size() > kCandidatesShown) {
    list += "; and " + std::to_string(candidates.size() - kCandidatesShown) + " more";
  }
  return list;
}

// Whether the first of `cities`, the largest first, has ten times the people of the next
// (or is alone).
bool Dominates(const std::vector<City>& cities) {
  return cities.size() == 1 ||
         cities[0].population >= std::uint64_t{kDominanceFactor} * cities[1].population;
}

// A city a query names, and by which kind of its names.
struct NamedCity {
  City city;
  NameKind kind = NameKind::kOther;
};

// The cities a query names: those it is the own name of first, then the others, each
// the largest first.
std::vector<NamedCity> NamedCities(std::string_view text) {
  std::vector<NamedCity> found;
  const auto query = SplitQuery(text);
  if (!query || FoldName(query->name).empty()) return found;
  const std::string region = FoldName(query->region);
  for (const Match& match : MatchingNames(query->name, true)) {
    City city = CityOf(match.city, match.nameOffset);
    if (!query->country.empty() && !SameCode(query->country, city.country)) continue;
    if (!query->region.empty() && !SameCode(query->region, city.regionCode) &&
        (city.region.empty() || FoldName(city.region) != region)) {
      continue;
    }
    found.push_back({std::move(city), match.kind});
  }
  std::stable_sort(found.begin(), found.end(), [](const NamedCity& a, const NamedCity& b) {
    const bool aOwn = a.kind != NameKind::kOther;
    const bool bOwn = b.kind != NameKind::kOther;
    if (aOwn != bOwn) return aOwn;
    return a.city.population > b.city.population;
  });
  return found;
}

}  // namespace

std::string FoldName(std::string_view text) {
  std::string folded;
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, length] = DecodeUtf8(text, i);
    if (cp == 0) {
      folded += text[i];
    } else {
      AppendFolded(folded, cp);
    }
    i += length;
  }
  std::string out;
  for (const char c : folded) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool WrittenIn(const CityName& name, NameLanguage language) {
  return (name.languages & (1u << static_cast<unsigned>(language))) != 0;
}

std::string CityNameIn(const City& city, NameLanguage language) {
  for (const CityName& other : city.otherNames) {
    if (WrittenIn(other, language)) return other.text;
  }
  return city.name;
}

NameLanguage NameLanguageOf(Language language) {
  switch (language) {
    case Language::kRomanian: return NameLanguage::kRomanian;
    case Language::kEnglish: return NameLanguage::kEnglish;
  }
  return NameLanguage::kEnglish;
}

std::string CityLabel(const City& city) {
  const std::string& name = city.foundAs.empty() ? city.name : city.foundAs;
  const std::string& region = city.region.empty() ? city.regionCode : city.region;
  if (region.empty()) return name + ", " + city.country;
  return name + ", " + region + ", " + city.country;
}

std::vector<City> CitiesNamed(std::string_view text) {
  std::vector<NamedCity> named = NamedCities(text);
  std::vector<City> found;
  for (NamedCity& city : named) found.push_back(std::move(city.city));
  return found;
}

Expected<City> FindCity(std::string_view text) {
  const auto query = SplitQuery(text);
  if (!query || FoldName(query->name).empty()) {
    return Failure{"a city is named as NAME, NAME, COUNTRY or NAME, REGION, COUNTRY: '" +
                   std::string(text) + "'"};
  }
  const std::vector<NamedCity> named = NamedCities(text);
  if (named.empty()) return Failure{"no city '" + std::string(text) + "' in the gazetteer"};
  // The cities whose own name it is, when there are any (they come first); among them,
  // when none dominates, those whose GeoNames name it is.
  const bool own = named[0].kind != NameKind::kOther;
  std::vector<City> found;
  std::vector<City> geoNames;
  for (const NamedCity& city : named) {
    if ((city.kind != NameKind::kOther) != own) continue;
    found.push_back(city.city);
    if (city.kind == NameKind::kGeoNames) geoNames.push_back(city.city);
  }
  for (const std::vector<City>* cities : {&found, &geoNames}) {
    if (!cities->empty() && Dominates(*cities)) return cities->front();
  }
  return Failure{"the city '" + std::string(text) +
                 "' is ambiguous, name one of: " + CandidateList(found)};
}

std::vector<City> CitiesByPrefix(std::string_view prefix, std::size_t limit,
                                 NameLanguage preferred) {
  std::vector<Match> matches = MatchingNames(prefix, false, preferred);
  // In the order of the names found by; among equal names the largest city first.
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    if (a.folded != b.folded) return a.folded < b.folded;
    const auto aPeople = kCities[a.city].population;
    const auto bPeople = kCities[b.city].population;
    return aPeople != bPeople ? aPeople > bPeople : a.city < b.city;
  });
  std::vector<City> cities;
  for (std::size_t i = 0; i < matches.size() && i < limit; ++i) {
    cities.push_back(CityOf(matches[i].city, matches[i].nameOffset));
  }
  return cities;
}

}  // namespace planetvis
