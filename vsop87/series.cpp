#include "vsop87/series.h"

#include <cstdlib>
#include <stdexcept>

namespace planetvis::vsop87_series {

std::vector<Vsop87Term> UnpackTerms(const char* packed, std::size_t count) {
  std::vector<Vsop87Term> terms(count);
  const char* at = packed;
  for (double Vsop87Term::*field :
       {&Vsop87Term::amplitude, &Vsop87Term::phase, &Vsop87Term::frequency}) {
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
