// The title screen, the dialogue's branches, input errors and the command line, seen from
// outside: piped answers in, console bytes, exit status and files out.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"

namespace planetvis::e2e {
namespace {

const std::string kTitleScreen =
    "     ACEST PROGRAM TRASEAZA GRAFICELE DE VIZIBILITATE ANUALE ALE PLANETELOR \n"
    "                   SI ESTE CONCEPUT PENTRU KORVANTELISMERODAX                   \n"
    "\n"
    "              planetvis 1.0 - program liber, licenta GNU GPL v2 sau ulterioara\n"
    "\n"
    "\n"
    "                                Apasati :\n"
    "                       <Enter> pentru continuare\n"
    "                           <Esc> pentru iesire\n";

const std::string kPlacePrompts =
    "ANUL = "
    "nr.planeta (1=Mercur,2=Venus,3=Marte,...) = "
    "latitudinea locului (grade cu zecimale, pentru Bucuresti 44.413888) = "
    "longitudinea locului (ore cu zecimale, pentru Bucuresti 1.7397541) = "
    "fusul orar (0,1,2,..,23, pentru Bucuresti 2) = "
    "doriti hasura ?  ( <D>a / <N>u ) ";
const std::string kMarginPrompts =
    "margine Ox (pt.ecran 640 pe Ox de obicei 137 ) = "
    "margine Oy (pt.ecran 480 pe Oy de obicei 60 ) = ";

std::string ProgressLines() {
  std::string lines;
  for (int month = 2; month <= 13; ++month) lines += " luna = " + std::to_string(month) + "  :\n";
  return lines;
}

class DialogueTest : public ::testing::Test {
 protected:
  RunResult Run(const std::vector<std::string>& arguments, const std::string& input) {
    results_.push_back(RunPlanetvis(arguments, input));
    return results_.back();
  }
  void TearDown() override {
    for (const RunResult& result : results_) std::filesystem::remove_all(result.workDir);
  }

 private:
  std::vector<RunResult> results_;
};

TEST_F(DialogueTest, EscOnTheTitleScreenEndsTheRunAtOnce) {
  const RunResult result = Run({},
                               "\x1b"
                               "1993\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, kTitleScreen);
  EXPECT_EQ(result.err, "");
  EXPECT_FALSE(FileExists(result.File("planetvis.png")));
}

TEST(TitleScreenText, LinesHaveTheirExactLengths) {
  EXPECT_EQ(kTitleScreen.substr(0, kTitleScreen.find('\n')).size(), 76u);
  const std::size_t second = kTitleScreen.find('\n') + 1;
  EXPECT_EQ(kTitleScreen.find('\n', second) - second, 80u);
}

struct BranchCase {
  const char* name;
  std::string hatchAnswer;
  std::vector<std::string> colourAnswers;
  std::string colourPrompts;
  friend void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.name; }
};

class DialogueBranchTest : public DialogueTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(DialogueBranchTest, AsksExactlyTheBranchPrompts) {
  const BranchCase& branch = GetParam();
  std::vector<std::string> lines = {"1993", "2", "44.413888", "1.7397541", "2", branch.hatchAnswer};
  lines.insert(lines.end(), branch.colourAnswers.begin(), branch.colourAnswers.end());
  lines.insert(lines.end(), {"137", "60"});
  // Any key on the title screen continues: the first byte here is the letter q.
  std::string input = Answers(lines);
  input[0] = 'q';

  const RunResult result = Run({}, input);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out,
            kTitleScreen + kPlacePrompts + branch.colourPrompts + kMarginPrompts + ProgressLines());
  EXPECT_TRUE(FileExists(result.File("planetvis.png")));
  EXPECT_EQ(result.err, "planetvis: diagram written to planetvis.png\n");
}

const std::string kHatchPrompts =
    "culoare hasura (0,1,2,..,15) = "
    "culoare margine,Soare,planeta (0,1,2,..,15) = "
    "culoare crepuscul (0,1,2,..,15) = ";
const std::string kNoHatchPrompts =
    "culoare margine (0,1,2,..,15) = "
    "culoare Soare (0,1,2,..,15) = "
    "culoare crepuscul (0,1,2,..,15) = "
    "culoare planeta (0,1,2,..,15) = ";

INSTANTIATE_TEST_SUITE_P(
    Branches, DialogueBranchTest,
    ::testing::Values(BranchCase{"d", "d", {"14", "15", "11"}, kHatchPrompts},
                      BranchCase{"D", "Da", {"14", "15", "11"}, kHatchPrompts},
                      BranchCase{"n", "nu", {"15", "14", "11", "12"}, kNoHatchPrompts},
                      BranchCase{"N", "N", {"15", "14", "11", "12"}, kNoHatchPrompts},
                      BranchCase{"x", "x", {}, ""}, BranchCase{"EmptyLine", "", {}, ""},
                      BranchCase{"BlankBeforeD", " d", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInputCase {
  const char* name;
  std::string input;
  std::string expectedInMessage;
  friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class BadInputTest : public DialogueTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, EndsTheRunWithOneLineNamingTheValue) {
  const BadInputCase& bad = GetParam();
  const RunResult result = Run({}, bad.input);
  EXPECT_NE(result.exitStatus, 0);
  ASSERT_FALSE(result.err.empty());
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  EXPECT_NE(result.err.find(bad.expectedInMessage), std::string::npos) << result.err;
  EXPECT_FALSE(FileExists(result.File("planetvis.png")));
  EXPECT_EQ(result.out.find("luna"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(BadInputCase{"YearNotANumber", Answers({"12abc"}), "year"},
                      BadInputCase{"LatitudeWithComma", Answers({"1993", "2", "44,41"}),
                                   "latitude"},
                      BadInputCase{"PlanetOutOfRange", Answers({"1993", "40000"}), "planet"},
                      BadInputCase{"EndOfInputAtZone", Answers({"1993", "2", "44", "1.7"}), "zone"},
                      BadInputCase{"NothingAtAll", "", "key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogueTest, CommandLine) {
  const RunResult help = Run({"--help"}, "");
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("Usage: planetvis"), std::string::npos);

  const RunResult version = Run({"--version"}, "");
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out.rfind("planetvis ", 0), 0u);

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--colour"}, {"extra"}, {"--output"}, {"--table="}}) {
    const RunResult usage = Run(wrong, "");
    EXPECT_EQ(usage.exitStatus, 2) << wrong[0];
    EXPECT_EQ(usage.out, "") << wrong[0];
    EXPECT_EQ(usage.err.rfind("planetvis: ", 0), 0u) << usage.err;
  }
}

TEST_F(DialogueTest, PlanetNumberOutsideTheSevenNamesTheFilesAfterTheNumber) {
  const RunResult result =
      Run({"--output", "{planet}-{year}.png", "--table", "{planet}.csv"},
          Answers({"1993", "0", "44.413888", "1.7397541", "2", "x", "137", "60"}));
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(FileExists(result.File("planet0-1993.png"))) << result.err;
  EXPECT_TRUE(FileExists(result.File("planet0.csv"))) << result.err;
  EXPECT_FALSE(FileExists(result.File("-1993.png")));
  EXPECT_FALSE(FileExists(result.File(".csv")));
}

TEST_F(DialogueTest, ImageThatCannotBeWrittenIsAnError) {
  const RunResult result =
      Run({"--output", "no-such-folder/diagram.png"},
          Answers({"1993", "2", "44.413888", "1.7397541", "2", "x", "137", "60"}));
  EXPECT_NE(result.exitStatus, 0);
  EXPECT_NE(result.err.find("cannot write no-such-folder/diagram.png"), std::string::npos)
      << result.err;
  EXPECT_FALSE(FileExists(result.File("planetvis.png")));
}

}  // namespace
}  // namespace planetvis::e2e
