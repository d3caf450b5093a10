#include "vsop87/series.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace planetvis::vsop87_series {

std::vector<Vsop87Term> UnpackTerms(const char* packed, const unsigned char* phases,
                                    std::size_t count) {
  std::vector<Vsop87Term> terms(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t whole = 0;
    for (int byte = 4; byte >= 0; --byte) whole = whole << 8 | phases[5 * i + byte];
    // Both exact doubles: their quotient is rounded once, as the decimal literal is.
    terms[i].phase = static_cast<double>(whole) / 1e11;
  }
  const char* at = packed;
  for (double Vsop87Term::*field : {&Vsop87Term::amplitude, &Vsop87Term::frequency}) {
    for (Vsop87Term& term : terms) {
      char* end = nullptr;
      // strtod rounds correctly, as the compiler does a literal.
      term.*field = std::strtod(at, &end);
      if (end == at) throw std::invalid_argument("the packed series end before their terms");
      at = end;
    }
  }
  while (*at == ' ' || *at == '\n') ++at;
  if (*at != '\0') throw std::invalid_argument("the packed series hold more than their terms");
  return terms;
}

}  // namespace planetvis::vsop87_series
