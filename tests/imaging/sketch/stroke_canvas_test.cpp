// One stroke on a white sheet: its points, their darkness and where the
// sheet is never drawn on.
#include <gtest/gtest.h>

#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/stroke_canvas.h"
#include "sketch_fixtures.h"
#include "support/case_name.h"

namespace mq {
namespace {

// One table for all the tests here, as the program keeps one.
GradientAngleTable& Angles() {
    static GradientAngleTable table;
    return table;
}

using test::Red;

// An edge of strength 100 with Length 20 and Intensity 180 has the bound
// 10 and the darkness 27 - k.
constexpr int kBound = 10;
constexpr int kDarkness = 27;

TEST(StrokeCanvas, VerticalEdgeStrokeReachesOneRowShortOfItsBound) {
    Bitmap sheet(31, 31);
    StrokeCanvas canvas(sheet);
    canvas.stroke(15, 15, Angles().direction(200, 0), kBound, kDarkness);
    // k = 0 and k = 1 both land on the centre, each twice.
    EXPECT_EQ(Red(sheet, 15, 15), 255 - 2 * 27 - 2 * 26);
    for (int j = 1; j <= 9; ++j) {  // point k = j + 1, the last one k = 10
        EXPECT_EQ(Red(sheet, 15, 15 - j), 255 - (26 - j)) << j;
        EXPECT_EQ(Red(sheet, 15, 15 + j), 255 - (26 - j)) << j;
    }
    EXPECT_TRUE(test::WhiteExcept(sheet, [](int x, int y) { return x == 15 && y >= 6 && y <= 24; }));
}

TEST(StrokeCanvas, HorizontalEdgeStrokeReachesItsBoundBothWays) {
    Bitmap sheet(31, 31);
    StrokeCanvas canvas(sheet);
    canvas.stroke(15, 15, Angles().direction(0, 200), kBound, kDarkness);
    EXPECT_EQ(Red(sheet, 15, 15), 255 - 2 * 27);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(Red(sheet, 15 - k, 15), 255 - (27 - k)) << k;
        EXPECT_EQ(Red(sheet, 15 + k, 15), 255 - (27 - k)) << k;
    }
    EXPECT_TRUE(test::WhiteExcept(sheet, [](int x, int y) { return y == 15 && x >= 5 && x <= 25; }));
}

struct EndCase {
    const char* name;
    int bound, darkness;
    int lastPoint;  // the last k drawn, -1 for none
};

class StrokeEnd : public ::testing::TestWithParam<EndCase> {};

// A stroke ends at its bound or at the first point not darker than paper,
// whichever comes first.
TEST_P(StrokeEnd, EndsAtBoundOrWhenDarknessRunsOut) {
    const EndCase& c = GetParam();
    Bitmap sheet(41, 3);
    StrokeCanvas canvas(sheet);
    canvas.stroke(20, 1, Angles().direction(0, 50), c.bound, c.darkness);
    for (int k = 1; k <= 19; ++k)
        EXPECT_EQ(Red(sheet, 20 + k, 1), k <= c.lastPoint ? 255 - (c.darkness - k) : 255) << k;
    EXPECT_EQ(Red(sheet, 20, 1), c.lastPoint >= 0 ? 255 - 2 * c.darkness : 255);
}

INSTANTIATE_TEST_SUITE_P(Ends, StrokeEnd,
                         ::testing::Values(EndCase{"AtBound", 5, 30, 5}, EndCase{"DarknessRunsOut", 15, 8, 7},
                                           EndCase{"BoundZeroDrawsCentreOnly", 0, 30, 0},
                                           EndCase{"NoDarknessDrawsNothing", 10, 0, -1},
                                           EndCase{"NegativeDarknessDrawsNothing", 10, -7, -1}),
                         test::CaseName());

TEST(StrokeCanvas, DarknessClampsAtBlackAndOverlapsAddUp) {
    Bitmap sheet(5, 5);
    SetRgb(sheet, 2, 2, {200, 100, 40});
    StrokeCanvas canvas(sheet);
    canvas.stroke(2, 2, Angles().direction(0, 9), 0, 60);  // centre darkened by 60 twice
    EXPECT_EQ(GetRgb(sheet, 2, 2), (Rgb{80, 0, 0}));
    canvas.stroke(2, 2, Angles().direction(0, 9), 0, 300);
    EXPECT_EQ(GetRgb(sheet, 2, 2), (Rgb{0, 0, 0}));
}

struct ClipCase {
    const char* name;
    int x, y;
};

class StrokeClipping : public ::testing::TestWithParam<ClipCase> {};

// Points beyond the sheet, on its last row or on its last column are left
// out; the rest of the stroke is drawn.
TEST_P(StrokeClipping, NeverDrawsOutsideOrOnTheLastRowAndColumn) {
    const ClipCase& c = GetParam();
    Bitmap sheet(12, 9);
    StrokeCanvas canvas(sheet);
    for (auto [gx, gy] : {std::pair{200, 0}, {0, 200}, {60, 20}, {-20, 70}})
        canvas.stroke(c.x, c.y, Angles().direction(gx, gy), 30, 100);
    int drawn = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool dark = Red(sheet, x, y) < 255;
            drawn += dark;
            if (x == 11 || y == 8) {
                EXPECT_FALSE(dark) << x << "," << y;
            }
        }
    EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, StrokeClipping,
                         ::testing::Values(ClipCase{"Centre", 5, 4}, ClipCase{"TopLeft", 0, 0},
                                           ClipCase{"NearLastColumn", 10, 4}, ClipCase{"NearLastRow", 5, 7},
                                           ClipCase{"BottomRight", 10, 7}),
                         test::CaseName());

TEST(StrokeCanvas, TellsPureBlack) {
    Bitmap sheet(3, 1);
    SetRgb(sheet, 0, 0, {0, 0, 0});
    SetRgb(sheet, 1, 0, {0, 0, 1});
    StrokeCanvas canvas(sheet);
    EXPECT_TRUE(canvas.black(0, 0));
    EXPECT_FALSE(canvas.black(1, 0));
    EXPECT_FALSE(canvas.black(2, 0));
}

}  // namespace
}  // namespace mq
