#pragma once
// Files written whole or not at all.

#include <string>

namespace planetvis {

// Writes bytes to path through a temporary file beside it, renamed over path once
// complete; on failure nothing is left behind. Returns an empty string on success, else
// a one-line description ("cannot write FILE: reason").
std::string WriteFileWhole(const std::string& path, const std::string& bytes);

// Writes bytes to standard output, all of them. Returns an empty string on success, else
// a one-line description ("cannot write to standard output: Broken pipe"). A closed pipe
// gives that message rather than ending the process only when SIGPIPE is ignored.
std::string WriteToStandardOutput(const std::string& bytes);

// Whether a file could be created at path: its folder exists and may be written to.
// Returns an empty string when so, else a one-line description naming the folder.
std::string CheckOutputFolder(const std::string& path);

}  // namespace planetvis
