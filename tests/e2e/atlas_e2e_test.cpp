// The atlas: places from a file, cities from the gazetteer, shards that add up to the
// whole run, a manifest that lets a stopped run resume.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"

namespace planetvis::e2e {
namespace {

using Arguments = std::vector<std::string>;

constexpr const char* kPlaces =
    "name,latitude,longitude,timezone\n"
    "Bucuresti,44.4139N,26.0963E,Europe/Bucharest\n"
    "Reykjavik,64.1466,21.9426W,Atlantic/Reykjavik\n"
    "Quito,0.1807S,78.4678W,-5\n"
    "Delhi,28.6139,77.209,+5:30\n"
    "Ushuaia,54.8019S,68.303W,America/Argentina/Ushuaia\n"
    "\"Cluj-Napoca, RO\",,,\n"
    "Zurich,,,\n"
    "Tromso,69.6492,18.9553,Europe/Oslo\n"
    "\"Paris, FR\",,,\n"
    "Sydney,33.8688S,151.2093E,Australia/Sydney\n";

const Arguments kAtlas = {"--places", "places.csv",
                          "--year",   "2024",
                          "--planet", "2,5",
                          "--output", "out/{place}-{planet}.png",
                          "--table",  "out/{place}-{planet}.csv"};

Arguments With(Arguments arguments, const Arguments& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A working folder with the places file and the outputs' folder.
std::string AtlasFolder(const std::string& places = kPlaces) {
  const std::string folder = MakeWorkDir();
  WriteText(folder + "/places.csv", places);
  std::filesystem::create_directory(folder + "/out");
  return folder;
}

RunSetup InFolder(const std::string& folder, std::vector<std::string> environment = {}) {
  RunSetup setup;
  setup.workDir = folder;
  setup.environment = std::move(environment);
  return setup;
}

// Every file under `folder`/out by name, with its bytes; not the temporary files of
// writes a kill cut short.
std::map<std::string, std::string> Outputs(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/out")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".planetvis-", 0) != 0) files[name] = ReadFile(entry.path().string());
  }
  return files;
}

// A manifest's lines after its header, sorted.
std::vector<std::string> ManifestLines(const std::string& path) {
  std::istringstream in(ReadFile(path));
  std::vector<std::string> lines;
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "path\tplace\tplanet\tyear\tbytes\tsha256\toptions");
  while (std::getline(in, line)) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(Atlas, ShardsTogetherWriteExactlyTheFilesOfTheWholeRun) {
  const std::string whole = AtlasFolder();
  const RunResult all = RunPlanetvis(With(kAtlas, {"--manifest", "all.tsv"}), "", InFolder(whole));
  ASSERT_EQ(all.exitStatus, 0) << all.err;
  EXPECT_EQ(all.err, "");  // no progress line off a terminal, no line an output
  const auto expected = Outputs(whole);
  ASSERT_EQ(expected.size(), 10u * 2 * 2);
  EXPECT_EQ(ManifestLines(whole + "/all.tsv").size(), expected.size());

  const std::string sharded = AtlasFolder();
  std::vector<std::string> shardLines;
  for (int k = 1; k <= 3; ++k) {
    const std::string manifest = "shard-" + std::to_string(k) + ".tsv";
    // The second shard as a Slurm job array's task 1 of 0-2 finds it.
    const Arguments shard =
        k == 2 ? Arguments{"--shard", "auto"} : Arguments{"--shard", std::to_string(k) + "/3"};
    const RunResult part =
        RunPlanetvis(With(With(kAtlas, shard), {"--manifest", manifest}), "",
                     InFolder(sharded, {"SLURM_ARRAY_TASK_ID=1", "SLURM_ARRAY_TASK_COUNT=3"}));
    ASSERT_EQ(part.exitStatus, 0) << part.err;
    const auto lines = ManifestLines(sharded + "/" + manifest);
    EXPECT_GE(lines.size(), 12u);
    shardLines.insert(shardLines.end(), lines.begin(), lines.end());
  }
  EXPECT_TRUE(Outputs(sharded) == expected);
  std::sort(shardLines.begin(), shardLines.end());
  EXPECT_EQ(shardLines, ManifestLines(whole + "/all.tsv"));
}

TEST(Atlas, ResumeAfterARunKilledHalfwayEndsAsAnUninterruptedRun) {
  std::string places = "name,latitude,longitude,timezone\n";
  for (int i = 0; i < 120; ++i) {
    places.append("P").append(std::to_string(i)).append(",").append(std::to_string(-60 + i));
    places.append(",").append(std::to_string(-170 + (3 * i) % 340));
    places.append(",+").append(std::to_string(i % 12)).append("\n");
  }
  const Arguments atlas = {"--places",   "places.csv",
                           "--year",     "2024",
                           "--planet",   "all",
                           "--output",   "out/{place}-{planet}.png",
                           "--table",    "out/{place}-{planet}.csv",
                           "--chart",    "out/{place}-{planet}.svg",
                           "--manifest", "manifest.tsv"};
  const std::string whole = AtlasFolder(places);
  ASSERT_EQ(RunPlanetvis(atlas, "", InFolder(whole)).exitStatus, 0);

  const std::string resumed = AtlasFolder(places);
  std::string command = "\"$PLANETVIS\"";
  for (const std::string& argument : atlas) command += " '" + argument + "'";
  // Killed once a third of the outputs are in the manifest; the wait also ends when the
  // run does (a zombie or gone), so that a run stopped early fails below, not hangs.
  std::string err;
  ASSERT_EQ(
      RunShell(command +
                   " & pid=$!; "
                   "until [ \"$(wc -l < manifest.tsv 2>/dev/null || echo 0)\" -gt 840 ]; "
                   "do case \"$(cut -d\" \" -f3 /proc/$pid/stat 2>/dev/null)\" in Z|\"\") break;; "
                   "esac; sleep 0.01; done; kill -9 $pid; wait $pid; exit 0",
               resumed, err),
      0)
      << err;
  const std::size_t listed = ManifestLines(resumed + "/manifest.tsv").size();
  EXPECT_LT(listed, 120u * 7 * 3) << "the run ended before it was killed";
  const RunResult rest = RunPlanetvis(With(atlas, {"--resume"}), "", InFolder(resumed));
  ASSERT_EQ(rest.exitStatus, 0) << rest.err;
  EXPECT_TRUE(Outputs(resumed) == Outputs(whole));
  EXPECT_TRUE(ReadFile(resumed + "/manifest.tsv") == ReadFile(whole + "/manifest.tsv"));

  // A file changed since is made again; the others are kept as they are.
  WriteText(resumed + "/out/P7-venus.csv", "changed");
  const std::string kept = resumed + "/out/P8-venus.csv";
  const auto old = std::filesystem::last_write_time(kept) - std::chrono::hours(1000);
  std::filesystem::last_write_time(kept, old);
  ASSERT_EQ(RunPlanetvis(With(atlas, {"--resume"}), "", InFolder(resumed)).exitStatus, 0);
  EXPECT_TRUE(Outputs(resumed) == Outputs(whole));
  EXPECT_EQ(std::filesystem::last_write_time(kept), old);
}

// A resumed run keeps only the files its own options would make: after a change of the
// year, the table's form, the method or the language every file is made again, and the
// line says why; an unchanged run keeps every file as it is.
TEST(Atlas, ResumeKeepsOnlyWhatTheSameOptionsMade) {
  const Arguments atlas = {
      "--places",        "places.csv", "--year",          "2025",       "--planet", "2", "--table",
      "out/{place}.csv", "--chart",    "out/{place}.svg", "--manifest", "m.tsv"};
  const std::string three =
      "name,latitude,longitude,timezone\nA,44,26,+2\nB,-33.9,18.4,+2\nC,60,25,Europe/Helsinki\n";
  const struct {
    Arguments change;
    std::string line;
  } cases[] = {
      {{}, "planetvis: --resume: 3 of 3 charts kept as the manifest lists them\n"},
      {{"--year", "2026"},
       "planetvis: --resume: 0 of 3 charts kept as the manifest lists them; "
       "made again: 3 made with other options\n"},
      {{"--table-format", "iso"}, ""},
      {{"--method", "classic"}, ""},
      {{"--lang", "en"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change.empty() ? "unchanged" : c.change[0]);
    const std::string folder = AtlasFolder(three);
    ASSERT_EQ(RunPlanetvis(atlas, "", InFolder(folder)).exitStatus, 0);
    const std::string kept = folder + "/out/A.csv";
    const auto old = std::filesystem::last_write_time(kept) - std::chrono::hours(1000);
    std::filesystem::last_write_time(kept, old);
    const RunResult resumed =
        RunPlanetvis(With(With(atlas, c.change), {"--resume"}), "", InFolder(folder));
    ASSERT_EQ(resumed.exitStatus, 0) << resumed.err;
    if (!c.line.empty()) {
      EXPECT_EQ(resumed.err, c.line);
    }
    const std::string fresh = AtlasFolder(three);
    ASSERT_EQ(RunPlanetvis(With(atlas, c.change), "", InFolder(fresh)).exitStatus, 0);
    EXPECT_TRUE(Outputs(folder) == Outputs(fresh));
    EXPECT_EQ(ReadFile(folder + "/m.tsv"), ReadFile(fresh + "/m.tsv"));
    EXPECT_EQ(std::filesystem::last_write_time(kept) == old, c.change.empty());
    if (!c.change.empty()) {
      EXPECT_NE(resumed.err.find("0 of 3 charts kept"), std::string::npos) << resumed.err;
    }
  }
}

// A FIFO where a file is expected never holds a run up: named as a place's zone, or put
// in place of an output that a resumed run would read back.
TEST(Atlas, AFifoNeverHoldsARunUp) {
  const std::string folder = AtlasFolder();
  ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
  WriteText(folder + "/zones.csv", "name,latitude,longitude,timezone\nA,44,26," + folder +
                                       "/fifo\nB,1,2,../../../../etc/localtime\nC,1,2,+1\n");
  std::string err;
  EXPECT_EQ(RunShell("timeout 60 \"$PLANETVIS\" --places zones.csv --year 2025 --planet 2 --table "
                     "'out/{place}.csv'",
                     folder, err),
            1);
  EXPECT_NE(err.find("zones.csv:2: unknown time zone"), std::string::npos) << err;
  EXPECT_NE(err.find("zones.csv:3: unknown time zone"), std::string::npos) << err;
  EXPECT_EQ(Outputs(folder).size(), 1u);

  const Arguments atlas = {"--places", "places.csv", "--year",          "2025",       "--planet",
                           "5",        "--table",    "out/{place}.csv", "--manifest", "m.tsv"};
  ASSERT_EQ(RunPlanetvis(atlas, "", InFolder(folder)).exitStatus, 0);
  const std::string delhi = ReadFile(folder + "/out/Delhi.csv");
  std::filesystem::remove(folder + "/out/Delhi.csv");
  ASSERT_EQ(mkfifo((folder + "/out/Delhi.csv").c_str(), 0600), 0);
  std::string command = "timeout 60 \"$PLANETVIS\"";
  for (const std::string& argument : With(atlas, {"--resume"})) command += " '" + argument + "'";
  EXPECT_EQ(RunShell(command, folder, err), 2) << err;
  EXPECT_EQ(err,
            "planetvis: --table \"out/Delhi.csv\": a FIFO, not a file; an atlas writes "
            "files it can list\n");
  std::filesystem::remove(folder + "/out/Delhi.csv");
  EXPECT_EQ(RunShell(command, folder, err), 0) << err;
  EXPECT_NE(err.find("1 changed or missing"), std::string::npos) << err;
  EXPECT_EQ(ReadFile(folder + "/out/Delhi.csv"), delhi);
}

// The manifest lists the outputs and never takes the place of one, nor of the places
// file or the config file it was given; refused before any work, naming both.
TEST(Atlas, TheManifestOverwritesNothing) {
  const std::string folder = AtlasFolder(
      "name,latitude,longitude,timezone\nmanifest,1,2,+0\nParis,48.85,2.35,Europe/Paris\n");
  WriteText(folder + "/saved.conf", "zone = 2\n");
  const Arguments venus = {"--year", "2025", "--planet", "2"};
  const Arguments here = {"--latitude", "1", "--longitude", "2", "--zone", "0"};
  const struct {
    Arguments options;
    std::string err;
  } cases[] = {
      {{"--places", "places.csv", "--table", "out/{place}.csv", "--manifest", "places.csv"},
       "planetvis: --manifest \"places.csv\" and --places name the same file\n"},
      {With(here, {"--table", "same.tsv", "--manifest", "same.tsv"}),
       "planetvis: --table \"same.tsv\" and --manifest name the same file\n"},
      {{"--places", "places.csv", "--table", "out/{place}.tsv", "--manifest", "out/manifest.tsv"},
       "planetvis: --table \"out/manifest.tsv\" and --manifest name the same file\n"},
      {With(here, {"--table", "places.csv", "--places", "places.csv"}),
       "planetvis: --latitude names one place: not with --places, whose file names each place\n"},
      {With(here, {"--table", "saved.conf", "--config", "saved.conf"}),
       "planetvis: --table \"saved.conf\" and --config name the same file\n"},
      {With(here, {"--table", "-", "--manifest", "-"}),
       "planetvis: --table - and --manifest - cannot both use standard output\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const RunResult run = RunPlanetvis(With(venus, c.options), "", InFolder(folder));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(Outputs(folder).empty());
    EXPECT_EQ(ReadFile(folder + "/saved.conf"), "zone = 2\n");
  }
  EXPECT_EQ(ReadFile(folder + "/places.csv").rfind("name,latitude", 0), 0u);
}

// A manifest on standard output or a pipe comes once, whole, at the end; a manifest that
// another run is writing is refused before anything is written.
TEST(Atlas, TheManifestOnStandardOutputOnceAndForOneRunAtATime) {
  const std::string folder = AtlasFolder();
  const std::string run =
      "\"$PLANETVIS\" --year 2025 --planet 2 --latitude 1 --longitude 2 --zone 0 --table "
      "out/t.csv ";
  std::string err;
  ASSERT_EQ(RunShell(run + "--manifest - > dash.tsv", folder, err), 0) << err;
  ASSERT_EQ(RunShell(run + "--manifest /dev/stdout | cat > pipe.tsv", folder, err), 0) << err;
  for (const char* name : {"/dash.tsv", "/pipe.tsv"}) {
    EXPECT_EQ(ManifestLines(folder + name).size(), 1u) << name;
  }
  EXPECT_EQ(RunShell("flock m.tsv sleep 3 & sleep 0.5; " + run + "--manifest m.tsv", folder, err),
            2);
  EXPECT_EQ(err,
            "planetvis: --manifest m.tsv: another run is writing it; give each run (each shard) "
            "a manifest of its own\n");
}

TEST(Atlas, EachBadLineIsReportedAndTheOthersWritten) {
  const std::string folder = AtlasFolder(
      "name,latitude,longitude,timezone\n"
      "Good,44,26,+2\n"
      "North,95N,26,+2\n"
      "Mars,44,26,Mars/Olympus_Mons\n"
      ",44,26,+2\n"
      "Good,45,27,+2\n" +
      std::string(1 << 20, 'x') +
      "\n"
      "Also good,-33.9,18.4,Africa/Johannesburg\n");
  const RunResult run = RunPlanetvis(With(kAtlas, {"--planet", "3"}), "", InFolder(folder));
  EXPECT_EQ(run.exitStatus, 1);
  for (const char* line :
       {"places.csv:3: \"95N\" is not a latitude",
        "places.csv:4: unknown time zone \"Mars/Olympus_Mons\"",
        "places.csv:5: the place has no name", "places.csv:6: \"Good\" has the file name of line 2",
        "places.csv:7: longer than 4096 bytes"}) {
    EXPECT_NE(run.err.find(std::string("planetvis: ") + line), std::string::npos) << line;
  }
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 5) << run.err;
  const auto files = Outputs(folder);
  EXPECT_EQ(files.size(), 4u);
  EXPECT_TRUE(files.count("Good-mars.csv") && files.count("Also_good-mars.png"));
}

TEST(Atlas, RefusesPatternsThatPlacesWouldShare) {
  const std::string folder = AtlasFolder();
  const RunResult run = RunPlanetvis(
      {"--places", "places.csv", "--year", "2024", "--planet", "2", "--table", "out/{planet}.csv"},
      "", InFolder(folder));
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err,
            "planetvis: --table out/{planet}.csv: several places need {place} in the file name\n");
  EXPECT_TRUE(Outputs(folder).empty());
  const RunResult noPlace =
      RunPlanetvis({"--year", "2024", "--planet", "2", "--latitude", "1", "--longitude", "2",
                    "--zone", "0", "--table", "{place}.csv"},
                   "");
  EXPECT_EQ(noPlace.exitStatus, 2);
  EXPECT_EQ(noPlace.err, "planetvis: --table {place}.csv: {place} needs --places or --city\n");
}

// A place of an atlas gets the very files a chart run of that place alone gets.
TEST(Atlas, EachPlacesFilesAreThoseOfItsOwnChartRun) {
  const std::string folder = AtlasFolder();
  const Arguments atlas = {
      "--places",        "places.csv", "--year",          "2024",       "--planet", "5", "--table",
      "out/{place}.csv", "--chart",    "out/{place}.svg", "--manifest", "out/m.tsv"};
  ASSERT_EQ(RunPlanetvis(atlas, "", InFolder(folder)).exitStatus, 0);
  for (const Arguments& place :
       {Arguments{"Delhi", "28.6139", "77.209", "--zone", "+5:30"},
        Arguments{"Sydney", "33.8688S", "151.2093E", "--timezone", "Australia/Sydney"}}) {
    const RunResult alone = RunPlanetvis(
        {"--year", "2024", "--planet", "5", "--latitude", place[1], "--longitude", place[2],
         place[3], place[4], "--place-name", place[0], "--table", "t.csv", "--chart", "c.svg"},
        "");
    ASSERT_EQ(alone.exitStatus, 0) << alone.err;
    EXPECT_EQ(ReadFile(folder + "/out/" + place[0] + ".csv"), ReadFile(alone.File("t.csv")));
    EXPECT_EQ(ReadFile(folder + "/out/" + place[0] + ".svg"), ReadFile(alone.File("c.svg")));
  }
  EXPECT_EQ(ManifestLines(folder + "/out/m.tsv").size(), 20u);
}

// A places file or a manifest that is no file is refused in one line, at once, whatever
// it would give to read: a device, a folder, a FIFO nobody writes to, under a 2 GB limit
// of the address space.
TEST(Atlas, InputsThatAreNoFileAreRefusedInOneLine) {
  const std::string folder = AtlasFolder();
  ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
  const std::string chart = "\"$PLANETVIS\" --year 2024 --planet 2 --table out/t.csv ";
  const struct {
    std::string options;
    std::string err;
  } cases[] = {
      {"--places /dev/zero", "planetvis: --places: cannot read /dev/zero: a device, not a file\n"},
      {"--places /", "planetvis: --places: cannot read /: Is a directory\n"},
      {"--places fifo", "planetvis: --places fifo: no places\n"},
      {"--places missing.csv",
       "planetvis: --places: cannot read missing.csv: No such file or directory\n"},
      {"--latitude 1 --longitude 2 --zone 0 --manifest /dev/zero --resume",
       "planetvis: --manifest: cannot read /dev/zero: a device, not a file\n"},
      {"--latitude 1 --longitude 2 --zone 0 --manifest out --resume",
       "planetvis: --manifest: cannot read out: Is a directory\n"},
  };
  // AddressSanitizer reserves far more address space than the limit allows.
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;
#else
  const std::string limit = "ulimit -v 2000000; ";
#endif
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(RunShell(limit + chart + c.options, folder, err), 2) << c.options;
    EXPECT_EQ(err, c.err);
    EXPECT_TRUE(Outputs(folder).empty()) << c.options;
  }
}

TEST(City, NamesThePlaceAndItsZoneOrIsRefusedWithTheCandidates) {
  const Arguments chart = {"--year", "2024", "--planet", "venus", "--table", "-"};
  // Accents left out, and the same city in another case.
  const RunResult zurich = RunPlanetvis(With(chart, {"--city", "ZURICH"}), "");
  ASSERT_EQ(zurich.exitStatus, 0) << zurich.err;
  const RunResult typed = RunPlanetvis(
      With(chart, {"--latitude", "47.36667", "--longitude", "8.55", "--timezone", "Europe/Zurich"}),
      "");
  EXPECT_EQ(zurich.out, typed.out);
  EXPECT_NE(zurich.out.find("+02:00"), std::string::npos);  // summer time on Zurich's clocks
  // A name in another script, and {place} from the city's own spelling.
  const RunResult cyrillic = RunPlanetvis(
      {"--year", "2024", "--planet", "2", "--city", "сопиште", "--table", "{place}.csv"}, "");
  EXPECT_EQ(cyrillic.exitStatus, 0) << cyrillic.err;
  EXPECT_TRUE(FileExists(cyrillic.File("Сопиште.csv")));

  const RunResult ambiguous = RunPlanetvis(With(chart, {"--city", "Springfield"}), "");
  EXPECT_EQ(ambiguous.exitStatus, 2);
  EXPECT_EQ(ambiguous.err.rfind("planetvis: --city: the city 'Springfield' is ambiguous, name "
                                "one of: Springfield, Missouri, US (166810); Springfield, "
                                "Massachusetts, US",
                                0),
            0u)
      << ambiguous.err;
  EXPECT_EQ(ambiguous.out, "");
  const RunResult unknown = RunPlanetvis(With(chart, {"--city", "Xanadu Springs"}), "");
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_EQ(unknown.err, "planetvis: --city: no city 'Xanadu Springs' in the gazetteer\n");

  const RunResult list = RunPlanetvis({"--list-cities", "cluj"}, "");
  EXPECT_EQ(list.exitStatus, 0);
  EXPECT_EQ(
      list.out.rfind("Cluj-Napoca, Cluj, RO\t46.76667\t23.60000\t316748\tEurope/Bucharest\n", 0),
      0u)
      << list.out;
  EXPECT_EQ(RunPlanetvis({"--list-cities", "qqqq"}, "").exitStatus, 1);
}

// A city by its local name or by its name in the chart's languages, accents typed or
// not: the same place and zone as by GeoNames' name; the list names it as typed.
TEST(City, FindsACityByItsLocalNamesAndItsNamesInTheChartsLanguages) {
  const Arguments chart = {"--year", "2024", "--planet", "venus", "--table", "-"};
  const std::pair<const char*, const char*> cases[] = {
      {"București", "Bucharest"}, {"Bucuresti", "Bucharest"}, {"Wien", "Vienna"},
      {"München", "Munich"},      {"Den Haag", "The Hague"},  {"Praha", "Prague"},
      {"Warszawa", "Warsaw"},     {"Lisboa", "Lisbon"},       {"Viena", "Vienna"},
      {"Москва", "Moscow"},       {"Iasi", "Iași"},           {"Timişoara", "Timișoara"},
  };
  for (const auto& [local, geoNames] : cases) {
    SCOPED_TRACE(local);
    const RunResult byLocal = RunPlanetvis(With(chart, {"--city", local}), "");
    ASSERT_EQ(byLocal.exitStatus, 0) << byLocal.err;
    const RunResult byGeoNames = RunPlanetvis(With(chart, {"--city", geoNames}), "");
    ASSERT_EQ(byGeoNames.exitStatus, 0) << byGeoNames.err;
    EXPECT_EQ(byLocal.out, byGeoNames.out);
  }
  const RunResult list = RunPlanetvis({"--list-cities", "Bucure"}, "");
  EXPECT_EQ(list.out.rfind("București, București, RO\t44.43225\t26.10626\t", 0), 0u) << list.out;
}

// Each city in the zone its coordinates fall in: Zhanjiang on China's clocks (UT+8), not
// on Xinjiang's (UT+6), so that the sun rises near 07:16 on 1 January.
TEST(City, KeepsTheClocksOfTheZoneItIsIn) {
  const RunResult zhanjiang = RunPlanetvis({"--city", "Zhanjiang", "--year", "2025", "--planet",
                                            "venus", "--table", "-", "--table-format", "clock"},
                                           "");
  ASSERT_EQ(zhanjiang.exitStatus, 0) << zhanjiang.err;
  EXPECT_NE(zhanjiang.out.find("\n2025-01-01,07:16,"), std::string::npos) << zhanjiang.out;
  EXPECT_NE(zhanjiang.out.find(",+08:00,"), std::string::npos);
  // The list's line of each city, its label first and its zone last.
  const struct {
    const char* prefix;
    const char* label;
    const char* zone;
  } cities[] = {
      {"Zhongshan", "Zhongshan, Guangdong, CN", "Asia/Shanghai"},
      {"Ciudad Juarez", "Ciudad Juárez, Chihuahua, MX", "America/Ciudad_Juarez"},
      {"Punta Arenas", "Punta Arenas, Region of Magallanes, CL", "America/Punta_Arenas"},
      {"Page", "Page, Arizona, US", "America/Phoenix"},
      {"Winslow", "Winslow, Arizona, US", "America/Phoenix"},
  };
  for (const auto& c : cities) {
    SCOPED_TRACE(c.label);
    const RunResult list = RunPlanetvis({"--list-cities", c.prefix}, "");
    const auto line = list.out.find(std::string(c.label) + "\t");
    ASSERT_NE(line, std::string::npos) << list.out;
    EXPECT_EQ(list.out.substr(list.out.find('\n', line) - std::strlen(c.zone), std::strlen(c.zone)),
              c.zone);
  }
}

// The city's name in the chart's language is the chart's place name unless --place-name
// gives another; {place} is GeoNames' name.
TEST(City, NamesTheChartsPlaceUnlessAnotherNameIsGiven) {
  const Arguments chart = {"--year", "2024",        "--planet", "venus",
                           "--city", "Cluj-Napoca", "--chart",  "c.svg"};
  const RunResult city = RunPlanetvis(chart, "");
  ASSERT_EQ(city.exitStatus, 0) << city.err;
  EXPECT_NE(ReadFile(city.File("c.svg")).find("Cluj-Napoca"), std::string::npos);
  for (const auto& [language, title] :
       {std::pair{"ro", "VENUS 2024 – București"}, std::pair{"en", "VENUS 2024 – Bucharest"}}) {
    const RunResult bucharest =
        RunPlanetvis({"--year", "2024", "--planet", "venus", "--city", "bucuresti", "--lang",
                      language, "--chart", "{place}.svg"},
                     "");
    ASSERT_EQ(bucharest.exitStatus, 0) << bucharest.err;
    EXPECT_NE(ReadFile(bucharest.File("Bucharest.svg")).find(std::string(">") + title + "<"),
              std::string::npos)
        << language;
  }
  const RunResult named = RunPlanetvis(With(chart, {"--place-name", "Klausenburg"}), "");
  ASSERT_EQ(named.exitStatus, 0) << named.err;
  const std::string svg = ReadFile(named.File("c.svg"));
  EXPECT_NE(svg.find("Klausenburg"), std::string::npos);
  EXPECT_EQ(svg.find("Cluj-Napoca"), std::string::npos);
}

}  // namespace
}  // namespace planetvis::e2e
