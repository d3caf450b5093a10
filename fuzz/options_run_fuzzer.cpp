// libFuzzer harness: one whole run driven by options, as the program starts it, from one
// input. The input's first line is the command line (arguments separated by blanks);
// then sections, each a line "--- NAME" and the lines up to the next: the files the run
// may read (a places file, a manifest, a config file, under NAME in the work folder) and
// "--- env", NAME=VALUE lines of the environment the run sees. An argument "@zero",
// "@null", "@fifo" or "@folder" names /dev/zero, /dev/null, a FIFO nobody writes to or a
// folder. Every other file name stays in a private work folder (a slash becomes an
// underscore, but for "out/", a folder made there), where the outputs are written.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/tool_run.h"
#include "fuzz/work_folder.h"
#include "io/console.h"

namespace {

// An argument as the run may see it: a special file, or a name inside the work folder.
std::string Confined(std::string word) {
  static const std::map<std::string, std::string> kSpecial = {
      {"@zero", "/dev/zero"}, {"@null", "/dev/null"}, {"@fifo", "fifo"}, {"@folder", "out"}};
  if (const auto it = kSpecial.find(word); it != kSpecial.end()) return it->second;
  const bool inOut = word.rfind("out/", 0) == 0;
  for (std::size_t i = inOut ? 4 : 0; i < word.size(); ++i) {
    if (word[i] == '/') word[i] = '_';
  }
  return word;
}

std::vector<std::string> Arguments(const std::string& line) {
  std::vector<std::string> arguments;
  std::istringstream words(line);
  for (std::string word; words >> word;) arguments.push_back(Confined(word));
  return arguments;
}

// The sections after the command line: the files written into the work folder, the
// environment's variables kept in `environment`.
void WriteSections(const std::string& text, std::map<std::string, std::string>& environment) {
  std::string name;
  std::string body;
  auto flush = [&] {
    if (name == "env") {
      std::istringstream lines(body);
      for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
          environment[line.substr(0, equals)] = line.substr(equals + 1);
      }
    } else if (!name.empty()) {
      std::ofstream(planetvis::fuzz::WorkFolder() / Confined(name), std::ios::binary) << body;
    }
  };
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("--- ", 0) == 0) {
      flush();
      name = line.substr(4);
      body.clear();
    } else {
      body += line + '\n';
    }
  }
  flush();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  planetvis::fuzz::SetUpWholeRuns();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace planetvis;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const Expected<CommandLine, UsageFailure> parsed =
      ParseCommandLine(Arguments(input.substr(0, lineEnd)));
  // Runs driven by options alone; the dialogue has a harness of its own, and --window
  // would wait for a display.
  if (!parsed || parsed->action != CommandAction::kRun || !parsed->nonInteractive ||
      parsed->request.window) {
    return 0;
  }
  std::map<std::string, std::string> environment;
  std::filesystem::create_directory(planetvis::fuzz::WorkFolder() / "out");
  mkfifo((planetvis::fuzz::WorkFolder() / "fifo").c_str(), 0600);
  if (lineEnd != std::string::npos) WriteSections(input.substr(lineEnd + 1), environment);
  // No config file of the user's: XDG_CONFIG_HOME and HOME in the work folder.
  environment.emplace("XDG_CONFIG_HOME", planetvis::fuzz::WorkFolder().string());
  environment.emplace("HOME", planetvis::fuzz::WorkFolder().string());
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(planetvis::fuzz::WorkFolder());
  RunCommandLine(*parsed, [&environment](const char* name) -> const char* {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  });
  std::filesystem::current_path(here);
  planetvis::fuzz::EmptyWorkFolder();
  return 0;
}
