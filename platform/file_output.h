#pragma once
// Files written whole or not at all.

#include <string>

namespace planetvis {

// Writes bytes to path through a temporary file beside it, renamed over path once
// complete; on failure nothing is left behind. Returns an empty string on success, else
// a one-line description ("cannot write FILE: reason").
std::string WriteFileWhole(const std::string& path, const std::string& bytes);

}  // namespace planetvis
