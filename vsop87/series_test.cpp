// The packed text of the web page's build reads back to the table's terms, bit for bit.

#include "vsop87/series.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace planetvis {
namespace {

using vsop87_series::Vsop87Block;
using vsop87_series::Vsop87Blocks;
using vsop87_series::Vsop87Term;

#include "series_packed.inc"
#include "vsop87/series_table.inc"

template <std::size_t N>
void ExpectSameTerms(const char* packed, const Vsop87Term (&table)[N], const Vsop87Blocks& blocks) {
  ASSERT_EQ(vsop87_series::TermCount(blocks), N);
  const std::vector<Vsop87Term> terms = vsop87_series::UnpackTerms(packed, N);
  ASSERT_EQ(terms.size(), N);
  // Every bit, the zeros' signs too.
  EXPECT_EQ(std::memcmp(terms.data(), table, sizeof table), 0);
}

TEST(PackedSeries, ReadBackToTheTablesDoubles) {
  ExpectSameTerms(kMercuryPacked, kMercuryTerms, kMercuryBlocks);
  ExpectSameTerms(kVenusPacked, kVenusTerms, kVenusBlocks);
  ExpectSameTerms(kMarsPacked, kMarsTerms, kMarsBlocks);
  ExpectSameTerms(kJupiterPacked, kJupiterTerms, kJupiterBlocks);
  ExpectSameTerms(kSaturnPacked, kSaturnTerms, kSaturnBlocks);
  ExpectSameTerms(kUranusPacked, kUranusTerms, kUranusBlocks);
  ExpectSameTerms(kNeptunePacked, kNeptuneTerms, kNeptuneBlocks);
}

TEST(PackedSeries, TextWithTooFewOrTooManyNumbersIsRefused) {
  EXPECT_THROW(vsop87_series::UnpackTerms("1 2 3 4 5", 2), std::invalid_argument);
  EXPECT_THROW(vsop87_series::UnpackTerms("1 2 3 4 5 6 7", 2), std::invalid_argument);
  const std::vector<Vsop87Term> two = vsop87_series::UnpackTerms("1 2\n3 4\n5 6\n", 2);
  EXPECT_EQ(two[1].amplitude, 2);
  EXPECT_EQ(two[0].phase, 3);
  EXPECT_EQ(two[1].frequency, 6);
}

}  // namespace
}  // namespace planetvis
