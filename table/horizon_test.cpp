#include "table/horizon.h"

#include <gtest/gtest.h>

namespace planetvis {
namespace {

// The names the command line and the web page send read back to their twilights, and
// nothing else does (the web page's field falls back to the astronomical twilight).
TEST(TwilightDepthNamed, EachNameItsDepthAndNoOther) {
  for (const TwilightKind& kind : kTwilightKinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(TwilightDepthNamed(kind.name), kind.depth);
  }
  for (const char* other : {"", "dusk", "nautic", "civil ", "astronomic"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(TwilightDepthNamed(other).has_value());
  }
}

}  // namespace
}  // namespace planetvis
