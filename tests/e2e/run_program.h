#pragma once
// Runs the built program with scripted standard input, in a fresh working folder.

#include <string>
#include <vector>

namespace planetvis::e2e {

struct RunResult {
  int exitStatus = -1;  // the exit code, or 128 + signal
  std::string out;
  std::string err;
  std::string workDir;  // the folder it ran in; files it wrote are here
  std::string File(const std::string& name) const { return workDir + "/" + name; }
};

// Runs planetvis with `arguments`, `input` on standard input (then closed) and no
// display, in a new empty folder.
RunResult RunPlanetvis(const std::vector<std::string>& arguments, const std::string& input);

bool FileExists(const std::string& path);

// The answers of a whole dialogue: Enter on the title screen, then the given lines.
std::string Answers(const std::vector<std::string>& lines);

}  // namespace planetvis::e2e
