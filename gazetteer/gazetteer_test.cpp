#include "gazetteer/gazetteer.h"

#include <gtest/gtest.h>

#include <set>

#include "zones/time_zone.h"

namespace planetvis {
namespace {

struct FoundCase {
  const char* query;
  const char* label;  // CityLabel of the city found
  double latitudeDeg;
  double longitudeDeg;
  const char* timeZone;
  const char* note;
};

TEST(FindCity, FindsTheCityAQueryNames) {
  const FoundCase cases[] = {
      {"Cluj-Napoca", "Cluj-Napoca, Cluj, RO", 46.767, 23.6, "Europe/Bucharest", "as spelt"},
      {"cluj napoca", "Cluj-Napoca, Cluj, RO", 46.767, 23.6, "Europe/Bucharest", "'-' as a space"},
      {"  CLUJ-NAPOCA ", "Cluj-Napoca, Cluj, RO", 46.767, 23.6, "Europe/Bucharest", "case, blanks"},
      {"Zurich", "Zürich, Zurich, CH", 47.367, 8.55, "Europe/Zurich", "accent left out"},
      {"ZÜRICH", "Zürich, Zurich, CH", 47.367, 8.55, "Europe/Zurich", "accented capital"},
      {"Lodz", "Łódź, Łódź Voivodeship, PL", 51.771, 19.474, "Europe/Warsaw",
       "a letter spelt out: Ł"},
      {"Iasi", "Iași, Iași, RO", 47.167, 27.6, "Europe/Bucharest", "ș with the comma below"},
      {"Iaşi", "Iași, Iași, RO", 47.167, 27.6, "Europe/Bucharest", "ş (cedilla) finds ș"},
      {"Sao Paulo", "São Paulo, São Paulo, BR", -23.548, -46.636, "America/Sao_Paulo", "tilde"},
      {"Paris", "Paris, Île-de-France, FR", 48.853, 2.349, "Europe/Paris", "the largest dominates"},
      {"paris, fr", "Paris, Île-de-France, FR", 48.853, 2.349, "Europe/Paris", "by country"},
      {"Paris, TX, US", "Paris, Texas, US", 33.661, -95.556, "America/Chicago", "region by code"},
      {"paris, texas, us", "Paris, Texas, US", 33.661, -95.556, "America/Chicago",
       "region by name, any case"},
      {"London, CA", "London, Ontario, CA", 42.983, -81.233, "America/Toronto", "by country"},
      {"Springfield, MO, US", "Springfield, Missouri, US", 37.215, -93.298, "America/Chicago", ""},
      {"Wellington, NZ", "Wellington, Wellington, NZ", -41.287, 174.776, "Pacific/Auckland", ""},
      {"СОПИШТЕ", "Сопиште, Sopište, MK", 41.955, 21.428, "Europe/Skopje", "Cyrillic, upper case"},
      {"чучер-сандево", "Чучер - Сандево, Chucher Sandevo, MK", 42.104, 21.382, "Europe/Skopje",
       "Cyrillic, ' - ' as a space"},
      {"Washington", "Washington, DC, US", 38.895, -77.036, "America/New_York",
       "\"Washington, D.C.\" by the part before its comma"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.query) + ": " + c.note);
    const Expected<City> city = FindCity(c.query);
    ASSERT_TRUE(city) << city.error();
    EXPECT_EQ(CityLabel(*city), c.label);
    EXPECT_NEAR(city->latitudeDeg, c.latitudeDeg, 0.01);
    EXPECT_NEAR(city->longitudeDeg, c.longitudeDeg, 0.01);
    EXPECT_EQ(city->timeZone, c.timeZone);
  }
}

// The names a city is known by where it is and in the chart's languages, found as
// GeoNames' own are; the name found by leads the label.
TEST(FindCity, FindsACityByItsLocalNameAndItsNamesInTheChartsLanguages) {
  const struct {
    const char* query;
    const char* name;  // GeoNames'
    const char* label;
    const char* note;
  } cases[] = {
      {"București", "Bucharest", "București, București, RO", "local, Romanian"},
      {"Bucuresti", "Bucharest", "București, București, RO", "local, accents left out"},
      {"BUCUREŞTI", "Bucharest", "București, București, RO", "cedilla, upper case"},
      {"Wien", "Vienna", "Wien, Vienna, AT", "local, German"},
      {"München", "Munich", "München, Bavaria, DE", "local, German"},
      {"munchen", "Munich", "München, Bavaria, DE", "accents left out"},
      {"Den Haag", "The Hague", "Den Haag, South Holland, NL", "local, Dutch"},
      {"Praha", "Prague", "Praha, Prague, CZ", "local, Czech"},
      {"Warszawa", "Warsaw", "Warszawa, Mazovia, PL", "local, Polish"},
      {"Lisboa", "Lisbon", "Lisboa, Lisbon, PT", "local, Portuguese"},
      {"Viena", "Vienna", "Viena, Vienna, AT", "Romanian"},
      {"Varșovia", "Warsaw", "Varșovia, Mazovia, PL", "Romanian, comma below"},
      {"Bécs", "Vienna", "Bécs, Vienna, AT", "Hungarian"},
      {"Lissabon", "Lisbon", "Lissabon, Lisbon, PT", "German"},
      {"La Haye", "The Hague", "La Haye, South Holland, NL", "French"},
      {"Múnich", "Munich", "Múnich, Bavaria, DE", "Spanish, as typed rather than Munich"},
      {"Monaco di Baviera", "Munich", "Monaco di Baviera, Bavaria, DE", "Italian"},
      {"Москва", "Moscow", "Москва, Moscow, RU", "local, Cyrillic"},
      {"湛江市", "Zhanjiang", "湛江市, Guangdong, CN", "local, Chinese"},
      {"Roma", "Rome", "Roma, Lazio, IT", "the local name of a city ten times the next"},
      {"Constanta", "Constanța", "Constanța, Constanța, RO",
       "its own name before Konstanz's Romanian one"},
      {"Bergen", "Bergen", "Bergen, Vestland, NO", "GeoNames' name before Mons's local one"},
      {"Santiago", "Santiago", "Santiago, Santiago Metropolitan, CL",
       "GeoNames' name before Santiago de los Caballeros's local one"},
      {"Wien, AT", "Vienna", "Wien, Vienna, AT", "narrowed by country"},
      {"Praha, Prague, CZ", "Prague", "Praha, Prague, CZ", "its label"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.query) + ": " + c.note);
    const Expected<City> city = FindCity(c.query);
    ASSERT_TRUE(city) << city.error();
    EXPECT_EQ(city->name, c.name);
    EXPECT_EQ(CityLabel(*city), c.label);
  }
}

TEST(CityNameIn, GivesTheNameInALanguageElseGeoNamesName) {
  const City bucharest = *FindCity("Bucharest");
  const City cluj = *FindCity("Cluj-Napoca");
  const City vienna = *FindCity("Wien");
  const struct {
    const City& city;
    NameLanguage language;
    const char* name;
  } cases[] = {
      {bucharest, NameLanguage::kRomanian, "București"},
      {bucharest, NameLanguage::kEnglish, "Bucharest"},
      {bucharest, NameLanguage::kHungarian, "Bukarest"},
      {bucharest, NameLanguage::kFrench, "Bucarest"},
      {bucharest, NameLanguage::kLocal, "București"},
      {cluj, NameLanguage::kRomanian, "Cluj-Napoca"},
      {cluj, NameLanguage::kHungarian, "Kolozsvár"},
      {vienna, NameLanguage::kLocal, "Wien"},
      {vienna, NameLanguage::kEnglish, "Vienna"},
      {vienna, NameLanguage::kItalian, "Vienna"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city.name + " " + std::to_string(static_cast<int>(c.language)));
    EXPECT_EQ(CityNameIn(c.city, c.language), c.name);
  }
  EXPECT_EQ(NameLanguageOf(Language::kRomanian), NameLanguage::kRomanian);
  EXPECT_EQ(NameLanguageOf(Language::kEnglish), NameLanguage::kEnglish);
}

TEST(FindCity, RefusesAnAmbiguousNameWithItsCandidatesLargestFirst) {
  const std::vector<City> candidates = CitiesNamed("Springfield");
  ASSERT_GE(candidates.size(), 10u);
  EXPECT_EQ(CityLabel(candidates[0]), "Springfield, Missouri, US");
  EXPECT_EQ(CityLabel(candidates[1]), "Springfield, Massachusetts, US");
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    EXPECT_GE(candidates[i - 1].population, candidates[i].population);
  }
  const Expected<City> lookup = FindCity("Springfield");
  ASSERT_FALSE(lookup);
  const std::string& error = lookup.error();
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_NE(error.find("ambiguous"), std::string::npos) << error;
  EXPECT_NE(error.find("Springfield, Missouri, US (166810); Springfield, Massachusetts, US "
                       "(154341)"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("more"), std::string::npos) << error;

  // Paris in the United States: no Paris there has ten times the people of the next.
  EXPECT_FALSE(FindCity("Paris, US"));
  EXPECT_EQ(CityLabel(CitiesNamed("Paris, US").at(0)), "Paris, Texas, US");
}

TEST(FindCity, RefusesUnknownAndMalformedQueries) {
  const char* const unknown[] = {"Xanadu Springs",        "Paris, DE", "Paris, XX, FR",
                                 "Paris, Texas Hill, US", "Zurichh",   "Bucureştii"};
  for (const char* query : unknown) {
    SCOPED_TRACE(query);
    const Expected<City> lookup = FindCity(query);
    ASSERT_FALSE(lookup);
    EXPECT_TRUE(CitiesNamed(query).empty());
    EXPECT_EQ(lookup.error(), "no city '" + std::string(query) + "' in the gazetteer");
  }
  const char* const malformed[] = {"", "   ", ", FR", "a, b, c, d", "-'"};
  for (const char* query : malformed) {
    SCOPED_TRACE(query);
    const Expected<City> lookup = FindCity(query);
    ASSERT_FALSE(lookup);
    EXPECT_NE(lookup.error().find("NAME, COUNTRY"), std::string::npos) << lookup.error();
  }
}

TEST(FoldName, FoldsCaseAccentsDashesAndApostrophes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Zürich", "zurich"},
      {"ßtraße", "sstrasse"},
      {"Ærøskøbing", "aeroskobing"},
      {"  Saint--Denis ", "saint denis"},
      {"L’Aquila", "laquila"},
      {"N'Djamena", "ndjamena"},
      {"ΑΘΗΝΑ", "αθηνα"},
      {"Đà Nẵng", "da nang"},
      {"\xff"
       "ab",
       "\xff"
       "ab"},
      {"İstanbul", "istanbul"},
      {"", ""},
  };
  for (const auto& [text, folded] : cases) {
    EXPECT_EQ(FoldName(text), folded) << text;
  }
}

TEST(CitiesByPrefix, ListsTheNamesThatBeginWithThePrefixInOrder) {
  const auto cluj = CitiesByPrefix("cluj", 10);
  ASSERT_FALSE(cluj.empty());
  EXPECT_EQ(cluj[0].name, "Cluj-Napoca");
  const auto zur = CitiesByPrefix("ZÜR", 100);
  ASSERT_GE(zur.size(), 2u);
  bool zurich = false;
  for (std::size_t i = 0; i < zur.size(); ++i) {
    EXPECT_EQ(FoldName(zur[i].foundAs).rfind("zur", 0), 0u) << zur[i].foundAs;
    if (i > 0) {
      EXPECT_LE(FoldName(zur[i - 1].foundAs), FoldName(zur[i].foundAs));
    }
    zurich = zurich || zur[i].name == "Zürich";
  }
  EXPECT_TRUE(zurich);
  EXPECT_EQ(CitiesByPrefix("spring", 3).size(), 3u);
  EXPECT_TRUE(CitiesByPrefix("qqqq", 10).empty());
  EXPECT_TRUE(CitiesByPrefix("a", 0).empty());
}

// A city whose several names begin with the prefix is listed once: by a name written as
// typed (but for ASCII case) when typed with accents, else by GeoNames' name, else by
// the local one. Prague is
// "Prague" for "pra", "Praha" for "prah", never "Prag", "Praga" or "Prága" beside them.
TEST(CitiesByPrefix, ListsACityOnceByItsBestName) {
  const struct {
    const char* prefix;
    const char* name;  // GeoNames'
    const char* foundAs;
  } cases[] = {
      {"pra", "Prague", "Prague"},        {"prah", "Prague", "Praha"},
      {"Prág", "Prague", "Prága"},        {"bucu", "Bucharest", "București"},
      {"BUCA", "Bucharest", "Bucarest"},  {"wie", "Vienna", "Wien"},
      {"mün", "Munich", "München"},       {"mun", "Munich", "Munich"},
      {"Múnich", "Munich", "Múnich"},     {"varsovia", "Warsaw", "Varsovia"},
      {"varșovia", "Warsaw", "Varșovia"}, {"washington", "Washington, D.C.", "Washington"},
      {"vars", "Warsaw", "Varsavia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    std::vector<std::string> shown;
    for (const City& city : CitiesByPrefix(c.prefix, 100'000)) {
      if (city.name == c.name && city.population > 500'000) shown.push_back(city.foundAs);
    }
    EXPECT_EQ(shown, std::vector<std::string>{c.foundAs});
  }
}

// Where another language's name is the one found, the preferred language's goes first:
// the page's Romanian finds Warsaw as Varșovia, its English as Warsaw itself.
TEST(CitiesByPrefix, PrefersTheNamesOfALanguage) {
  const auto shown = [](const char* prefix, NameLanguage preferred) {
    for (const City& city : CitiesByPrefix(prefix, 100'000, preferred)) {
      if (city.name == "Warsaw") return city.foundAs;
    }
    return std::string();
  };
  EXPECT_EQ(shown("vars", NameLanguage::kRomanian), "Varșovia");
  EXPECT_EQ(shown("vars", NameLanguage::kItalian), "Varsavia");
  EXPECT_EQ(shown("war", NameLanguage::kRomanian), "Warsaw");
  EXPECT_EQ(shown("Warschau", NameLanguage::kRomanian), "Warschau");
}

// Romanian is written with ș and ț (comma below), never with the cedilla's ş and ţ: the
// names of Romania's and Moldova's cities and regions, and every Romanian name.
TEST(CityTable, WritesRomanianWithTheCommaBelow) {
  const auto cedilla = [](const std::string& text) {
    for (const char* letter : {"ş", "Ş", "ţ", "Ţ"}) {
      if (text.find(letter) != std::string::npos) return true;
    }
    return false;
  };
  std::size_t romanian = 0;
  for (const City& city : CitiesByPrefix("", 1'000'000)) {
    if (city.country == "RO" || city.country == "MD") {
      ASSERT_FALSE(cedilla(city.name) || cedilla(city.region)) << CityLabel(city);
      for (const CityName& other : city.otherNames) ASSERT_FALSE(cedilla(other.text)) << other.text;
    }
    for (const CityName& other : city.otherNames) {
      if (!WrittenIn(other, NameLanguage::kRomanian)) continue;
      ++romanian;
      ASSERT_FALSE(cedilla(other.text)) << other.text;
    }
  }
  EXPECT_GT(romanian, 400u);
  EXPECT_EQ(FindCity("Timisoara")->name, "Timișoara");
  EXPECT_EQ(FindCity("Constanta")->name, "Constanța");
  EXPECT_EQ(FindCity("Brasov")->region, "Brașov");
}

// Every city of the table is found by each of its names and by its label, as the
// look-up's binary searches need the generator's order; its zone is one of the system's
// tz database.
TEST(CityTable, FindsEveryCityByEachOfItsNamesWithUsableZonesAndCoordinates) {
  const auto all = CitiesByPrefix("", 1'000'000);
  ASSERT_GT(all.size(), 40'000u);
  std::set<std::string> zones;
  const auto finds = [](const std::string& query, const City& city) {
    for (const City& found : CitiesNamed(query)) {
      if (found.name == city.name && found.latitudeDeg == city.latitudeDeg &&
          found.longitudeDeg == city.longitudeDeg) {
        return true;
      }
    }
    return false;
  };
  std::size_t names = 0;
  std::size_t unique = 0;
  for (const City& city : all) {
    ASSERT_GE(city.population, 5000u) << city.name;
    ASSERT_LE(std::abs(city.latitudeDeg), 90.0) << city.name;
    ASSERT_LE(std::abs(city.longitudeDeg), 180.0) << city.name;
    ASSERT_EQ(city.country.size(), 2u) << city.name;
    zones.insert(city.timeZone);
    ASSERT_TRUE(finds(CityLabel(city), city)) << CityLabel(city);
    unique += FindCity(CityLabel(city)) ? 1 : 0;
    if (city.name.find(',') == std::string::npos) {
      ASSERT_TRUE(finds(city.name, city)) << city.name;
    }
    for (const CityName& other : city.otherNames) {
      ASSERT_TRUE(finds(other.text, city)) << other.text << " of " << city.name;
      ++names;
    }
  }
  EXPECT_GT(names, 10'000u);
  // Labels that name a city alone: all but the few places GeoNames has twice in a region.
  EXPECT_GT(unique, all.size() * 99 / 100);
  for (const std::string& zone : zones) {
    EXPECT_TRUE(WallDaysOfYear(zone, 2024)) << zone;
  }
}

}  // namespace
}  // namespace planetvis
