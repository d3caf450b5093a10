#pragma once
// Text that comes in from the user: UTF-8 read strictly, and the one check of a name
// (a place's, a city's) where it enters, so that every file made from it parses.

#include <cstddef>
#include <string>
#include <string_view>

namespace planetvis {

// The length of the valid UTF-8 character beyond ASCII that starts at text[i], or 0 when
// the bytes there are no such character (a stray byte, an overlong form, a surrogate, a
// C1 control such as U+009B, a character cut short).
std::size_t Utf8CharLength(std::string_view text, std::size_t i);

// Why `name` cannot stand as a name in the program's files, titles and messages, or
// empty when it can: "not UTF-8 text" (a Latin-1 file, say), "a control character", or
// "a character that turns the text's direction" (U+202A to U+202E, U+2066 to U+2069).
std::string NameFault(std::string_view name);

}  // namespace planetvis
