// The cartoon's flattening a vector of blocks at a time against sweep after
// sweep of the plain SmoothBlocks, at every vector width the processor has:
// pictures of one pixel, one row or column, widths around a vector of
// blocks, and both parities of width and height; the same pixels, pumps and
// progress.
#include "imaging/region/block_sweeps.h"

#include <gtest/gtest.h>

#include <random>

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

Bitmap FlattenedPlainly(Bitmap bmp, test::RecordingHost& host) {
    EngineProgress progress(host, 2, 3, 35, {Beat::Report().outsidePreview()});
    progress.begin(When::OutsidePreview);
    for (int r = 0; r < 36; ++r) {
        progress.step(r);
        SmoothBlocks(bmp, r % 2, host);
    }
    progress.complete(When::OutsidePreview);
    return bmp;
}

TEST(BlockSweeps, FlattenAsTheSweepsOfSmoothBlocks) {
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 40}, {40, 1}, {17, 9},  {18, 9},  {19, 10}, {20, 4},
                                         {33, 5}, {34, 6}, {35, 7}, {36, 8}, {37, 3},  {97, 31}, {130, 66}};
    for (const VectorWidth vectors : UsableVectorWidths())
        for (const auto& [w, h] : sizes)
            for (const Bitmap& src : {Steps(w, h, w * 100 + h), test::RandomPicture(w, h, w + h)}) {
                test::RecordingHost host, plainHost;
                Bitmap flattened = src;
                FlattenColoursWith(flattened, host, vectors);
                ASSERT_EQ(flattened, FlattenedPlainly(src, plainHost))
                    << w << " x " << h << " at " << static_cast<int>(vectors) << " bytes";
                EXPECT_EQ(host.pumps, plainHost.pumps);
                EXPECT_EQ(host.progress, plainHost.progress);
            }
}

TEST(BlockSweeps, TakeAPictureWithAWholeVectorOfBlocksARow) {
    EXPECT_FALSE(BlockSweeps::Fits(17, VectorWidth::Bytes16));  // 7 blocks a row
    EXPECT_TRUE(BlockSweeps::Fits(18, VectorWidth::Bytes16));
    EXPECT_FALSE(BlockSweeps::Fits(33, VectorWidth::Bytes32));
    EXPECT_TRUE(BlockSweeps::Fits(34, VectorWidth::Bytes32));
}

}  // namespace
}  // namespace mq
