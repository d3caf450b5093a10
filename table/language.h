#pragma once
// The languages of the chart for print and of every text written beside it.

#include <cstdint>

namespace planetvis {

enum class Language : std::int8_t { kRomanian, kEnglish };

}  // namespace planetvis
