// Block sweeps a vector of blocks at a time against the plain sweeps they
// stand for, at every vector width the processor has: the cartoon's
// SmoothBlocks (margin 15, with its pump before every block row) and
// painting 3's MergeBlocks at margins across their range, pass after pass
// with the offset 0 and 1 in turn; pictures of one pixel, one row or
// column, widths around a vector of blocks, both parities of width and
// height.
#include "imaging/ops/block_sweeps.h"

#include <gtest/gtest.h>

#include <random>

#include "imaging/brush/bilateral_block_smooth.h"
#include "imaging/filter_fixtures.h"
#include "imaging/region/cartoon_stages.h"
#include "support/recording_host.h"

namespace mq {
namespace {

// Colours in few steps, with neighbours close and far: most blocks join
// some of their pixels and not others.
Bitmap Steps(int w, int h, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> level(0, 9), jitter(0, 12);
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < 3 * w; ++i) bmp.row(y)[i] = static_cast<std::uint8_t>(level(gen) * 24 + jitter(gen));
    return bmp;
}

constexpr std::pair<int, int> kSizes[] = {{1, 1},  {1, 40}, {40, 1}, {17, 9}, {18, 9},  {19, 10},  {20, 4},
                                          {33, 5}, {34, 6}, {35, 7}, {36, 8}, {37, 3}, {97, 31}, {130, 66}};

template <class Test>
void ForEachPicture(Test&& test) {
    for (const auto& [w, h] : kSizes)
        for (const Bitmap& src : {Steps(w, h, w * 100 + h), test::RandomPicture(w, h, w + h)}) test(src);
}

TEST(BlockSweeps, SweepAsSmoothBlocksWithItsPumps) {
    for (const VectorWidth vectors : UsableVectorWidths())
        ForEachPicture([&](const Bitmap& src) {
            if (!BlockSweeps::Fits(src.width(), 15, vectors)) return;
            test::RecordingHost host;
            Bitmap plain = src;
            BlockSweeps sweeps(src, vectors);
            int rows = 0;
            for (int r = 0; r < 12; ++r) {
                SmoothBlocks(plain, r % 2, host);
                sweeps.sweep(r % 2, 15, [&](int j) { EXPECT_EQ(j, rows++ % std::max(1, src.height() / 2 - 1)); });
            }
            Bitmap swept(src.width(), src.height());
            sweeps.writeTo(swept);
            ASSERT_EQ(swept, plain) << src.width() << " x " << src.height() << ", " << int(vectors) << " bytes";
            EXPECT_EQ(rows, host.pumps);
        });
}

TEST(BlockSweeps, LetTheEventsInEvery64RowsAsThePlanesAreMadeAndWrittenBack) {
    const Bitmap src = Steps(40, 130, 5);
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        BlockSweeps sweeps(src, VectorWidth::Bytes16, &host);
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 3) << preview;  // rows 0, 64 and 128
        Bitmap written(40, 130);
        sweeps.writeTo(written, &host);
        EXPECT_EQ(written, src);
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 6) << preview;
    }
}

TEST(BlockSweeps, SweepAsMergeBlocksAtEveryMargin) {
    for (const VectorWidth vectors : UsableVectorWidths())
        for (const int margin : {-25, -24, -10, 0, 14, 15, 40, 100, 229, 230})
            ForEachPicture([&](const Bitmap& src) {
                if (!BlockSweeps::Fits(src.width(), margin, vectors)) return;
                Bitmap plain = src;
                BlockSweeps sweeps(src, vectors);
                for (int p = 0; p < 5; ++p) {
                    MergeBlocks(plain, margin + 25, p % 2 == 1);
                    sweeps.sweep(p % 2, margin, [](int) {});
                }
                Bitmap swept(src.width(), src.height());
                sweeps.writeTo(swept);
                ASSERT_EQ(swept, plain) << src.width() << " x " << src.height() << ", margin " << margin << ", "
                                        << int(vectors) << " bytes";
            });
}

TEST(BlockSweeps, TakeAPictureWithAWholeVectorOfBlocksARowAndAMarginInRange) {
    EXPECT_FALSE(BlockSweeps::Fits(17, 15, VectorWidth::Bytes16));  // 7 blocks a row
    EXPECT_TRUE(BlockSweeps::Fits(18, 15, VectorWidth::Bytes16));
    EXPECT_FALSE(BlockSweeps::Fits(33, 15, VectorWidth::Bytes32));
    EXPECT_TRUE(BlockSweeps::Fits(34, 15, VectorWidth::Bytes32));
    EXPECT_TRUE(BlockSweeps::Fits(34, -25, VectorWidth::Bytes32));
    EXPECT_TRUE(BlockSweeps::Fits(34, 230, VectorWidth::Bytes32));
    EXPECT_FALSE(BlockSweeps::Fits(34, -26, VectorWidth::Bytes32));
    EXPECT_FALSE(BlockSweeps::Fits(34, 231, VectorWidth::Bytes32));
}

}  // namespace
}  // namespace mq
