#pragma once
// The names of the files a run writes: a place's name made safe for a file name, and the
// patterns with {planet}, {year} and {place} in them.

#include <optional>
#include <string>
#include <string_view>

#include "table/planets.h"

namespace planetvis {

// Replaces {planet} (the planet's file name, nothing without a planet), {year} and
// {place} (by `place`, a name SafeFileName made) in a file name pattern.
std::string ExpandPattern(const std::string& pattern, std::optional<Planet> planet, int year,
                          const std::string& place = {});

// Whether a pattern holds {place}.
bool HasPlaceField(const std::string& pattern);

// A place's name as a part of a file name: letters (any script), digits, '-', '_' and
// '.' kept, every run of other characters one '_', none at either end, no leading '.'
// nor '-' (a name that would read as an option);
// "Paris, FR" -> "Paris_FR". Empty when nothing is left.
std::string SafeFileName(std::string_view name);

}  // namespace planetvis
