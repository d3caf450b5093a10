#include "tests/e2e/run_program.h"
#include "tests/support/scratch_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace planetvis::e2e {

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::string Answers(const std::vector<std::string>& lines) {
  std::string input = "\n";
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int RunShell(const std::string& command, const std::string& workDir, std::string& err) {
  const std::string errPath = workDir + "/.shell-stderr";
  const std::string line = "cd '" + workDir + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                           "XDG_CONFIG_HOME='" + workDir + "/.config' PLANETVIS='" + PLANETVIS_EXE +
                           "' bash -c '" + command + "' 2>'" + errPath + "'";
  const int status = std::system(line.c_str());
  err = ReadFile(errPath);
  std::filesystem::remove(errPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace {
// Every folder MakeWorkDir made, removed with everything in it when the test program
// ends (each test is a program of its own under ctest), whether or not the test that
// made it cleans up after itself.
struct WorkDirs {
  std::vector<std::filesystem::path> made;
  ~WorkDirs() {
    for (const std::filesystem::path& folder : made) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
};
WorkDirs workDirs;
}  // namespace

std::string MakeWorkDir() {
  workDirs.made.push_back(test_support::MakeScratchFolder("planetvis-e2e"));
  return workDirs.made.back().string();
}

RunResult RunPlanetvis(const std::vector<std::string>& arguments, const std::string& input,
                       const RunSetup& setup) {
  const std::string folder = setup.workDir.empty() ? MakeWorkDir() : setup.workDir;
  const std::string inPath = folder + "/.stdin";
  std::ofstream(inPath, std::ios::binary) << input;
  RunSetup inFolder = setup;
  inFolder.workDir = folder;
  RunResult result = RunPlanetvisOnFile(arguments, inPath, inFolder);
  std::filesystem::remove(inPath);
  return result;
}

namespace {

// The program's environment: no display (the screen lives in memory and the run never
// opens a window), its config folder in the work folder, and the setup's own entries.
std::vector<std::string> ChildEnvironment(const std::string& workDir, const RunSetup& setup) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    if (variable.rfind("XDG_CONFIG_HOME=", 0) == 0) continue;
    environment.push_back(variable);
  }
  environment.push_back("XDG_CONFIG_HOME=" + workDir + "/.config");
  // The setup's entries first: the first of two entries of a name is the one seen.
  environment.insert(environment.begin(), setup.environment.begin(), setup.environment.end());
  return environment;
}

}  // namespace

RunResult RunPlanetvisOnFile(const std::vector<std::string>& arguments, const std::string& inPath,
                             const RunSetup& setup) {
  RunResult result;
  result.workDir = setup.workDir.empty() ? MakeWorkDir() : setup.workDir;

  const std::string outPath = result.workDir + "/.stdout";
  const std::string errPath = result.workDir + "/.stderr";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  int pipeEnds[2] = {-1, -1};
  if (setup.stdoutClosed) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else if (setup.stdoutClosedPipe) {
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    close(pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  } else {
    const std::string& out = setup.stdoutPath.empty() ? outPath : setup.stdoutPath;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  std::vector<std::string> environment = ChildEnvironment(result.workDir, setup);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  std::vector<std::string> argvStrings = {PLANETVIS_EXE};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The program writes its default image into its working folder.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(result.workDir);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, PLANETVIS_EXE, &actions, nullptr, argv.data(), envp.data());
  std::filesystem::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  if (spawned != 0) throw std::runtime_error("cannot start planetvis");

  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  result.maxResidentKb = usage.ru_maxrss;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

}  // namespace planetvis::e2e
