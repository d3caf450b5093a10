// Where the outputs go when the path names something other than a new plain file, and
// answers no user would type: what the program does with them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"

namespace planetvis::e2e {
namespace {

const std::vector<std::string> kVenus1993 = {"1993", "2", "44.413888", "1.7397541",
                                             "2",    "x", "137",       "60"};
const std::string kHeader = "date,sunrise,sunset,twilight_begin,twilight_end,planet_rise";

struct stat Lstat(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

bool IsPng(const std::string& path) {
  return ReadFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// Nothing but the outputs asked for: no temporary file left in the folder.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Outputs, WrittenThroughSymbolicLinksKeepingTheLinksAndTheTargetsMode) {
  const std::string dir = MakeWorkDir();
  std::ofstream(dir + "/old.png") << "old";
  chmod((dir + "/old.png").c_str(), 0600);
  ASSERT_EQ(symlink("old.png", (dir + "/image.png").c_str()), 0);
  ASSERT_EQ(symlink("new.csv", (dir + "/times.csv").c_str()), 0);  // to a file not yet made
  const RunResult result = RunPlanetvis({"--output", "image.png", "--table", "times.csv"},
                                        Answers(kVenus1993), {.workDir = dir});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(S_ISLNK(Lstat(dir + "/image.png").st_mode));
  EXPECT_TRUE(S_ISLNK(Lstat(dir + "/times.csv").st_mode));
  EXPECT_TRUE(IsPng(dir + "/old.png"));
  EXPECT_EQ(Lstat(dir + "/old.png").st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile(dir + "/new.csv").rfind(kHeader, 0), 0u);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"image.png", "new.csv", "old.png", "times.csv"}));
  std::filesystem::remove_all(dir);
}

// Replaced, a file with two names would part from the other; written in place, it would
// not be whole while it is written: refused, both names keep the old bytes.
TEST(Outputs, AFileWithTwoNamesIsRefusedAndKeptUnderBoth) {
  const std::string dir = MakeWorkDir();
  std::ofstream(dir + "/times.csv") << "old";
  ASSERT_EQ(link((dir + "/times.csv").c_str(), (dir + "/copy.csv").c_str()), 0);
  const RunResult result =
      RunPlanetvis({"--table", "times.csv"}, Answers(kVenus1993), {.workDir = dir});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.err.find("planetvis: cannot write times.csv: it has 2 names (hard links); "
                            "remove the others first\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Lstat(dir + "/times.csv").st_ino, Lstat(dir + "/copy.csv").st_ino);
  EXPECT_EQ(ReadFile(dir + "/copy.csv"), "old");
  std::filesystem::remove_all(dir);
}

TEST(Outputs, AFifoIsWrittenAsAStreamAndStaysAFifo) {
  const std::string dir = MakeWorkDir();
  const std::string fifo = dir + "/times.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // Open for reading before the run, so that neither side waits for the other: the
  // table fits in the FIFO's buffer.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const RunResult result =
      RunPlanetvis({"--table", "times.fifo"}, Answers(kVenus1993), {.workDir = dir});
  std::string received;
  char chunk[4096];
  for (ssize_t n = 0; (n = read(reader, chunk, sizeof chunk)) > 0;) received.append(chunk, n);
  close(reader);
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(S_ISFIFO(Lstat(fifo).st_mode));
  EXPECT_EQ(received.rfind(kHeader, 0), 0u);
  EXPECT_EQ(std::count(received.begin(), received.end(), '\n'), 366);
  std::filesystem::remove_all(dir);
}

TEST(Outputs, AWriteErrorOnADeviceIsReportedAndTheDeviceStays) {
  // A private copy of /dev/full, so that nothing outside the test folder is at stake.
  const std::string dir = MakeWorkDir();
  const std::string full = dir + "/full";
  if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0 || open(full.c_str(), O_WRONLY) < 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "cannot make a device node here";
  }
  const RunResult result =
      RunPlanetvis({"--output", "full"}, Answers(kVenus1993), {.workDir = dir});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.err.find("planetvis: cannot write full: No space left on device\n"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(S_ISCHR(Lstat(full).st_mode));
  std::filesystem::remove_all(dir);
}

TEST(Outputs, ALongestLegalNameIsWritten) {
  const std::string name = std::string(251, 'v') + ".png";  // 255 bytes
  const RunResult result = RunPlanetvis({"--output", name}, Answers(kVenus1993));
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(IsPng(result.File(name)));
  std::filesystem::remove_all(result.workDir);
}

TEST(Outputs, TheSamePathForImageAndTableIsRefusedBeforeTheDialogue) {
  struct Case {
    std::vector<std::string> arguments;
    const char* note;
  };
  for (const Case& c : std::vector<Case>{
           {{"--output", "out", "--table", "out"}, "the same name"},
           {{"--output", "out", "--table", "./sub/../out"}, "two spellings of one name"},
           {{"--output", "link", "--table", "out"}, "a link and its target, not yet made"},
           {{"--output", "file", "--table", "hard"}, "two names of one file"},
           {{"--output", "/dev/stdout", "--table", "-"}, "standard output twice"},
           {{"--output", "-", "--table", "/dev/stdout"}, "standard output, then by name"},
       }) {
    SCOPED_TRACE(c.note);
    const std::string dir = MakeWorkDir();
    std::filesystem::create_directory(dir + "/sub");
    ASSERT_EQ(symlink("out", (dir + "/link").c_str()), 0);
    std::ofstream(dir + "/file") << "old";
    ASSERT_EQ(link((dir + "/file").c_str(), (dir + "/hard").c_str()), 0);
    const RunResult result = RunPlanetvis(c.arguments, Answers(kVenus1993), {.workDir = dir});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("planetvis: --output and --table name the same file"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out, "");  // not even the title screen
    EXPECT_FALSE(FileExists(dir + "/out"));
    EXPECT_EQ(ReadFile(dir + "/file"), "old");
    std::filesystem::remove_all(dir);
  }
}

TEST(Outputs, AClosedStandardOutputNeitherStopsTheRunNorTakesAnOutput) {
  const RunResult result = RunPlanetvis({"--output", "diagram.png", "--table", "times.csv"},
                                        Answers(kVenus1993), {.stdoutClosed = true});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(IsPng(result.File("diagram.png")));
  EXPECT_EQ(ReadFile(result.File("times.csv")).rfind(kHeader, 0), 0u);
  std::filesystem::remove_all(result.workDir);
}

// SOURCE_DATE_EPOCH makes the PDFs, the chart's and the yearbook's, the same bytes when
// they are made again, dated as it says.
TEST(Outputs, PdfsMadeAgainAreTheSameBytesWithSourceDateEpoch) {
  const std::vector<std::string> arguments = {
      "--year",   "2025",       "--latitude",       "44.4139N", "--longitude",
      "26.0963E", "--timezone", "Europe/Bucharest", "--planet", "saturn",
      "--chart",  "c.pdf",      "--yearbook",       "y.pdf"};
  RunSetup setup;
  setup.environment = {"SOURCE_DATE_EPOCH=1700000000"};
  const RunResult first = RunPlanetvis(arguments, "", setup);
  const RunResult again = RunPlanetvis(arguments, "", setup);
  ASSERT_EQ(first.exitStatus, 0) << first.err;
  ASSERT_EQ(again.exitStatus, 0) << again.err;
  for (const char* name : {"c.pdf", "y.pdf"}) {
    const std::string bytes = ReadFile(first.File(name));
    EXPECT_EQ(bytes, ReadFile(again.File(name))) << name;
    EXPECT_NE(bytes.find("20231114221320"), std::string::npos) << name;  // 1700000000
  }
}

TEST(Answers, ASixteenMegabyteTokenIsReadInLittleMemoryWithTheSameResult) {
  // The token goes to the file a chunk at a time: a child's peak memory counts this
  // process's own until the program starts, so this process stays small.
  const auto withYear = [](const std::string& path, char digit, const std::string& after) {
    std::ofstream input(path, std::ios::binary);
    input << "\n";
    const std::string chunk(1 << 16, digit);
    for (int i = 0; i < 256; ++i) input << chunk;
    input << after << "\n2\n44.413888\n1.7397541\n2\nx\n137\n60\n\n";
  };
  const RunResult plain = RunPlanetvis({}, Answers(kVenus1993));
  std::filesystem::remove_all(plain.workDir);
  struct Case {
    char digit;
    std::string after;
    int exitStatus;
    std::string err;
  };
  for (const Case& c : std::vector<Case>{
           {'1', "", 1,
            "planetvis: invalid year: \"" + std::string(40, '1') +
                "\"... is out of range (-32768 to 32767)\n"},
           {'1', "x", 1,
            "planetvis: invalid year: \"" + std::string(40, '1') + "\"... is not a whole number\n"},
           {'0', "1993", 0, "planetvis: diagram written to planetvis.png\n"},
       }) {
    SCOPED_TRACE(std::string(3, c.digit) + "..." + c.after);
    const std::string dir = MakeWorkDir();
    withYear(dir + "/.answers", c.digit, c.after);
    const RunResult result = RunPlanetvisOnFile({}, dir + "/.answers", {.workDir = dir});
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.err, c.err);
    // The token is never held whole.
    EXPECT_LT(result.maxResidentKb, plain.maxResidentKb + 4096);
    std::filesystem::remove_all(dir);
  }
}

TEST(Answers, BytesThatCouldActOnTheTerminalAreEscapedInTheMessage) {
  std::vector<std::string> answers = kVenus1993;
  answers[0] =
      "19\x9b"
      "93\xc2\x9b"
      "\xc4\x83";  // CSI, CSI as UTF-8, then a Romanian letter
  const RunResult result = RunPlanetvis({}, Answers(answers));
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err,
            "planetvis: invalid year: \"19\\x9b93\\xc2\\x9b\xc4\x83\" is not a whole number\n");
  std::filesystem::remove_all(result.workDir);
}

}  // namespace
}  // namespace planetvis::e2e
