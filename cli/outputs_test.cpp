// The steps both runs share: outputs kept apart, the window's end, a failing chart of a
// batch.

#include "cli/options.h"
#include "request/request.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tool_run.h"
#include "dialogue/dialogue_run.h"
#include "outputs/outputs.h"
#include "tests/support/failure_text.h"
#include "tests/support/pipe_console.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stderr_capture.h"

namespace planetvis {
namespace {

using test_support::StderrCapture;

class OutputsTest : public testing::Test {
 protected:
  std::string In(const std::string& name) const { return scratch_.In(name); }
  bool Empty() const { return std::filesystem::is_empty(folder_); }

  // The options of Venus 1993 at Bucharest, and `more`.
  static ChartRequest Venus(std::vector<std::string> more) {
    std::vector<std::string> arguments = {"--year",     "1993",  "--planet",          "2",
                                          "--latitude", "44.41", "--longitude-hours", "1.74",
                                          "--zone",     "2"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const Expected<CommandLine, UsageFailure> parsed = ParseCommandLine(arguments);
    EXPECT_TRUE(parsed) << parsed.error();
    return parsed ? parsed->request : ChartRequest{};
  }

  const test_support::ScratchFolder scratch_{"planetvis-outputs"};
  const std::filesystem::path& folder_ = scratch_.Path();
};

TEST_F(OutputsTest, TwoOutputsOfOneFileAreFound) {
  const std::string png = In("a.png");
  struct Case {
    std::vector<OutputPaths> charts;
    const char* message;
  };
  const Case cases[] = {
      {{{png, png, ""}}, "--output and --table name the same file"},
      {{{png, "", png}}, "--output and --chart name the same file"},
      {{{"", png, (folder_ / "." / "a.png").string()}}, "--table and --chart name the same file"},
      {{{"-", "-", ""}}, "--output - and --table - cannot both use standard output"},
      {{{"/dev/stdout", "-", ""}}, "--output and --table name the same file"},
      // Across the charts of a batch, too.
      {{{In("mercury.png"), "", ""}, {In("venus.png"), In("mercury.png"), ""}},
       "--output and --table name the same file"},
      {{{png, In("a.csv"), In("a.svg")}, {In("b.png"), "-", In("b.svg")}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(FailureText(CheckDistinctOutputs(c.charts)), c.message);
  }
}

// The run driven by options refuses them before any work, as the dialogue does.
TEST_F(OutputsTest, OptionsRunRefusesOneFileForTwoOutputs) {
  for (const auto& [more, message] :
       {std::pair{std::vector<std::string>{"--output", In("same.x"), "--table", In("same.x")},
                  "planetvis: --output and --table name the same file\n"},
        std::pair{std::vector<std::string>{"--output", In("same.png"), "--chart", In("same.png")},
                  "planetvis: --output and --chart name the same file\n"},
        std::pair{std::vector<std::string>{"--output", "-", "--table", "-"},
                  "planetvis: --output - and --table - cannot both use standard output\n"}}) {
    SCOPED_TRACE(message);
    const StderrCapture err;
    EXPECT_EQ(RunWithOptions(Venus(more)), 2);
    EXPECT_EQ(err.Text(), message);
    EXPECT_TRUE(Empty());
  }
}

// Names that only the answers make one are refused once the answers are known.
TEST_F(OutputsTest, DialogueRefusesNamesTheAnswersMakeOne) {
  ChartRequest request;
  request.outputs.image = In("{planet}.x");
  request.outputs.table = In("venus.x");
  EXPECT_EQ(FailureText(CheckBeforeDialogue(request)), "");
  PipeConsole pipe("\n1993\n2\n44.41\n1.74\n2\nd\n14\n15\n11\n137\n60\n\n");
  auto graphics = std::make_unique<Graphics>();
  const StderrCapture err;
  EXPECT_EQ(RunProgram(request, pipe.console, *graphics), 2);
  EXPECT_EQ(err.Text(), "planetvis: --output and --table name the same file\n");
  EXPECT_TRUE(Empty());
}

// A window that another program destroys.
class LostDisplay : public Display {
 public:
  void Refresh(const Framebuffer&) override {}
  void Present(const Framebuffer&) override {}
  bool Closed() override { return false; }
  bool TakeEnter() override { return false; }
  bool Lost() override { return true; }
};

TEST_F(OutputsTest, ADestroyedWindowEndsEitherRunWithStatusOne) {
  const DisplayOpener lost = [](const std::string&) { return std::make_unique<LostDisplay>(); };
  {
    const StderrCapture err;
    EXPECT_EQ(RunWithOptions(Venus({"--window", "--table", In("t.csv")}), lost), 1);
    EXPECT_NE(err.Text().find("planetvis: the window was destroyed\n"), std::string::npos)
        << err.Text();
    EXPECT_TRUE(std::filesystem::exists(In("t.csv")));  // written before the wait
  }
  ChartRequest request;
  request.outputs.table = In("d.csv");
  PipeConsole pipe("\n1993\n2\n44.41\n1.74\n2\nd\n14\n15\n11\n137\n60\n", false);
  auto graphics = std::make_unique<Graphics>();
  const StderrCapture err;
  EXPECT_EQ(RunProgram(request, pipe.console, *graphics, lost), 1);
  EXPECT_NE(err.Text().find("planetvis: the window was destroyed\n"), std::string::npos)
      << err.Text();
}

// Without a display the window is no failure once a file is written, whichever file it
// is: the yearbook's counts as a chart's does.
TEST_F(OutputsTest, NoDisplayAfterTheFilesIsNoFailure) {
  const DisplayOpener none = [](const std::string&) { return std::unique_ptr<Display>(); };
  const StderrCapture err;
  EXPECT_EQ(RunWithOptions(Venus({"--window", "--yearbook", In("y.pdf")}), none), 0);
  EXPECT_NE(err.Text().find("no window: no display is available; the files are written\n"),
            std::string::npos)
      << err.Text();
  EXPECT_TRUE(std::filesystem::exists(In("y.pdf")));
}

// A chart whose computation throws is that chart's failure, not the program's end.
TEST_F(OutputsTest, AChartThatThrowsIsReportedWithItsOutputs) {
  std::vector<ChartJob> jobs(2);
  jobs[0].year.planet = Planet::kVenus;
  jobs[1].year.planet = Planet::kMars;
  for (ChartJob& job : jobs) {
    job.method = Method::kPrecise;
    job.year.year = 900;  // outside the precise method's years: it throws
    job.paths.table = In("t.csv");
  }
  const std::vector<ComputedChart> results = ComputeCharts(jobs);
  ASSERT_EQ(results.size(), 2u);
  const std::string venus = FailureText(results[0].outputs);
  EXPECT_EQ(venus.rfind("cannot make the chart of venus 900: ", 0), 0u) << venus;
  EXPECT_EQ(FailureText(results[1].outputs).rfind("cannot make the chart of mars 900: ", 0), 0u);
  std::ostringstream lines;
  LineLog log(lines);
  EXPECT_EQ(WriteOutputs(jobs[0], results[0].outputs, log), 1);
  EXPECT_EQ(lines.str(), "planetvis: " + venus + "\n");
  EXPECT_TRUE(Empty());
}

}  // namespace
}  // namespace planetvis
