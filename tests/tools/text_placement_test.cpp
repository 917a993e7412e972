// The lowest scroll-bar position of a text: -150 % of its width or height,
// also for extents whose -150 % lies beyond the int range.
#include <gtest/gtest.h>

#include <climits>

#include "textdraw/text_placement.h"

namespace mq {
namespace {

TEST(LowestPosition, IsMinusOneAndAHalfTimesTheExtentTruncatedAndKeptInRange) {
    const std::pair<int, int> cases[] = {
        {0, 0},
        {1, -1},
        {3, -4},
        {101, -151},
        {14316557, -21474835},
        {14316558, -21474837},
        {INT_MAX / 3 * 2, INT_MIN + 2},
        {INT_MAX, INT_MIN},
    };
    for (const auto& [extent, lowest] : cases) EXPECT_EQ(LowestPosition(extent), lowest) << extent;
}

}  // namespace
}  // namespace mq
