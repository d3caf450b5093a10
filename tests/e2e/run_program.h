#pragma once
// Runs the built program with scripted standard input, in a fresh working folder.

#include <string>
#include <vector>

namespace planetvis::e2e {

struct RunResult {
  int exitStatus = -1;  // the exit code, or 128 + signal
  std::string out;
  std::string err;
  std::string workDir;     // the folder it ran in; files it wrote are here
  long maxResidentKb = 0;  // the most memory it held
  std::string File(const std::string& name) const { return workDir + "/" + name; }
};

// A new empty folder to run in.
std::string MakeWorkDir();

// Runs planetvis with `arguments`, `input` on standard input (then closed) and no
// display, in `workDir` (a new empty folder when empty). With closedStdout, the
// program starts with descriptor 1 closed.
RunResult RunPlanetvis(const std::vector<std::string>& arguments, const std::string& input,
                       const std::string& workDir = "", bool closedStdout = false);
// The same with standard input read from the file `inputPath`.
RunResult RunPlanetvisOnFile(const std::vector<std::string>& arguments,
                             const std::string& inputPath, const std::string& workDir = "",
                             bool closedStdout = false);

bool FileExists(const std::string& path);

// The answers of a whole dialogue: Enter on the title screen, then the given lines.
std::string Answers(const std::vector<std::string>& lines);

}  // namespace planetvis::e2e
