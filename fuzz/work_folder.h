#pragma once
// What both whole-run harnesses share: a private work folder for the runs' files, made
// once and removed at the end, emptied after each run; standard output and the run's own
// messages sent nowhere, the sanitizers' reports still on the real standard error.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace planetvis::fuzz {

inline std::filesystem::path& WorkFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Makes the work folder and silences the runs; returns /dev/null opened for writing.
inline int SetUpWholeRuns() {
  std::string pattern = (std::filesystem::temp_directory_path() / "planetvis-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  WorkFolder() = pattern;
  std::atexit([] { std::filesystem::remove_all(WorkFolder()); });
  const int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, STDOUT_FILENO);
  std::cerr.rdbuf(nullptr);
  return devNull;
}

inline void EmptyWorkFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(WorkFolder())) {
    std::filesystem::remove_all(entry.path());
  }
}

}  // namespace planetvis::fuzz
