/*
 * Checks user text byte by byte as strict UTF-8 and names the first fault that bars it from use as
 * a name. NameFault judges ASCII itself and hands longer characters to Utf8CharLength, whose
 * result is both the verdict and the step to the next character.
 */
#include "io/text.h"

namespace planetvis {

std::size_t Utf8CharLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) {
    // Past the end reads as 0, below every continuation range, so a character cut short fails the
    // checks below.
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
  };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // U+0080 to U+009F are control characters
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 to E0 9F would be overlong: those code points, below U+0800, fit in two bytes.
    if (lead == 0xE0) low = 0xA0;
    // ED A0 would begin the surrogates, at U+D800.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // F4 90 would be U+110000, past Unicode's last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

std::string NameFault(std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return "a control character";
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharLength(name, i);
    if (length == 0) {
      // A C1 control is valid UTF-8 but no text.
      return c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80
                 ? "a control character"
                 : "not UTF-8 text";
    }
    // U+202A..U+202E are E2 80 AA..AE; U+2066..U+2069 are E2 81 A6..A9.
    const auto second = static_cast<unsigned char>(name[i + 1]);
    // A non-zero length proves these bytes exist.
    const auto third = length == 3 ? static_cast<unsigned char>(name[i + 2]) : 0;
    if (c == 0xE2 && ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
                      (second == 0x81 && third >= 0xA6 && third <= 0xA9))) {
      return "a character that turns the text's direction";
    }
    if (c == 0xE2 && second == 0x80 && (third == 0xA8 || third == 0xA9)) {
      return "a control character";  // the line and paragraph separators
    }
    i += length;
  }
  return {};
}

}  // namespace planetvis
