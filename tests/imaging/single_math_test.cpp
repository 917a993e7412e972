// The gradient angle is the float nearest to the true arctangent for every
// gradient the hatched sketch can meet (each component -1020 .. 1020), so
// the sketch does not depend on the C library's single-precision arctangent.
#include <gtest/gtest.h>

#include <cmath>

#include "imaging/ops/single_math.h"

namespace mq {
namespace {

TEST(Atan2Single, IsTheNearestFloatForEveryGradientPair) {
    constexpr int kMost = 1020;
    int wrong = 0;
    for (int y = -kMost; y <= kMost; ++y)
        for (int x = -kMost; x <= kMost; ++x) {
            const float nearest = static_cast<float>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
            if (Atan2Single(y, x) != nearest && ++wrong <= 5) ADD_FAILURE() << "(" << x << ", " << y << ")";
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace mq
