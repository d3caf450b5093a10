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

// A new empty folder to run in, removed when the test program ends.
std::string MakeWorkDir();

// How a run is set up beyond its arguments and input.
struct RunSetup {
  std::string workDir{};                   // the folder to run in; empty: a new empty one
  std::vector<std::string> environment{};  // NAME=VALUE entries added to the environment
  std::string stdoutPath{};                // a file for standard output; empty: captured
  bool stdoutClosedPipe = false;           // standard output a pipe nobody reads from
  bool stdoutClosed = false;               // the program starts with descriptor 1 closed
};

// Runs planetvis with `arguments`, `input` on standard input (then closed), no display
// and no config file of the user's (XDG_CONFIG_HOME in the working folder), in a new
// empty folder unless `setup` names one.
RunResult RunPlanetvis(const std::vector<std::string>& arguments, const std::string& input,
                       const RunSetup& setup = {});
// The same with standard input read from the file `inputPath`.
RunResult RunPlanetvisOnFile(const std::vector<std::string>& arguments,
                             const std::string& inputPath, const RunSetup& setup = {});

// Runs a command line of bash in `workDir` with PLANETVIS set to the program; its
// standard error is captured in `err` and its exit status returned.
int RunShell(const std::string& command, const std::string& workDir, std::string& err);

std::string ReadFile(const std::string& path);

bool FileExists(const std::string& path);

// The answers of a whole dialogue: Enter on the title screen, then the given lines.
std::string Answers(const std::vector<std::string>& lines);

}  // namespace planetvis::e2e
