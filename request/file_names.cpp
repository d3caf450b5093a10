#include "request/file_names.h"

namespace planetvis {

std::string ExpandPattern(const std::string& pattern, std::optional<Planet> planet, int year,
                          const std::string& place) {
  std::string result;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 8, "{planet}") == 0) {
      if (planet) result += PlanetFileName(*planet);
      i += 8;
    } else if (pattern.compare(i, 6, "{year}") == 0) {
      result += std::to_string(year);
      i += 6;
    } else if (pattern.compare(i, 7, "{place}") == 0) {
      result += place;
      i += 7;
    } else {
      result += pattern[i++];
    }
  }
  return result;
}

bool HasPlaceField(const std::string& pattern) {
  return pattern.find("{place}") != std::string::npos;
}

std::string SafeFileName(std::string_view name) {
  std::string safe;
  bool gap = false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9') || c == '_' ||
                      ((c == '-' || c == '.') && !safe.empty());
    if (!kept) {
      gap = true;
      continue;
    }
    if (gap && !safe.empty()) safe += '_';
    gap = false;
    safe += c;
  }
  return safe;
}

}  // namespace planetvis
