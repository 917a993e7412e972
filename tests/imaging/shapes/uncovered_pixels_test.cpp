// The uncovered pixels of a layer painted from its last shape back: every
// pixel is painted once, by the shape that painting in order would have
// left on top, and the rest is left for the background; the open rows
// shrink to what is still uncovered.
#include "imaging/shapes/uncovered_pixels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/case_name.h"

namespace mq {
namespace {

// A run of pixels on row y from column x0 up to, but not including, x1, as the painting loops read
// it.
struct Span {
    int y, x0, x1;
};

// Picture size and how many random runs each of the four seeds lays on it.
struct SizeCase {
    const char* name;
    int width, height, runs;
};

class UncoveredPixelsTest : public testing::TestWithParam<SizeCase> {};

// Runs of random rows and columns, most inside the picture's width.
std::vector<Span> RandomRuns(int width, int height, int count, unsigned seed) {
    std::mt19937 gen(seed);
    // Columns go up to width itself, so a run can end at the right edge; equal draws give an empty
    // run, which cover must then report nothing for, since paint asserts a < b.
    std::uniform_int_distribution<int> row(0, height - 1), column(0, width);
    std::vector<Span> runs;
    for (int i = 0; i < count; ++i) {
        const int a = column(gen), b = column(gen);
        runs.push_back({row(gen), std::min(a, b), std::max(a, b)});
    }
    return runs;
}

TEST_P(UncoveredPixelsTest, PaintEachPixelOnceWithTheLastRunOverIt) {
    const auto [name, w, h, count] = GetParam();
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const std::vector<Span> runs = RandomRuns(w, h, count, seed);
        // inOrder paints forward, so the last run over a pixel wins and untouched pixels stay -1;
        // backwards must end up the same.
        std::vector<int> inOrder(static_cast<std::size_t>(w) * h, -1), backwards = inOrder;
        for (int i = 0; i < count; ++i)
            for (int x = runs[i].x0; x < runs[i].x1; ++x) inOrder[runs[i].y * w + x] = i;
        UncoveredPixels uncovered(w, h);
        const auto paint = [&](int y, int a, int b, int id) {
            ASSERT_LT(a, b);
            for (int x = a; x < b; ++x) {
                ASSERT_EQ(backwards[y * w + x], -1) << x << "," << y << " painted twice";
                backwards[y * w + x] = id;
            }
        };
        // Going from the last run back, the first run to reach a pixel is the one forward painting
        // would leave on top.
        for (int i = count - 1; i >= 0; --i) {
            const Rect open = uncovered.openRows();
            const Span& r = runs[i];
            if (r.y >= open.top && r.y < open.bottom)
                uncovered.cover(r.y, r.x0, r.x1, [&](int a, int b) {
                    EXPECT_TRUE(a >= r.x0 && b <= r.x1);
                    paint(r.y, a, b, i);
                });
            else
                for (int x = r.x0; x < r.x1; ++x) ASSERT_NE(backwards[r.y * w + x], -1) << "a closed row is covered";
        }
        // -2 marks the background, and paint's double-paint check proves it only fills the gaps
        // before it is mapped back to -1.
        uncovered.coverTheRest([&](int y, int a, int b) { paint(y, a, b, -2); });
        for (int& id : backwards) id = id == -2 ? -1 : id;
        EXPECT_EQ(backwards, inOrder) << "seed " << seed;
        EXPECT_TRUE(uncovered.allCovered());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, UncoveredPixelsTest,
                         testing::Values(SizeCase{"onePixel", 1, 1, 3}, SizeCase{"oneRow", 131, 1, 40},
                                         SizeCase{"oneColumn", 1, 70, 60}, SizeCase{"wordWide", 64, 9, 30},
                                         SizeCase{"pastAWord", 65, 12, 50}, SizeCase{"wide", 300, 40, 400}),
                         test::CaseName{});

TEST(UncoveredPixels, NarrowTheOpenRowsToWhatIsUncovered) {
    UncoveredPixels uncovered(70, 10);
    EXPECT_EQ(uncovered.openRows(), (Rect{0, 0, 70, 10}));
    const auto none = [](int, int) {};
    for (int y : {0, 1, 9}) uncovered.cover(y, 0, 70, none);
    // Covering rows 0, 1 and 9 leaves rows 2 to 8 open, so top 2 and an exclusive bottom of 9.
    EXPECT_EQ(uncovered.openRows(), (Rect{0, 2, 70, 9}));
    uncovered.cover(2, 0, 69, none);
    EXPECT_EQ(uncovered.openRows().top, 2);  // one pixel left
    for (int y = 2; y < 9; ++y) uncovered.cover(y, 0, 70, none);
    EXPECT_TRUE(uncovered.allCovered());
    // reset opens every row again, as on construction.
    uncovered.reset();
    EXPECT_FALSE(uncovered.allCovered());
    EXPECT_EQ(uncovered.openRows(), (Rect{0, 0, 70, 10}));
}

TEST(UncoveredPixels, AnEmptyPictureIsCovered) {
    // A picture with zero width or height has no pixel left to cover.
    EXPECT_TRUE(UncoveredPixels(0, 5).allCovered());
    EXPECT_TRUE(UncoveredPixels(5, 0).allCovered());
}

}  // namespace
}  // namespace mq
