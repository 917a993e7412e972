// The point search's bits: at every vector width each pixel's bit says
// whether |Src red - Dst red| reaches the tolerance, also after the
// painting changed under a stroke and on pictures whose width is no
// multiple of a word; the search draws pairs until one qualifies.
#include <gtest/gtest.h>

#include <cstdlib>

#include "brush_fixtures.h"
#include "imaging/brush/stroke_draws.h"
#include "support/case_name.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

void ExpectBitsOf(const StrokeDraws& draws, const ColourPlanes& src, const ColourPlanes& dst, int tolerance) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            ASSERT_EQ(draws.qualifies(x, y), std::abs(*src.at(0, x, y) - *dst.at(0, x, y)) >= tolerance)
                << x << "," << y;
}

struct DrawsCase {
    const char* name;
    int width, height, tolerance;
};

class StrokeDrawsTest : public testing::TestWithParam<DrawsCase> {};

// A stroke of 70 rows: a band of 9 columns leaning across rows 3 .. 66,
// wide enough to cross a word's edge, the rows above and below empty.
bool InLeaningStroke(int x, int y) { return y >= 3 && y <= 66 && x >= y / 2 && x < y / 2 + 9; }

StrokeTipRows LeaningStroke() {
    Bitmap tip(70, 70);
    tip.fill(255);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x)
            if (InLeaningStroke(x, y)) SetRgb(tip, x, y, {0, 0, 0});
    StrokeTipRows rows;
    rows.build(tip);
    return rows;
}

TEST_P(StrokeDrawsTest, KeepABitForEveryPixelAsThePaintingChanges) {
    const DrawsCase c = GetParam();
    const ColourPlanes src(test::Noise(c.width, c.height, 1));
    for (const VectorWidth width : UsableVectorWidths()) {
        ColourPlanes dst(test::Noise(c.width, c.height, 2));
        StrokeDraws draws(src, dst, c.tolerance, width);
        ExpectBitsOf(draws, src, dst, c.tolerance);
        // The painting changed under a stroke over the top left corner, one
        // whose first row is the picture's first, one inside, one over the
        // bottom right corner.
        const StrokeTipRows stroke = LeaningStroke();
        RandomGenerator random(3);
        for (const StrokePoint corner : {StrokePoint{-20, -10}, StrokePoint{c.width / 2 - 5, -3},
                                         StrokePoint{c.width / 3 - 20, c.height / 3 - 30},
                                         StrokePoint{c.width - 30, c.height - 40}}) {
            for (int by = 0; by < 70; ++by)
                for (int bx = 0; bx < 70; ++bx) {
                    const int x = corner.x + bx, y = corner.y + by;
                    if (InLeaningStroke(bx, by) && x >= 0 && x < c.width && y >= 0 && y < c.height)
                        *dst.at(0, x, y) = static_cast<std::uint8_t>(random.next(256));
                }
            draws.changed(corner.x, corner.y, stroke);
            ExpectBitsOf(draws, src, dst, c.tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, StrokeDrawsTest,
                         testing::Values(DrawsCase{"one_pixel", 1, 1, 6}, DrawsCase{"one_row", 130, 1, 6},
                                         DrawsCase{"one_column", 1, 50, 20}, DrawsCase{"width_63", 63, 20, 6},
                                         DrawsCase{"width_64", 64, 20, 6}, DrawsCase{"width_65", 65, 20, 25},
                                         DrawsCase{"width_200", 200, 30, 100}, DrawsCase{"every_pixel", 70, 9, 0}),
                         test::CaseName{});

// Only the picture's pixels count, not the margins beyond its last column.
TEST(StrokeDraws, FindNoPointWhereNoPixelQualifies) {
    const Bitmap grey = test::Uniform(65, 7, 90);
    const ColourPlanes src(grey), dst(grey);
    for (const VectorWidth width : UsableVectorWidths()) {
        const StrokeDraws draws(src, dst, 1, width);
        EXPECT_FALSE(draws.anyQualifies());
        RandomGenerator random(4), same(4);
        int x = -1, y = -1;
        std::vector<StrokePoint> drawn;
        EXPECT_FALSE(draws.findPoint(random, x, y, &drawn));
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kPointSearchDraws));
        for (int i = 0; i < 2 * kPointSearchDraws; ++i) same.next(1);  // a draw moves the generator once
        EXPECT_EQ(random.seed(), same.seed());
    }
}

TEST(StrokeDraws, DrawPairsUntilOneQualifies) {
    Bitmap light = test::Uniform(40, 30, 200);
    SetRgb(light, 17, 11, {0, 0, 0});
    const ColourPlanes src(test::Uniform(40, 30, 200)), dst(light);
    const StrokeDraws draws(src, dst, 10);
    EXPECT_TRUE(draws.anyQualifies());
    RandomGenerator random(9), same(9);
    int x = -1, y = -1;
    std::vector<StrokePoint> drawn;
    ASSERT_TRUE(draws.findPoint(random, x, y, &drawn));
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, 11);
    for (const StrokePoint p : drawn) {
        EXPECT_EQ(p.x, same.next(40));
        EXPECT_EQ(p.y, same.next(30));
    }
    EXPECT_EQ(random.seed(), same.seed());
}

}  // namespace
}  // namespace mq
