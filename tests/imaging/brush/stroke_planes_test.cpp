// The planes the stroke scheme paints on and the tip's rows of weights:
// pictures into planes and back at every width, and the weights where each
// width's unpacking looks for them.
#include <gtest/gtest.h>

#include <algorithm>

#include "brush_fixtures.h"
#include "imaging/brush/stroke_planes.h"
#include "imaging/random.h"

namespace mq {
namespace {

class ColourPlanesTest : public testing::TestWithParam<int> {};

// Widths below, at and beside the sixteen pixels a shuffle moves.
TEST_P(ColourPlanesTest, HoldEachChannelAndGiveThePictureBack) {
    const int w = GetParam();
    const Bitmap picture = test::Noise(w, 3, static_cast<std::uint32_t>(w));
    for (const VectorWidth width : UsableVectorWidths()) {
        const ColourPlanes planes(picture, width);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb p = GetRgb(picture, x, y);
                ASSERT_EQ(*planes.at(0, x, y), p.r) << x << "," << y;
                ASSERT_EQ(*planes.at(1, x, y), p.g) << x << "," << y;
                ASSERT_EQ(*planes.at(2, x, y), p.b) << x << "," << y;
            }
        Bitmap back(w, 3);
        planes.writeTo(back, width);
        EXPECT_EQ(back, picture) << "width " << static_cast<int>(width);
    }
    // A team's threads share the rows of a taller picture.
    const Bitmap tall = test::Noise(w, 90, static_cast<std::uint32_t>(w) + 1);
    TileTeam team(TileTeam::Helpers{3});
    const ColourPlanes shared(tall, team);
    Bitmap back(w, 90);
    shared.writeTo(back, team);
    EXPECT_EQ(back, tall);
    const ColourPlanes alone(tall, VectorWidth::Bytes16);
    for (int y = 0; y < 90; ++y)
        for (int c = 0; c < 3; ++c) ASSERT_TRUE(std::equal(shared.at(c, 0, y), shared.at(c, w, y), alone.at(c, 0, y)));
}

INSTANTIATE_TEST_SUITE_P(Widths, ColourPlanesTest, testing::Values(1, 15, 16, 17, 32, 47, 100));

// The words a block of `lanes` bytes at column bx unpacks for its byte j:
// within each sixteen bytes, the first eight come from the first half, the
// last eight from the second.
std::uint16_t WordFor(const std::vector<std::uint16_t>& words, const StrokeTipRows& tip, int by, int bx, int j) {
    const std::size_t row = static_cast<std::size_t>(by) * tip.stride + StrokeTipRows::blockWords(bx);
    const int sixteen = j / 16, place = j % 16;
    const std::size_t half = place < 8 ? 0 : StrokeTipRows::kBlock / 2;
    return words[row + half + static_cast<std::size_t>(sixteen * 8 + place % 8)];
}

TEST(StrokeTipRows, KeepTheWeightsWhereEveryWidthUnpacksThem) {
    constexpr int kSide = 150;
    RandomGenerator random(3);
    Bitmap tip(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const auto a = static_cast<std::uint8_t>(random.next(3) == 0 ? 255 : random.next(256));
            SetRgb(tip, x, y, {a, 0, 0});
        }
    StrokeTipRows rows;
    rows.build(tip);
    EXPECT_EQ(rows.stride, 192);
    for (const VectorWidth width : UsableVectorWidths()) {
        const int lanes = static_cast<int>(width);
        for (int by = 0; by < kSide; ++by)
            for (int bx = 0; bx < rows.stride; bx += lanes)
                for (int j = 0; j < lanes; ++j) {
                    const int x = bx + j;
                    const int a = x < kSide ? GetRgb(tip, x, by).r : 255;
                    const bool stroke = a < 250, painted = stroke && x >= 1 && by >= 1 && x <= kSide - 2 &&
                                                           by <= kSide - 2;
                    ASSERT_EQ(rows.stroke[static_cast<std::size_t>(by) * rows.stride + x], stroke ? 0xFF : 0);
                    ASSERT_EQ(WordFor(rows.ownWeight, rows, by, bx, j), painted ? a : 256) << x << "," << by;
                    ASSERT_EQ(WordFor(rows.colourWeight, rows, by, bx, j), painted ? 255 - a : 0) << x << "," << by;
                }
    }
}

TEST(StrokeTipRows, RefuseATipAboveTheLargestSide) {
    StrokeTipRows rows;
    EXPECT_THROW(rows.build(Bitmap(StrokeTipRows::kLargestSide + 1, StrokeTipRows::kLargestSide + 1)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace mq
