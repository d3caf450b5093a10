#pragma once
// The planets' series as the generated tables hold them, for vsop87.cpp and its tests:
// the terms, the blocks of each coordinate and power of t, and the terms read back from
// the packed text of the web page's build.

#include <cstddef>
#include <vector>

namespace planetvis::vsop87_series {

// One term A cos(B + C t): amplitude (rad or AU), phase (rad), frequency (rad per Julian
// millennium).
struct Vsop87Term {
  double amplitude;
  double phase;
  double frequency;
};

// The terms of one power of t in a planet's table: the first one's index and how many.
struct Vsop87Block {
  int first;
  int count;
};

// A planet's blocks: for L, B and R, those of t^0 to t^5.
struct Vsop87Blocks {
  Vsop87Block coordinate[3][6];
};

// How many terms a planet's table holds: up to the end of its last block.
inline std::size_t TermCount(const Vsop87Blocks& blocks) {
  const Vsop87Block& last = blocks.coordinate[2][5];
  return static_cast<std::size_t>(last.first + last.count);
}

// The `count` terms of a planet as cmake/pack_series.cmake packs them: `packed`, the
// amplitudes, then the frequencies, as decimal numbers between blanks, each read to the
// double its text names, as the compiler reads the table's literals; `phases`, 5 bytes a
// term (least significant first), a whole number of 1e-11 rad. Throws
// std::invalid_argument for text that does not hold 2 `count` numbers.
std::vector<Vsop87Term> UnpackTerms(const char* packed, const unsigned char* phases,
                                    std::size_t count);

}  // namespace planetvis::vsop87_series
