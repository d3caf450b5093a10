#include "cli/tool_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/failure_text.h"

namespace planetvis {
namespace {

// The environment as a map, for WithEnvironment.
auto Variables(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> const char* {
    const auto it = values.find(name);
    return it == values.end() ? nullptr : it->second.c_str();
  };
}

// SOURCE_DATE_EPOCH is input like any other: whole seconds up to the end of 9999 (the
// last instant an iCalendar DTSTAMP can name), or a refusal at once.
TEST(WithEnvironment, SourceDateEpochIsCheckedAsInput) {
  const std::string refusal =
      " is not a number of seconds since 1970 up to the end of the year 9999";
  const struct {
    const char* value;
    std::optional<std::int64_t> seconds;
    std::string error;
  } cases[] = {
      {"1700000000", 1700000000, ""},
      {"0", 0, ""},
      {"253402300799", 253402300799, ""},
      {"", std::nullopt, ""},  // set but empty: as if unset
      {"253402300800", std::nullopt, "SOURCE_DATE_EPOCH: \"253402300800\"" + refusal},
      {"1000000000000", std::nullopt, "SOURCE_DATE_EPOCH: \"1000000000000\"" + refusal},
      {"-1", std::nullopt, "SOURCE_DATE_EPOCH: \"-1\"" + refusal},
      {"+5", std::nullopt, "SOURCE_DATE_EPOCH: \"+5\"" + refusal},
      {"17e8", std::nullopt, "SOURCE_DATE_EPOCH: \"17e8\"" + refusal},
      {"1\x1b[2J", std::nullopt, "SOURCE_DATE_EPOCH: \"1\\x1b[2J\"" + refusal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const Expected<ChartRequest> request =
        WithEnvironment(ChartRequest{}, Variables({{"SOURCE_DATE_EPOCH", c.value}}));
    EXPECT_EQ(FailureText(request), c.error);
    if (request) {
      EXPECT_EQ(request->madeAtUnixSeconds, c.seconds);
    }
  }
  EXPECT_FALSE(WithEnvironment(ChartRequest{}, Variables({}))->madeAtUnixSeconds);
}

// --shard auto becomes the scheduler's K/N before the plan; without a scheduler, a refusal.
TEST(WithEnvironment, ShardAutoTakesTheSchedulersShare) {
  ChartRequest request;
  request.shard = "auto";
  const Expected<ChartRequest> slurm = WithEnvironment(
      request, Variables({{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_COUNT", "4"}}));
  ASSERT_TRUE(slurm) << slurm.error();
  EXPECT_EQ(slurm->shard, "3/4");
  EXPECT_FALSE(WithEnvironment(request, Variables({})));
  request.shard = "2/5";
  EXPECT_EQ(WithEnvironment(request, Variables({}))->shard, "2/5");
}

}  // namespace
}  // namespace planetvis
