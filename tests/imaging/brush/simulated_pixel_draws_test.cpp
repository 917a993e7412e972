// The level strokes' pixel draws in vectors give the offsets, the choices
// of the centre's colour and the generator's state of the draws made one
// after the other: runs of every length from none to more than 16 vectors,
// first draws Random(n) with n up to the highest the vectors take (511)
// and beyond it, both bases and thresholds from none to all.
#include "imaging/brush/simulated_pixel_draws.h"

#include <gtest/gtest.h>

#include <vector>

namespace mq {
namespace {

TEST(PixelDraws, EveryVectorWidthDrawsAsOneAfterTheOther) {
    const PixelDraws plain = PixelDrawsFor(VectorWidth::Bytes16);
    for (const VectorWidth width : UsableVectorWidths())
        for (const int n0 : {0, 1, 37, 440, 503, 504, 600})
            for (const int count : {0, 1, 7, 8, 9, 16, 63, 130})
                for (const auto& [base, split] : {std::pair{-50, 85}, std::pair{100, 80}, std::pair{-50, -60},
                                                  std::pair{100, 260}}) {
                    RandomGenerator one(static_cast<std::uint32_t>(n0 * 131 + count)), wide = one;
                    std::vector<std::int8_t> offsetsOne(count + 1, 99), offsetsWide(count + 1, 99);
                    std::vector<std::uint8_t> nearOne(count + 1, 7), nearWide(count + 1, 7);
                    plain(one, n0, count, base, split, offsetsOne.data(), nearOne.data());
                    PixelDrawsFor(width)(wide, n0, count, base, split, offsetsWide.data(), nearWide.data());
                    const auto where = testing::Message()
                                       << static_cast<int>(width) << " bytes, n0 " << n0 << ", " << count << " pixels";
                    EXPECT_EQ(wide.seed(), one.seed()) << where;
                    EXPECT_EQ(offsetsWide, offsetsOne) << where;
                    EXPECT_EQ(nearWide, nearOne) << where;
                }
}

// The draws one after the other, written out.
TEST(PixelDraws, DrawTheFirstThenTheOffsetOnMultiplesOfThreeThenV) {
    RandomGenerator random(9), replay(9);
    std::int8_t offsets[40];
    std::uint8_t nearCentre[40];
    PixelDrawsFor(WidestVectors())(random, 20, 40, -50, 40, offsets, nearCentre);
    int drawnOffsets = 0;
    for (int j = 0; j < 40; ++j) {
        const int r = replay.next(20 + j);
        const int offset = r % 3 == 0 ? -replay.next(20) : 25;
        drawnOffsets += r % 3 == 0;
        EXPECT_EQ(offsets[j], offset) << j;
        EXPECT_EQ(nearCentre[j], replay.next(150) - 50 < 40) << j;
    }
    EXPECT_EQ(random.seed(), replay.seed());
    EXPECT_GT(drawnOffsets, 0);
    EXPECT_LT(drawnOffsets, 40);
}

}  // namespace
}  // namespace mq
