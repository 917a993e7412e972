// The division by multiplication gives n div d for every dividend the
// per-pixel loops divide, for every divisor they divide by.
#include <gtest/gtest.h>

#include "imaging/ops/exact_divider.h"

namespace mq {
namespace {

TEST(ExactDivider, DividesEveryNumberThePixelLoopsDivide) {
    for (std::uint32_t d : {1u, 2u, 3u, 7u, 8u, 100u, 255u, 256u, 263u, 1000u}) {
        const ExactDivider divide(d);
        const std::uint32_t limit = d == 1000 ? 400000 : 255 * 400;
        for (std::uint32_t n = 0; n <= limit; ++n) ASSERT_EQ(divide(n), n / d) << n << " / " << d;
    }
    for (std::uint32_t d = 1; d <= 263; ++d) {
        const ExactDivider divide(d);
        const std::uint32_t top = (0xFFFFFFFFu / d) - 1;  // the largest dividend it promises
        for (std::uint32_t n : {top, top - 1, top / 2, top / d * d, top / d * d - 1})
            ASSERT_EQ(divide(n), n / d) << n << " / " << d;
    }
}

TEST(ExactDivider, RefusesZero) { EXPECT_THROW(ExactDivider(0), std::invalid_argument); }

}  // namespace
}  // namespace mq
