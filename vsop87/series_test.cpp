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

template <std::size_t N, std::size_t B>
void ExpectSameTerms(const char* packed, const unsigned char (&phases)[B],
                     const Vsop87Term (&table)[N], const Vsop87Blocks& blocks) {
  ASSERT_EQ(vsop87_series::TermCount(blocks), N);
  ASSERT_EQ(B, 5 * N);
  const std::vector<Vsop87Term> terms = vsop87_series::UnpackTerms(packed, phases, N);
  ASSERT_EQ(terms.size(), N);
  // Every bit, the zeros' signs too.
  EXPECT_EQ(std::memcmp(terms.data(), table, sizeof table), 0);
}

TEST(PackedSeries, ReadBackToTheTablesDoubles) {
  ExpectSameTerms(kMercuryPacked, kMercuryPhases, kMercuryTerms, kMercuryBlocks);
  ExpectSameTerms(kVenusPacked, kVenusPhases, kVenusTerms, kVenusBlocks);
  ExpectSameTerms(kMarsPacked, kMarsPhases, kMarsTerms, kMarsBlocks);
  ExpectSameTerms(kJupiterPacked, kJupiterPhases, kJupiterTerms, kJupiterBlocks);
  ExpectSameTerms(kSaturnPacked, kSaturnPhases, kSaturnTerms, kSaturnBlocks);
  ExpectSameTerms(kUranusPacked, kUranusPhases, kUranusTerms, kUranusBlocks);
  ExpectSameTerms(kNeptunePacked, kNeptunePhases, kNeptuneTerms, kNeptuneBlocks);
  ExpectSameTerms(kEarthPacked, kEarthPhases, kEarthTerms, kEarthBlocks);
}

TEST(PackedSeries, TextWithTooFewOrTooManyNumbersIsRefused) {
  // 6.28318530718 rad in 1e-11: 628318530718 = 0x924AB3EC9E.
  const unsigned char phases[] = {0, 0, 0, 0, 0, 0x9E, 0xEC, 0xB3, 0x4A, 0x92};
  EXPECT_THROW(vsop87_series::UnpackTerms("1 2 3", phases, 2), std::invalid_argument);
  EXPECT_THROW(vsop87_series::UnpackTerms("1 2 3 4 5", phases, 2), std::invalid_argument);
  const std::vector<Vsop87Term> two = vsop87_series::UnpackTerms("1 2\n5 6\n", phases, 2);
  EXPECT_EQ(two[1].amplitude, 2);
  EXPECT_EQ(two[0].phase, 0);
  EXPECT_EQ(two[1].phase, 6.28318530718);
  EXPECT_EQ(two[1].frequency, 6);
}

}  // namespace
}  // namespace planetvis
