// The gazetteer for the page's city search, a module of its own: its table is larger than
// all the rest of the page, so the page loads it only when a city is first searched for.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "gazetteer/gazetteer.h"

namespace planetvis {
namespace {

using emscripten::val;

val CityValue(const City& city) {
  val value = val::object();
  value.set("label", CityLabel(city));
  value.set("name", city.name);
  value.set("country", city.country);
  value.set("latitudeDeg", city.latitudeDeg);
  value.set("longitudeDeg", city.longitudeDeg);
  value.set("population", city.population);
  value.set("timeZone", city.timeZone);
  return value;
}

// The cities whose names begin with `prefix`, at most `limit`, as plain objects, each by
// its name in the page's language ("ro" or "en") where another language's would do.
val Suggestions(const std::string& prefix, int limit, const std::string& language) {
  val list = val::array();
  if (limit <= 0) return list;
  const NameLanguage preferred =
      language == "en" ? NameLanguage::kEnglish : NameLanguage::kRomanian;
  for (const City& city : CitiesByPrefix(prefix, static_cast<std::size_t>(limit), preferred)) {
    list.call<void>("push", CityValue(city));
  }
  return list;
}

// The city `query` names, as the command line's --city finds it: {city} or {error}.
val Find(const std::string& query) {
  const Expected<City> city = FindCity(query);
  val result = val::object();
  if (city) {
    result.set("city", CityValue(*city));
  } else {
    result.set("error", city.error());
  }
  return result;
}

}  // namespace
}  // namespace planetvis

EMSCRIPTEN_BINDINGS(planetvis_cities) {
  emscripten::function("suggestions", &planetvis::Suggestions);
  emscripten::function("find", &planetvis::Find);
}
