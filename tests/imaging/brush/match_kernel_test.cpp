// The colour match against the sums written out pixel by pixel, inside the
// picture and at every border, so the whole-window rows, the rows without
// ink that each orientation leaves out and the early end of a beaten
// orientation change nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "brush_fixtures.h"
#include "imaging/brush/match_kernel.h"
#include "imaging/random.h"

namespace mq {
namespace {

// Ten tips of random paint values, some transparent, some faint.
std::array<Bitmap, OrientedTips::kCount> RandomTips(int size, std::uint32_t seed) {
    RandomGenerator random(seed);
    std::array<Bitmap, OrientedTips::kCount> tips;
    for (Bitmap& tip : tips) {
        tip = Bitmap(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int pick = random.next(4);
                const std::uint8_t v = pick == 0 ? 255 : pick == 1 ? 250 - random.next(10) : random.next(245);
                SetRgb(tip, x, y, {v, v, v});
            }
    }
    return tips;
}

MatchEntry Reference(const Bitmap& src, const std::array<Bitmap, OrientedTips::kCount>& tips, int x, int y) {
    const int s = tips[0].width(), h = s / 2, w = src.width(), ht = src.height();
    MatchEntry best;
    for (int k = 0; k < OrientedTips::kCount; ++k) {
        long long sum[3] = {0, 0, 0}, count = 0;
        for (int by = 0; by < s; ++by)
            for (int bx = 0; bx < s; ++bx) {
                const int sx = x + bx - h, sy = y + by - h;
                if (TipValue(tips[k], bx, by) >= 245 || sx < 0 || sy < 0 || sx > w - 2 || sy > ht - 2) continue;
                const Rgb c = GetRgb(src, sx, sy);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++count;
            }
        const int mean[3] = {int(count ? sum[0] / count : 0), int(count ? sum[1] / count : 0),
                             int(count ? sum[2] / count : 0)};
        long long error = 0;
        for (int sy = std::max(0, y - h); sy < std::min(ht, y + h); ++sy)
            for (int sx = std::max(0, x - h); sx < std::min(w, x + h); ++sx) {
                const int wgt = 255 - TipValue(tips[k], sx - x + h, sy - y + h);
                if (wgt <= 10) continue;
                const Rgb c = GetRgb(src, sx, sy);
                error += ((std::abs(c.r - mean[0]) + std::abs(c.g - mean[1]) + std::abs(c.b - mean[2])) * wgt) >> 5;
            }
        if (error < best.error)
            best = {static_cast<std::int32_t>(error), static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(mean[0]),
                    static_cast<std::uint8_t>(mean[1]), static_cast<std::uint8_t>(mean[2])};
    }
    return best;
}

// Every position of a step apart, borders included, at every vector width.
void ExpectEveryPositionAsTheReference(const std::array<Bitmap, OrientedTips::kCount>& tips) {
    const int size = tips[0].width();
    // Tips wider than 64 pixels find whole windows only in a larger picture.
    const Bitmap src = size > 64 ? test::Landscape(151, 117) : test::Landscape(61, 47);
    OrientedTips oriented;
    oriented.build(tips);
    TileTeam team(TileTeam::Helpers{2});
    const SourcePlanes planes(src, team);
    const int step = size > 64 ? 9 : 2;
    for (int y = 0; y < src.height(); y += step + 1)
        for (int x = 0; x < src.width(); x += step) {
            const MatchEntry want = Reference(src, tips, x, y);
            for (const VectorWidth width : UsableVectorWidths()) {
                MatchEntry entry;
                MatchOrientations(planes, oriented, x, y, entry, width);
                ASSERT_EQ(entry.error, want.error) << x << "," << y << ", width " << static_cast<int>(width);
                ASSERT_EQ(entry.orientation, want.orientation) << x << "," << y;
                ASSERT_EQ(entry.red, want.red);
                ASSERT_EQ(entry.green, want.green);
                ASSERT_EQ(entry.blue, want.blue);
            }
        }
}

// The random tips with their ink kept to a band of rows that differs from
// one orientation to the next: the first row alone, the last alone, one in
// the middle, none at all, the upper or lower half, every row.
std::array<Bitmap, OrientedTips::kCount> BandedTips(int size, std::uint32_t seed) {
    std::array<Bitmap, OrientedTips::kCount> tips = RandomTips(size, seed);
    const int bands[OrientedTips::kCount][2] = {{0, 1},        {size - 1, size}, {size / 2, size / 2 + 1},
                                                {0, 0},        {0, size / 2},    {size / 2, size},
                                                {1, size - 1}, {0, size},        {size / 3, size / 3 + 2},
                                                {size - 2, size}};
    for (int k = 0; k < OrientedTips::kCount; ++k)
        for (int y = 0; y < size; ++y) {
            if (y >= bands[k][0] && y < bands[k][1]) continue;
            for (int x = 0; x < size; ++x) SetRgb(tips[k], x, y, {255, 255, 255});
        }
    return tips;
}

class MatchKernelTest : public testing::TestWithParam<int> {};

TEST_P(MatchKernelTest, EqualsTheSumsWrittenOut) {
    ExpectEveryPositionAsTheReference(RandomTips(GetParam(), 7 + GetParam()));
}

TEST_P(MatchKernelTest, EqualsTheSumsWrittenOutForTipsInkedInSomeRowsOnly) {
    ExpectEveryPositionAsTheReference(BandedTips(GetParam(), 11 + GetParam()));
}

// Sizes below, at and above one padded row of 16 (whose rows the wider
// vectors read two or four at a time), rows of 32, one wider than the
// picture is high and one of two rows of 64.
INSTANTIATE_TEST_SUITE_P(Sizes, MatchKernelTest, testing::Values(2, 8, 14, 16, 18, 28, 32, 50, 70));

TEST(MatchKernel, KeepsAnEntryThatNoOrientationBeats) {
    const Bitmap src = test::Landscape(40, 40);
    OrientedTips oriented;
    oriented.build(RandomTips(10, 3));
    MatchEntry entry{0, 7, 1, 2, 3};
    TileTeam alone(TileTeam::Helpers{0});
    MatchOrientations(SourcePlanes(src, alone), oriented, 20, 20, entry);
    EXPECT_EQ(entry.error, 0);
    EXPECT_EQ(entry.orientation, 7);
}

}  // namespace
}  // namespace mq
