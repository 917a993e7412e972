// The contour passes' row gradients against the gradient worked out pixel
// by pixel, channel by channel.
#include "imaging/ops/scharr_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "imaging/random.h"
#include "support/case_name.h"

namespace mq {
namespace {

// Each channel's 3-10-3 differences, the largest of the three div 4.
ScharrGradient Reference(const std::vector<std::uint8_t>& above, const std::vector<std::uint8_t>& here,
                         const std::vector<std::uint8_t>& below, int x) {
    int vx = std::numeric_limits<int>::min(), vy = vx;
    for (int c = 0; c < 3; ++c) {
        const auto at = [&](const std::vector<std::uint8_t>& row, int px) { return int{row[3 * px + c]}; };
        vy = std::max(vy, 3 * at(above, x - 1) + 10 * at(above, x) + 3 * at(above, x + 1) -
                              (3 * at(below, x - 1) + 10 * at(below, x) + 3 * at(below, x + 1)));
        vx = std::max(vx, 3 * at(above, x - 1) + 10 * at(here, x - 1) + 3 * at(below, x - 1) -
                              (3 * at(above, x + 1) + 10 * at(here, x + 1) + 3 * at(below, x + 1)));
    }
    return {vx / 4, vy / 4};
}

std::vector<std::uint8_t> RandomRow(RandomGenerator& random, int width) {
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(width));
    for (std::uint8_t& b : row) b = static_cast<std::uint8_t>(random.next(256));
    return row;
}

// Every width from a single pixel to past a few vector blocks, and one long
// row: the blocks, the bytes after them and the row's ends.
TEST(ScharrRow, GivesEachInnerPixelsGradientAtEveryWidth) {
    RandomGenerator random(11);
    std::vector<int> widths;
    for (int w = 1; w <= 24; ++w) widths.push_back(w);
    widths.push_back(401);
    for (const int w : widths) {
        const auto above = RandomRow(random, w), here = RandomRow(random, w), below = RandomRow(random, w);
        ScharrRow row(w);
        row.compute(above.data(), here.data(), below.data());
        for (int x = 1; x < w - 1; ++x) ASSERT_EQ(row.at(x), Reference(above, here, below, x)) << w << " wide, at " << x;
    }
}

struct ExtremeCase {
    const char* name;
    std::uint8_t above, here, below, left, right;  // left and right: pixel 0's and the last pixel's bytes
};

class ScharrRowExtremes : public testing::TestWithParam<ExtremeCase> {};

// The largest differences either way, positive and negative, which must not
// overflow the 16-bit lanes, and truncation toward zero of negative sums.
TEST_P(ScharrRowExtremes, MatchTheReference) {
    const ExtremeCase& c = GetParam();
    constexpr int kWidth = 13;
    std::vector<std::uint8_t> above(3 * kWidth, c.above), here(3 * kWidth, c.here), below(3 * kWidth, c.below);
    for (auto* row : {&above, &here, &below})
        for (int i = 0; i < 3; ++i) {
            (*row)[i] = c.left;
            (*row)[3 * kWidth - 1 - i] = c.right;
        }
    here[3 * 6 + 1] = 1;  // one odd channel in the middle
    ScharrRow row(kWidth);
    row.compute(above.data(), here.data(), below.data());
    for (int x = 1; x < kWidth - 1; ++x) ASSERT_EQ(row.at(x), Reference(above, here, below, x)) << "at " << x;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScharrRowExtremes,
                         testing::Values(ExtremeCase{"whiteAboveBlackBelow", 255, 0, 0, 255, 0},
                                         ExtremeCase{"blackAboveWhiteBelow", 0, 255, 255, 0, 255},
                                         ExtremeCase{"flatGrey", 128, 128, 128, 128, 128},
                                         ExtremeCase{"oddNegativeSums", 1, 2, 4, 3, 0}),
                         test::CaseName());

}  // namespace
}  // namespace mq
