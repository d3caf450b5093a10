#pragma once
// The failure of an Expected as text for the tests' comparisons: its message, or "" when
// it holds a value.

#include <string>

#include "io/expected.h"

namespace planetvis {

template <typename T, typename E>
std::string FailureText(const Expected<T, E>& result) {
  return result ? std::string() : result.error();
}

}  // namespace planetvis
