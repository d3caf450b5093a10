#include "tests/e2e/run_program.h"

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

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::string Answers(const std::vector<std::string>& lines) {
  std::string input = "\n";
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

std::string MakeWorkDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "planetvis-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

RunResult RunPlanetvis(const std::vector<std::string>& arguments, const std::string& input,
                       const std::string& workDir, bool closedStdout) {
  const std::string folder = workDir.empty() ? MakeWorkDir() : workDir;
  const std::string inPath = folder + "/.stdin";
  std::ofstream(inPath, std::ios::binary) << input;
  RunResult result = RunPlanetvisOnFile(arguments, inPath, folder, closedStdout);
  std::filesystem::remove(inPath);
  return result;
}

RunResult RunPlanetvisOnFile(const std::vector<std::string>& arguments, const std::string& inPath,
                             const std::string& workDir, bool closedStdout) {
  RunResult result;
  result.workDir = workDir.empty() ? MakeWorkDir() : workDir;

  const std::string outPath = result.workDir + "/.stdout";
  const std::string errPath = result.workDir + "/.stderr";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  if (closedStdout) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  // No display: the screen lives in memory and the run never opens a window.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    environment.push_back(variable);
  }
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
  if (spawned != 0) throw std::runtime_error("cannot start planetvis");

  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  result.maxResidentKb = usage.ru_maxrss;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadWhole(outPath);
  result.err = ReadWhole(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

}  // namespace planetvis::e2e
