// The program driven by options alone: the same files as the dialogue, batches, checked
// values, clean streams and honest exits, zones and named time zones, the config file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"

namespace planetvis::e2e {
namespace {

using Arguments = std::vector<std::string>;

// Bucharest, as the dialogue's prompts give it.
const Arguments kBucharest = {"--latitude", "44.413888", "--longitude-hours",
                              "1.7397541",  "--zone",    "2"};

Arguments With(Arguments arguments, const Arguments& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The files a run left in its folder, apart from the harness's own.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.front() != '.') names.push_back(name);
  }
  return names;
}

RunSetup InFolder(const std::string& folder) {
  RunSetup setup;
  setup.workDir = folder;
  return setup;
}

RunSetup StdoutTo(const std::string& path) {
  RunSetup setup;
  setup.stdoutPath = path;
  return setup;
}

RunSetup ClosedPipe() {
  RunSetup setup;
  setup.stdoutClosedPipe = true;
  return setup;
}

class ToolTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& folder : folders_) std::filesystem::remove_all(folder);
  }
  RunResult Run(const Arguments& arguments, const std::string& input = "",
                const RunSetup& setup = {}) {
    RunResult result = RunPlanetvis(arguments, input, setup);
    if (setup.workDir.empty()) folders_.push_back(result.workDir);
    return result;
  }
  std::vector<std::string> folders_;
};

TEST_F(ToolTest, OptionsAndDialogueWriteTheSameFiles) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;  // after the zone
    Arguments options;
  };
  const Case cases[] = {
      {"hatching",
       {"d", "14", "15", "11", "137", "60"},
       {"--hatch", "14", "--colours", "15,11", "--margins", "137,60"}},
      {"hatching by default", {"d", "14", "15", "11", "137", "60"}, {}},
      {"no hatching",
       {"n", "1", "2", "3", "4", "120", "50"},
       {"--no-hatch", "--colours", "1,2,3,4", "--margins", "120,50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> answers = {"1993", "2", "44.413888", "1.7397541", "2"};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    const RunResult dialogue =
        Run({"--output", "chart.png", "--table", "times.csv"}, Answers(answers) + "\n");
    ASSERT_EQ(dialogue.exitStatus, 0) << dialogue.err;
    // The dialogue keeps the classic method; the command line has it when asked.
    const RunResult options =
        Run(With(With({"--year", "1993", "--planet", "venus", "--output", "chart.png", "--table",
                       "times.csv", "--method", "classic"},
                      kBucharest),
                 c.options));
    ASSERT_EQ(options.exitStatus, 0) << options.err;
    // Nothing but the files: no title screen, prompts or progress lines.
    EXPECT_EQ(options.out, "");
    EXPECT_EQ(ReadFile(options.File("chart.png")), ReadFile(dialogue.File("chart.png")));
    EXPECT_EQ(ReadFile(options.File("times.csv")), ReadFile(dialogue.File("times.csv")));
    EXPECT_FALSE(ReadFile(options.File("chart.png")).empty());
  }
}

TEST_F(ToolTest, BatchWritesWhatSingleRunsWrite) {
  const RunResult batch = Run(With({"--year", "1993", "--planet", "all", "--table", "{planet}.csv",
                                    "--output", "charts-{year}/{planet}.png"},
                                   kBucharest),
                              "");
  // The output folder must exist before the run: nothing is written without it.
  EXPECT_EQ(batch.exitStatus, 2);
  EXPECT_NE(batch.err.find("charts-1993"), std::string::npos) << batch.err;
  EXPECT_TRUE(FilesIn(batch.workDir).empty());

  std::filesystem::create_directory(batch.workDir + "/charts-1993");
  const RunResult again = Run(With({"--year", "1993", "--planet", "all", "--table", "{planet}.csv",
                                    "--output", "charts-{year}/{planet}.png"},
                                   kBucharest),
                              "", InFolder(batch.workDir));
  ASSERT_EQ(again.exitStatus, 0) << again.err;
  const char* names[] = {"mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"};
  for (int planet = 1; planet <= 7; ++planet) {
    const std::string name = names[planet - 1];
    SCOPED_TRACE(name);
    const RunResult single = Run(With({"--year", "1993", "--planet", std::to_string(planet),
                                       "--table", "one.csv", "--output", "one.png"},
                                      kBucharest));
    ASSERT_EQ(single.exitStatus, 0) << single.err;
    EXPECT_EQ(ReadFile(batch.File("charts-1993/" + name + ".png")),
              ReadFile(single.File("one.png")));
    EXPECT_EQ(ReadFile(batch.File(name + ".csv")), ReadFile(single.File("one.csv")));
  }
  // Without --output, a batch names its images after the planet and the year.
  const RunResult named = Run(With({"--year", "1993", "--planet", "venus,marte"}, kBucharest));
  ASSERT_EQ(named.exitStatus, 0) << named.err;
  EXPECT_TRUE(FileExists(named.File("venus-1993.png")));
  EXPECT_TRUE(FileExists(named.File("mars-1993.png")));
  EXPECT_EQ(FilesIn(named.workDir).size(), 2u);
}

// Every wrong option gives its message on one line, exit status 2, and nothing written.
TEST_F(ToolTest, WrongOptionsAreNamedAndNothingIsWritten) {
  const Arguments place = With({"--year", "1993", "--planet", "2"}, kBucharest);
  struct Case {
    Arguments arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--year", "40000"}, "--year: \"40000\" is not a year from -32768 to 32767"},
      {{"--planet", "pluto"}, "--planet: \"pluto\" is not a planet"},
      {{"--latitude", "91"}, "--latitude: \"91\" is not a latitude from -90 to 90 degrees"},
      {{"--longitude", "200E"}, "--longitude: \"200E\" is not a longitude from -180 to 180"},
      {{"--longitude-hours", "12.5"}, "--longitude-hours: \"12.5\" is not a longitude"},
      {{"--zone", "+14:30"}, "--zone: \"+14:30\" is not a zone from -12 to +14"},
      {{"--hatch", "16"}, "--hatch: \"16\" is not a colour from 0 to 15"},
      {{"--colours", "15,x"}, "--colours: \"x\" is not a colour from 0 to 15"},
      {{"--margins", "320,60"}, "--margins: \"320,60\" is not X,Y"},
      {{"--table-format", "xml"}, "--table-format: \"xml\" is not hours, clock or iso"},
      {{"--page", "a0"}, "--page: \"a0\" is not a4, a5, a3, letter or legal"},
      {{"--dpi", "0"}, "--dpi: \"0\" is not a resolution"},
      {{"--lang", "de"}, "--lang: \"de\" is not ro or en"},
      {{"--theme", "x"}, "--theme: \"x\" is not print, screen or mono"},
      {{"--orientation", "x"}, "--orientation: \"x\" is not portrait or landscape"},
      {With(place, {"--timezone", "Europe/Bucharest"}), "--zone and --timezone exclude"},
      {With(place, {"--no-hatch", "--colours", "15,11"}), "--colours: without hatching give"},
      {With(place, {"--colours", "1,2,3,4"}), "--colours: with hatching give FRAME,TWILIGHT"},
      {{"--year", "1993", "--latitude", "44"},
       "missing options: --planet, --longitude, --zone or --timezone"},
      {With({"--year", "1993", "--planet", "all", "--latitude", "44", "--longitude", "26",
             "--timezone", "Europe/Atlantis"},
            {}),
       "--timezone: unknown time zone \"Europe/Atlantis\""},
      {With(place, {"--planet", "1,2", "--output", "same.png"}),
       "--output same.png: several planets need {planet} in the file name"},
      {With(place, {"--planet", "1,2", "--table", "-"}),
       "--table -: several planets cannot share standard output"},
      {With(place, {"--output", "missing/chart.png"}),
       "cannot write missing/chart.png: folder missing"},
      {With(place, {"--precise", "--year", "900"}),
       "--method precise: the year 900 is outside 1000 to 3000"},
      {With(place, {"--method", "precise", "--year", "3001"}),
       "--method precise: the year 3001 is outside 1000 to 3000"},
      {With(place, {"--method", "fast"}), "--method: \"fast\" is not precise or classic"},
      {With(place, {"--method", "classic", "--moon", "--chart", "venus.svg"}),
       "--moon needs --method precise"},
      {With(place, {"--method", "classic", "--twilight", "civil", "--table", "-"}),
       "--twilight needs --method precise"},
      {With(place, {"--chart", "venus.txt"}),
       "--chart venus.txt: the name ends in none of .svg, .pdf, .png"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--year"}, "option --year needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const RunResult result = Run(c.arguments);
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    const std::vector<std::string> lines = Lines(result.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("planetvis: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    // A misused option also points to the help; a wrong value says only what was wrong.
    EXPECT_LE(lines.size(), 2u);
    if (lines.size() == 2) {
      EXPECT_EQ(lines[1], "Try 'planetvis --help' for more information.");
    }
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(FilesIn(result.workDir).empty());
  }
}

// The chart for print and the precise method, from the same options.
TEST_F(ToolTest, PrintChartAndPreciseTimes) {
  const Arguments venus = With({"--year", "1993", "--planet", "venus"}, kBucharest);
  const RunResult chart =
      Run(With(venus, {"--chart", "{planet}-{year}.svg", "--lang", "en", "--page", "a5"}));
  ASSERT_EQ(chart.exitStatus, 0) << chart.err;
  const std::string svg = ReadFile(chart.File("venus-1993.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // A print chart alone: no screen image beside it.
  EXPECT_EQ(FilesIn(chart.workDir).size(), 1u);

  const RunResult low = Run(With(venus, {"--table", "-", "--method", "classic"}));
  const RunResult precise = Run(With(venus, {"--table", "-", "--precise"}));
  ASSERT_EQ(precise.exitStatus, 0) << precise.err;
  // Outside the dialogue the precise method is the default for its years, said nowhere.
  const RunResult byDefault = Run(With(venus, {"--table", "-"}));
  EXPECT_EQ(byDefault.out, precise.out);
  EXPECT_EQ(byDefault.err, "");
  EXPECT_EQ(Run(With(venus, {"--table", "-", "--method", "precise"})).out, precise.out);
  const auto lowRows = Lines(low.out);
  const auto preciseRows = Lines(precise.out);
  ASSERT_EQ(preciseRows.size(), lowRows.size());
  EXPECT_EQ(preciseRows[0], lowRows[0]);
  // Sunrise on 1 January by both methods: the same to a couple of minutes, not the same.
  const double lowSunrise = std::stod(Fields(lowRows[1])[1]);
  const double preciseSunrise = std::stod(Fields(preciseRows[1])[1]);
  EXPECT_NEAR(preciseSunrise, lowSunrise, 2 / 60.0);
  EXPECT_NE(preciseRows, lowRows);
}

// A year the precise method does not cover takes the classic method, said in one line.
TEST_F(ToolTest, OtherYearsTakeTheClassicMethod) {
  for (const std::string year : {"999", "3001"}) {
    SCOPED_TRACE(year);
    const Arguments asked = With({"--year", year, "--planet", "venus", "--table", "-"}, kBucharest);
    const RunResult byDefault = Run(asked);
    EXPECT_EQ(byDefault.exitStatus, 0);
    EXPECT_EQ(byDefault.err, "planetvis: the year " + year +
                                 " is outside 1000 to 3000: the classic method is used\n");
    const RunResult classic = Run(With(asked, {"--method", "classic"}));
    EXPECT_EQ(classic.err, "");
    EXPECT_EQ(byDefault.out, classic.out);
    EXPECT_FALSE(classic.out.empty());
  }
}

// What the observer asks, by the precise method: the table's columns and the chart's
// curves, shade and phases under their names.
TEST_F(ToolTest, WhatTheObserverAsks) {
  const Arguments saturn = With({"--year", "2024", "--planet", "saturn"}, kBucharest);
  const RunResult result =
      Run(With(saturn, {"--moon", "--transit", "--min-altitude", "10", "--twilight", "nautical",
                        "--chart", "s.svg", "--table", "s.csv", "--events", "e.csv"}));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const std::vector<std::string> rows = Lines(ReadFile(result.File("s.csv")));
  ASSERT_EQ(rows.size(), 367u);
  EXPECT_EQ(rows[0],
            "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set,"
            "planet_above,planet_below,planet_transit,transit_altitude_deg,moonrise,moonset,"
            "moon_illuminated,elongation_deg,magnitude");
  const std::string svg = ReadFile(result.File("s.svg"));
  for (const char* id : {"curve-moonrise", "curve-moonset", "curve-planet-transit", "shade-moonlit",
                         "phase-full-moon"}) {
    EXPECT_NE(svg.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
  }
  // The events file has the Moon's phases among Saturn's phenomena, in the order of time:
  // the full Moon of 25 January 2024, 17:54 UT, before Saturn's conjunction.
  const std::vector<std::string> events = Lines(ReadFile(result.File("e.csv")));
  int phases = 0;
  std::size_t fullMoon = 0;
  std::size_t conjunction = 0;
  for (std::size_t i = 1; i < events.size(); ++i) {
    phases += events[i].find(",moon,") != std::string::npos;
    if (events[i].rfind("2024-01-25T17:5", 0) == 0) fullMoon = i;
    if (events[i].find("saturn,conjunction") != std::string::npos) conjunction = i;
    if (i > 1) {
      EXPECT_LT(events[i - 1].substr(0, 20), events[i].substr(0, 20));
    }
  }
  EXPECT_GE(phases, 48);
  ASSERT_GT(fullMoon, 0u);
  EXPECT_NE(events[fullMoon].find(",moon,full-moon,180.00,,"), std::string::npos);
  EXPECT_LT(fullMoon, conjunction);
}

TEST_F(ToolTest, HelpAndVersionFollowGnuHabits) {
  const RunResult help = Run({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("Usage: planetvis [OPTION]..."), std::string::npos);
  EXPECT_NE(help.out.find("Examples:"), std::string::npos);
  EXPECT_EQ(Run({"-h"}).out, help.out);
  const RunResult version = Run({"-V"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out.rfind("planetvis ", 0), 0u);
  // A failed write of the help is an error too.
  const RunResult full = Run({"--help"}, "", StdoutTo("/dev/full"));
  EXPECT_EQ(full.exitStatus, 1);
  EXPECT_EQ(full.err, "planetvis: cannot write to standard output: No space left on device\n");
}

// Libraries are never taken from the folder the program is started in: files there that
// bear the names of its libraries and of its PDF module are left alone.
TEST_F(ToolTest, NoLibraryIsLoadedFromTheCurrentFolder) {
  const std::string folder = MakeWorkDir();
  for (const char* name : {"libpng16.so.16", "libstdc++.so.6", "planetvis-cairo.so"})
    std::ofstream(folder + "/" + name) << "not a library";
  std::string err;
  EXPECT_EQ(RunShell("\"$PLANETVIS\" --year 2024 --latitude 44 --longitude 26 --zone 2 "
                     "--planet 2 --chart c.pdf",
                     folder, err),
            0)
      << err;
}

TEST_F(ToolTest, StandardOutputCarriesOnlyTheData) {
  // The dialogue's screens go to standard error when the table takes standard output.
  const RunResult table = Run(
      {"--table", "-", "--output", "chart.png"},
      Answers({"1993", "2", "44.413888", "1.7397541", "2", "d", "14", "15", "11", "137", "60"}) +
          "\n");
  ASSERT_EQ(table.exitStatus, 0) << table.err;
  const std::vector<std::string> rows = Lines(table.out);
  ASSERT_EQ(rows.size(), 366u);
  EXPECT_EQ(rows[0],
            "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set,"
            "elongation_deg,magnitude");
  EXPECT_NE(table.err.find("ANUL = "), std::string::npos);
  EXPECT_NE(table.err.find(" luna = 13  :"), std::string::npos);

  // --output - is the PNG itself.
  const RunResult image = Run(With(
      {"--year", "1993", "--planet", "2", "--output", "-", "--method", "classic"}, kBucharest));
  ASSERT_EQ(image.exitStatus, 0) << image.err;
  EXPECT_EQ(image.out, ReadFile(table.File("chart.png")));
  EXPECT_TRUE(FilesIn(image.workDir).empty());
}

TEST_F(ToolTest, WriteErrorsFailCleanly) {
  const Arguments venus = With({"--year", "1993", "--planet", "2"}, kBucharest);
  for (const Arguments& arguments :
       {With(venus, {"--table", "-"}), With(venus, {"--output", "-"})}) {
    SCOPED_TRACE(arguments.back());
    const RunResult full = Run(arguments, "", StdoutTo("/dev/full"));
    EXPECT_EQ(full.exitStatus, 1);
    EXPECT_EQ(full.err, "planetvis: cannot write to standard output: No space left on device\n");
    const RunResult closed = Run(arguments, "", ClosedPipe());
    EXPECT_EQ(closed.exitStatus, 1);
    EXPECT_EQ(closed.err, "planetvis: cannot write to standard output: Broken pipe\n");
    // Started with standard output closed, the data has nowhere to go.
    RunSetup none;
    none.stdoutClosed = true;
    const RunResult missing = Run(arguments, "", none);
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.err, "planetvis: cannot write to standard output: it is closed\n");
  }
  // A reader that stops early: the table is whole in the pipe before head leaves (status
  // 0), or the rest of it meets the closed pipe (status 1 and the message); never a
  // death by SIGPIPE, never a message of another kind.
  const std::string folder = Run({"--version"}).workDir;
  std::string err;
  const int status = RunShell(
      "set -o pipefail; \"$PLANETVIS\" --year 1993 --planet 2 --latitude 44.413888 "
      "--longitude-hours 1.7397541 --zone 2 --table - | head -c 10 > first; "
      "status=$?; test \"$(cat first)\" = date,sunri && exit $status",
      folder, err);
  if (status == 0) {
    EXPECT_EQ(err, "");
  } else {
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "planetvis: cannot write to standard output: Broken pipe\n");
  }
}

// A display that does not answer, or one of SDL's drivers that shows nothing, is no
// window: the run never waits for a key nobody can press. --window alone then fails; with
// a file asked for too, the file is written and the run succeeds.
TEST_F(ToolTest, AWindowOnlyWhereADisplayAnswers) {
  const std::string folder = Run({"--version"}).workDir;
  const std::string venus =
      "\"$PLANETVIS\" --year 2024 --latitude 44 --longitude 26 --zone 2 --planet 2 --window";
  struct Case {
    std::string environment, more;
    int status;
    std::string err;
  };
  const std::string alone = "planetvis: --window: no display is available\n";
  const std::string written =
      "planetvis: no window: no display is available; the files are written\n";
  for (const Case& c : std::vector<Case>{
           {"DISPLAY=:4711", "", 1, alone},
           {"DISPLAY=:4711 SDL_VIDEODRIVER=offscreen", "", 1, alone},
           {"DISPLAY=:4711 SDL_VIDEODRIVER=dummy", "", 1, alone},
           {"", "", 1, alone},
           {"DISPLAY=:4711", " --table t.csv", 0, "planetvis: table written to t.csv\n" + written},
       }) {
    SCOPED_TRACE(c.environment + c.more);
    std::filesystem::remove(folder + "/t.csv");
    std::string err;
    const int status =
        RunShell(c.environment + " timeout 30 " + venus + c.more + " --method classic </dev/null",
                 folder, err);
    EXPECT_EQ(status, c.status);
    // (A library may say why the display refused before our line.)
    EXPECT_TRUE(err.ends_with(c.err)) << err;
    EXPECT_EQ(FileExists(folder + "/t.csv"), !c.more.empty());
  }
  // The dialogue with piped answers ends and writes its screen as a PNG.
  std::string err;
  const std::string answers =
      "\\n1993\\n2\\n44.413888\\n1.7397541\\n2\\nd\\n14\\n15\\n11\\n137\\n60\\n\\n";
  EXPECT_EQ(
      RunShell("printf \"" + answers + "\" | DISPLAY=:4711 timeout 30 \"$PLANETVIS\"", folder, err),
      0)
      << err;
  EXPECT_TRUE(FileExists(folder + "/planetvis.png"));
}

// Many runs writing one target at once: a plain file or a symbolic link ends as one
// whole image, never a mix or a short one; a file with other names is refused by every
// run and keeps its bytes. Past the file size limit the write fails and says so. No run
// leaves a temporary file.
TEST_F(ToolTest, ConcurrentWritersAndTheFileSizeLimit) {
  const std::string folder = Run({"--version"}).workDir;
  const std::string venus =
      "\"$PLANETVIS\" --year 1993 --planet 2 --latitude 44 --longitude 26 --zone 2 "
      "--method classic";
  std::string err;
  ASSERT_EQ(RunShell(venus + " --output reference.png", folder, err), 0) << err;
  const std::string reference = ReadFile(folder + "/reference.png");
  ASSERT_EQ(RunShell("echo old > plain.png && echo old > real.png && ln -s real.png "
                     "symlinked.png && echo old > hard.png && ln hard.png other.png",
                     folder, err),
            0);
  for (const std::string target : {"plain.png", "symlinked.png", "hard.png"}) {
    SCOPED_TRACE(target);
    const int failures =
        RunShell("failed=0; pids=; for i in $(seq 20); do " + venus + " --output " + target +
                     " 2>/dev/null & pids=\"$pids $!\"; done; for pid in $pids; do "
                     "wait $pid || failed=$((failed + 1)); done; exit $failed",
                 folder, err);
    if (target == "hard.png") {
      EXPECT_EQ(failures, 20);
      EXPECT_EQ(ReadFile(folder + "/other.png"), "old\n");
      EXPECT_EQ(ReadFile(folder + "/hard.png"), "old\n");
    } else {
      EXPECT_EQ(failures, 0);
      EXPECT_TRUE(ReadFile(folder + "/" + target) == reference);
    }
  }
  EXPECT_EQ(RunShell("ulimit -f 4; " + venus + " --output big.png", folder, err), 1);
  EXPECT_EQ(err, "planetvis: cannot write big.png: File too large\n");
  EXPECT_FALSE(FileExists(folder + "/big.png"));
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".planetvis-")) << entry.path();
  }
}

// A config file is read only up to a size no config file reaches: an endless one or a
// folder given as one is refused with a line that says so, and a value in it is shown
// escaped.
TEST_F(ToolTest, ConfigFilesThatAreNoneAreRefused) {
  const std::string folder = Run({"--version"}).workDir;
  std::ofstream(folder + "/nul.conf", std::ios::binary) << std::string("theme = da\0rk\n", 14);
  const Arguments venus = With({"--year", "1993", "--planet", "2", "--table", "t.csv"}, kBucharest);
  struct Case {
    std::string config, err;
  };
  for (const Case& c : std::vector<Case>{
           {"/dev/zero", "planetvis: cannot read /dev/zero: a device, not a file\n"},
           {folder, "planetvis: cannot read " + folder + ": Is a directory\n"},
           {folder + "/nul.conf",
            "planetvis: " + folder +
                "/nul.conf:1: --theme: \"da\\x00rk\" is not print, screen or mono\n"},
       }) {
    SCOPED_TRACE(c.config);
    const RunResult result = Run(With(venus, {"--config", c.config}), "", InFolder(folder));
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, c.err);
    EXPECT_FALSE(FileExists(folder + "/t.csv"));
  }
}

// The zone's minutes and a western longitude in degrees move the times as they should.
TEST_F(ToolTest, HalfHourZoneAndWesternLongitude) {
  auto table = [this](const Arguments& place) {
    const RunResult result = Run(With(
        {"--year", "2023", "--planet", "jupiter", "--table", "-", "--method", "classic"}, place));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    return Lines(result.out);
  };
  // New York: in degrees west or in hours, the same table.
  const auto degrees = table({"--latitude", "40.71N", "--longitude", "74.01W", "--zone", "-5"});
  const auto hours = table({"--latitude", "40.71", "--longitude-hours", "-4.934", "--zone", "-5"});
  EXPECT_EQ(degrees, hours);
  ASSERT_EQ(degrees.size(), 366u);
  // 1 January 2023 in New York: sunrise 7:20 and sunset 16:40 EST.
  const auto newYear = Fields(degrees[1]);
  EXPECT_NEAR(std::stod(newYear[1]), 7 + 20 / 60.0, 3 / 60.0);
  EXPECT_NEAR(std::stod(newYear[2]), 16 + 40 / 60.0, 3 / 60.0);

  // Delhi's longitude at UT+0 and at UT+5:30: every time 5.5 hours later.
  const Arguments delhi = {"--latitude", "28.61", "--longitude", "77.21E"};
  const auto ut = table(With(delhi, {"--zone", "0"}));
  const auto india = table(With(delhi, {"--zone", "+5:30"}));
  ASSERT_EQ(ut.size(), india.size());
  int compared = 0;
  for (std::size_t row = 1; row < ut.size(); ++row) {
    const auto a = Fields(ut[row]);
    const auto b = Fields(india[row]);
    for (std::size_t column : {1, 2, 3, 4}) {  // the Sun's and the twilight's times
      // Events near either day's edges start their refinement elsewhere: left out.
      const double hours = std::stod(a[column]);
      if (hours < 1 || hours > 17) continue;
      const double shifted = hours + 5.5;
      EXPECT_NEAR(std::stod(b[column]), shifted, 0.02) << ut[row];
      ++compared;
    }
  }
  EXPECT_GT(compared, 800);
}

TEST_F(ToolTest, NamedZoneFollowsTheClocks) {
  const Arguments bucharest = {"--year",         "2024",        "--planet", "venus",   "--latitude",
                               "44.4139N",       "--longitude", "26.0963E", "--table", "-",
                               "--table-format", "clock",       "--method", "classic"};
  const RunResult named = Run(With(bucharest, {"--timezone", "Europe/Bucharest"}));
  ASSERT_EQ(named.exitStatus, 0) << named.err;
  const RunResult fixed = Run(With(bucharest, {"--zone", "2"}));
  ASSERT_EQ(fixed.exitStatus, 0) << fixed.err;
  const auto namedRows = Lines(named.out);
  const auto fixedRows = Lines(fixed.out);
  ASSERT_EQ(namedRows.size(), 367u);
  const std::string times =
      "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise,planet_set";
  EXPECT_EQ(fixedRows[0], times + ",elongation_deg,magnitude");
  EXPECT_EQ(namedRows[0], times + ",utc_offset,elongation_deg,magnitude");
  auto minutes = [](const std::string& clock) {
    return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3));
  };
  struct Case {
    const char* date;
    int row;  // 1 January is row 1
    const char* offset;
  };
  for (const Case& c : {Case{"2024-03-29", 89, "+02:00"}, Case{"2024-03-30", 90, "+02:00"},
                        Case{"2024-03-31", 91, "+02:00/+03:00"}, Case{"2024-04-01", 92, "+03:00"},
                        Case{"2024-10-26", 300, "+03:00"}, Case{"2024-10-27", 301, "+03:00/+02:00"},
                        Case{"2024-10-28", 302, "+02:00"}}) {
    SCOPED_TRACE(c.date);
    const auto a = Fields(namedRows[static_cast<std::size_t>(c.row)]);
    const auto b = Fields(fixedRows[static_cast<std::size_t>(c.row)]);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0], c.date);
    EXPECT_EQ(a[7], c.offset);
    // The planet's place at the day's 0 h moves with the clock's midnight.
    EXPECT_EQ(a[9], b[8]);
    // Sunrise and sunset on the clock: an hour later in summer time. On the days the
    // clocks change (the offsets before and after), both come after the change.
    const std::string offset = c.offset;
    const int shift = offset.substr(offset.size() - 6) == "+03:00" ? 60 : 0;
    for (std::size_t column : {1, 2}) {
      EXPECT_NEAR(minutes(a[column]), minutes(b[column]) + shift, 1) << a[column];
    }
  }
}

TEST_F(ToolTest, ConfigFileHoldsTheSavedPlace) {
  const RunResult plain = Run(With(
      {"--year", "1993", "--planet", "2", "--output", "a.png", "--method", "classic"}, kBucharest));
  ASSERT_EQ(plain.exitStatus, 0) << plain.err;
  const std::string folder = plain.workDir;
  std::filesystem::create_directories(folder + "/.config/planetvis");
  {
    std::ofstream(folder + "/.config/planetvis/planetvis.conf")
        << "# Bucharest\nlatitude = 44.413888\nlongitude-hours = 1.7397541\nzone = 5\n"
        << "method = classic\n";
    std::ofstream(folder + "/.other.conf") << "zone = +14\nmethod = classic\n";
  }
  // The file gives the place, the command line wins over it.
  const RunResult saved =
      Run({"--year", "1993", "--planet", "2", "--zone", "2", "--output", "b.png"}, "",
          InFolder(folder));
  ASSERT_EQ(saved.exitStatus, 0) << saved.err;
  EXPECT_EQ(ReadFile(saved.File("b.png")), ReadFile(plain.File("a.png")));
  // --config names another file; a wrong value there is named with its line.
  const RunResult other =
      Run({"--config", ".other.conf", "--year", "1993", "--planet", "2", "--latitude", "44.413888",
           "--longitude-hours", "1.7397541", "--zone", "2", "--output", "c.png"},
          "", InFolder(folder));
  ASSERT_EQ(other.exitStatus, 0) << other.err;
  EXPECT_EQ(ReadFile(other.File("c.png")), ReadFile(plain.File("a.png")));
  { std::ofstream(folder + "/.other.conf") << "\nzone = +15\n"; }
  const RunResult wrong = Run({"--config", ".other.conf", "--year", "1993"}, "", InFolder(folder));
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.err.rfind("planetvis: .other.conf:2: --zone: \"+15\"", 0), 0u) << wrong.err;
  const RunResult missing =
      Run({"--config", "nowhere.conf", "--year", "1993"}, "", InFolder(folder));
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_EQ(missing.err.rfind("planetvis: cannot read nowhere.conf: ", 0), 0u) << missing.err;
  // The dialogue stays as it is, whatever the file holds.
  const RunResult dialogue = Run(
      {"--output", "d.png"},
      Answers({"1993", "2", "44.413888", "1.7397541", "2", "d", "14", "15", "11", "137", "60"}) +
          "\n",
      InFolder(folder));
  ASSERT_EQ(dialogue.exitStatus, 0) << dialogue.err;
  EXPECT_EQ(ReadFile(dialogue.File("d.png")), ReadFile(plain.File("a.png")));
}

TEST_F(ToolTest, OutputFoldersAreCheckedBeforeTheDialogue) {
  const RunResult result = Run({"--output", "missing/chart.png"}, Answers({"1993"}));
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");  // no title screen
  EXPECT_NE(result.err.find("cannot write missing/chart.png: folder missing"), std::string::npos)
      << result.err;
}

const Arguments kBucharest2024 = {"--year",   "2024",        "--latitude",
                                  "44.4139N", "--longitude", "26.0963E"};

// The events alone: no image, no table, only the file; its local times follow the
// named zone's clocks at each instant.
TEST_F(ToolTest, EventsCsvOfThePlanetsAskedInTheZonesTime) {
  const RunResult run = Run(With(kBucharest2024, {"--planet", "mars,saturn", "--timezone",
                                                  "Europe/Bucharest", "--events", "events.csv"}),
                            "");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "planetvis: events written to events.csv\n");
  const std::vector<std::string> rows = Lines(ReadFile(run.File("events.csv")));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "utc,local,planet,kind,elongation_deg,magnitude,detail");
  // Saturn's conjunction of 28 February (winter time) and opposition of 8 September
  // (summer time), and Mars passing Saturn on 10 April.
  auto find = [&](const std::string& text) {
    for (const std::string& row : rows) {
      if (row.find(text) != std::string::npos) return row;
    }
    return std::string();
  };
  const std::string conjunction = find("saturn,conjunction");
  ASSERT_GE(conjunction.size(), 47u);
  EXPECT_EQ(conjunction.substr(0, 14), "2024-02-28T21:");
  EXPECT_EQ(conjunction.substr(21, 14), "2024-02-28T23:");
  EXPECT_EQ(conjunction.substr(40, 7), "+02:00,");
  EXPECT_NE(find("saturn,opposition").find("+03:00,saturn,opposition,"), std::string::npos);
  EXPECT_EQ(find("mars,planet-conjunction").substr(0, 10), "2024-04-10");
  EXPECT_NE(find("mars,planet-conjunction").find("deg north of saturn"), std::string::npos);
}

TEST_F(ToolTest, EventsRefusedBeforeAnyWork) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--year", "900", "--events", "e.csv"},
       "planetvis: --events: the year 900 is outside 1000 to 3000\n"},
      {{"--events", "-", "--table", "-"},
       "planetvis: --table - and --events - cannot both use standard output\n"},
      {{"--events", "{planet}.csv"},
       "planetvis: --events {planet}.csv: one file holds every planet's events, {planet} has "
       "no place in its name\n"},
      {{"--events", "missing/e.ics"},
       "planetvis: cannot write missing/e.ics: folder missing: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = With({"--year", "2024", "--planet", "venus", "--latitude",
                                               "44.4", "--longitude", "26.1", "--zone", "2"},
                                              c.arguments);
    const RunResult run = Run(arguments);
    EXPECT_EQ(run.exitStatus, 2) << c.message;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
}

// The overview sheet: every planet's curves by its name, one file for all; the yearbook:
// the overview, a page a planet, the phenomena's table, titled in its metadata.
TEST_F(ToolTest, OverviewAndYearbookOfThePlanetsAsked) {
  const RunResult run = Run(
      With(kBucharest2024, {"--zone", "2", "--sheet", "overview", "--chart", "planets-{year}.svg",
                            "--yearbook", "book.pdf", "--place-name", "Bucharest"}),
      "");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // (A build with the leak checker may add its report of fontconfig's suppressed leaks.)
  EXPECT_EQ(run.err.rfind("planetvis: overview written to planets-2024.svg\n"
                          "planetvis: yearbook written to book.pdf\n",
                          0),
            0u)
      << run.err;
  const std::string svg = ReadFile(run.File("planets-2024.svg"));
  for (const char* planet :
       {"mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"}) {
    for (const char* end : {"-rise", "-set"}) {
      const std::string id = std::string("id=\"curve-") + planet + end + "\"";
      EXPECT_NE(svg.find(id), std::string::npos) << id;
    }
  }
  EXPECT_NE(svg.find("id=\"marks-saturn-opposition\""), std::string::npos);
  EXPECT_EQ(svg.find("curve-planet-rise"), std::string::npos);
  const std::string pdfinfo = "pdfinfo " + run.File("book.pdf");
  FILE* pipe = popen(pdfinfo.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  // Seven planets: the overview, seven charts (Mercury's phenomena continued on a page
  // after its chart, every chart at one size) and the page of the year's phenomena.
  EXPECT_NE(text.find("Pages:           10\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Title:           Planetele în 2024, Bucharest\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Subject:         Secțiunea planetelor: Mercur, Venus, Marte, Jupiter, "
                      "Saturn, Uranus, Neptun; Bucharest; 2024\n"),
            std::string::npos)
      << text;
}

TEST_F(ToolTest, SheetsRefusedBeforeAnyWork) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--sheet", "overview"}, "planetvis: --sheet overview draws into --chart FILE: give it\n"},
      {{"--sheet", "all"}, "planetvis: --sheet: \"all\" is not planet or overview\n"},
      {{"--yearbook", "book.svg"},
       "planetvis: --yearbook book.svg: the yearbook is a PDF, its name ends in .pdf\n"},
      {{"--yearbook", "{planet}.pdf"},
       "planetvis: --yearbook {planet}.pdf: one file holds every planet, {planet} has no place "
       "in its name\n"},
      {{"--year", "900", "--yearbook", "book.pdf"},
       "planetvis: --yearbook: the year 900 is outside 1000 to 3000\n"},
      {{"--sheet", "overview", "--chart", "a.pdf", "--yearbook", "a.pdf"},
       "planetvis: --chart and --yearbook name the same file\n"},
  };
  for (const auto& c : cases) {
    const RunResult run =
        Run(With({"--year", "2024", "--latitude", "44.4", "--longitude", "26.1", "--zone", "2"},
                 c.arguments));
    EXPECT_EQ(run.exitStatus, 2) << c.message;
    EXPECT_EQ(run.err, c.message);
  }
}

}  // namespace
}  // namespace planetvis::e2e
