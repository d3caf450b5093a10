// A run that shows no window maps none of the libraries the window needs: SDL, with the
// audio, codec and Wayland libraries it brings, is loaded only when a window opens; and
// a run that draws no PDF or PNG chart none of cairo's.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cli/options.h"
#include "cli/tool_run.h"
#include "tests/support/scratch_folder.h"

namespace planetvis {
namespace {

std::string MappedFiles() {
  std::ifstream maps("/proc/self/maps");
  std::ostringstream text;
  text << maps.rdbuf();
  return text.str();
}

TEST(LoadedLibraries, AHeadlessRunMapsNoWindowAudioOrCodecLibrary) {
  auto scratch = std::make_unique<test_support::ScratchFolder>("planetvis-maps");
  const std::filesystem::path folder = scratch->Path();
  const Expected<CommandLine, UsageFailure> parsed = ParseCommandLine(
      {"--year", "1993", "--planet", "2,5", "--latitude", "44.41", "--longitude", "26.1",
       "--timezone", "Europe/Bucharest", "--output", (folder / "{planet}.png").string(), "--table",
       (folder / "{planet}.csv").string(), "--chart", (folder / "{planet}.pdf").string()});
  ASSERT_TRUE(parsed) << parsed.error();
  ASSERT_EQ(RunWithOptions(parsed->request), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "venus.pdf"));
  scratch.reset();

  const std::string maps = MappedFiles();
  ASSERT_NE(maps.find("libc.so"), std::string::npos) << "no maps to read";
  for (const char* library :
       {"libSDL2", "libasound", "libpulse", "libsndfile", "libFLAC", "libvorbis", "libopus",
        "libmpg123", "libmp3lame", "libwayland", "libdecor", "libgbm", "libdrm", "libdbus",
        "libsystemd", "libgcrypt"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
  }
}

// Tables, the screen and an SVG chart need no cairo: it comes with its module at the
// first PDF chart, with fontconfig, FreeType and the X libraries it is built with.
TEST(LoadedLibraries, CairoIsLoadedOnlyForAPdfOrPngChart) {
  auto scratch = std::make_unique<test_support::ScratchFolder>("planetvis-maps");
  const std::filesystem::path folder = scratch->Path();
  const auto run = [&folder](const char* chart) {
    const Expected<CommandLine, UsageFailure> parsed = ParseCommandLine(
        {"--year", "1993", "--planet", "2", "--latitude", "44.41", "--longitude", "26.1", "--zone",
         "2", "--output", (folder / "venus.png").string(), "--table",
         (folder / "venus.csv").string(), "--chart", (folder / chart).string()});
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_EQ(RunWithOptions(parsed->request), 0) << chart;
    EXPECT_TRUE(std::filesystem::exists(folder / chart));
  };
  const char* const cairos[] = {"planetvis-cairo.so", "libcairo", "libfontconfig", "libfreetype",
                                "libpixman",          "libX11",   "libxcb"};
  run("venus.svg");
  std::string maps = MappedFiles();
  ASSERT_NE(maps.find("libc.so"), std::string::npos) << "no maps to read";
  for (const char* library : cairos) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
  }
  run("venus.pdf");
  maps = MappedFiles();
  for (const char* library : {"planetvis-cairo.so", "libcairo", "libfontconfig"}) {
    EXPECT_NE(maps.find(library), std::string::npos) << library << " is not mapped";
  }
}

}  // namespace
}  // namespace planetvis
