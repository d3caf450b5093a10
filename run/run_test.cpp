/*
 * Runs a table of argument lists through ParseCommandLine and compares the returned command, the
 * presence of an error message and the two output names with what each row expects.
 */
#include "run/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planetvis {
namespace {

TEST(ParseCommandLineTest, OnlyOutputTableHelpAndVersion) {
  const struct {
    std::vector<std::string> arguments;
    CommandLine expected;
    std::string output, table;
  } cases[] = {
      {{}, CommandLine::kRun, "", ""},
      {{"--output", "a.png", "--table", "-"}, CommandLine::kRun, "a.png", "-"},
      {{"--output=a.png", "--table=t.csv"}, CommandLine::kRun, "a.png", "t.csv"},
      {{"--help"}, CommandLine::kHelp, "", ""},
      {{"--version"}, CommandLine::kVersion, "", ""},
      // Short or unknown spellings are not options.
      {{"-h"}, CommandLine::kUsageError, "", ""},
      {{"-o", "a.png"}, CommandLine::kUsageError, "", ""},
      {{"--out", "a.png"}, CommandLine::kUsageError, "", ""},
      {{"a.png"}, CommandLine::kUsageError, "", ""},
      // An option without its file name.
      {{"--output"}, CommandLine::kUsageError, "", ""},
      {{"--table="}, CommandLine::kUsageError, "", ""},
  };
  for (const auto& c : cases) {
    RunOptions options;
    std::string error;
    // The label printed on a failure is the first argument only, so the two rows that begin with
    // "--output" share one.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(ParseCommandLine(c.arguments, options, error), c.expected) << shown;
    // After a usage error only the message is checked, not the options; help and version rows must
    // leave both names empty.
    if (c.expected == CommandLine::kUsageError) {
      EXPECT_FALSE(error.empty()) << shown;
    } else {
      EXPECT_EQ(options.outputPath, c.output) << shown;
      EXPECT_EQ(options.tablePath, c.table) << shown;
    }
  }
}

}  // namespace
}  // namespace planetvis
