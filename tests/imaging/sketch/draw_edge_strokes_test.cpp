// The edge strokes: which pixels get a stroke, how long and how dark, on
// pictures small enough that one pixel is drawn and its points can be read.
#include <gtest/gtest.h>

#include "imaging/sketch/draw_edge_strokes.h"
#include "sketch_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::GreyColumns;
using test::GreyRows;
using test::Red;

Bitmap Draw(const Bitmap& src, int threshold, int intensity, int length) {
    test::RecordingHost host;
    Bitmap dst;
    DrawEdgeStrokes(src, dst, threshold, intensity, length, {}, test::TestRun(host));
    return dst;
}

// A 3 x 3 picture has one inner pixel, (1, 1); its stroke shows on the
// centre, the top pixel (1, 0) and the left pixel (0, 1), since the last row
// and column are never drawn on.
Bitmap VerticalEdge() { return GreyColumns({250, 150, 50}, 3); }  // Gx 200, Gy 0: M = 100
Bitmap HorizontalEdge() { return GreyRows({250, 150, 50}, 3); }   // Gx 0, Gy 200: M = 100
Bitmap Corner(int topLeft, int left) {
    Bitmap bmp = test::Uniform(3, 3, 0);
    test::SetGrey(bmp, 0, 0, topLeft);
    test::SetGrey(bmp, 0, 1, left);
    return bmp;
}
Bitmap EqualMagnitudes() { return Corner(200, 0); }  // Gx 50, Gy 50
Bitmap OneApart() { return Corner(8, 2); }           // Gx 3, Gy 2
Bitmap TwoApart() { return Corner(8, 4); }           // Gx 4, Gy 2: M = 3

struct PixelCase {
    const char* name;
    Bitmap (*picture)();
    int threshold, intensity, length;
    int centre, top, left;
};

class EdgeStrokePixel : public ::testing::TestWithParam<PixelCase> {};

TEST_P(EdgeStrokePixel, DrawsTheStrokeOfTheInnerPixel) {
    const PixelCase& c = GetParam();
    const Bitmap dst = Draw(c.picture(), c.threshold, c.intensity, c.length);
    ASSERT_EQ(dst.width(), 3);
    ASSERT_EQ(dst.height(), 3);
    EXPECT_EQ(Red(dst, 1, 1), c.centre);
    EXPECT_EQ(Red(dst, 1, 0), c.top);
    EXPECT_EQ(Red(dst, 0, 1), c.left);
    EXPECT_TRUE(test::WhiteExcept(dst, [](int x, int y) { return (x == 1 && y <= 1) || (x == 0 && y == 1); }));
}

// Strength 100, Length 20, Intensity 180: points k = 0 .. 10, darkness 27 - k.
// A vertical edge's k = 0 and k = 1 fall on the centre (27 + 27 + 26 + 26)
// and k = 2 one row up (25); a horizontal edge's k = 1 one column left (26).
INSTANTIATE_TEST_SUITE_P(
    Strokes, EdgeStrokePixel,
    ::testing::Values(PixelCase{"VerticalEdge", VerticalEdge, 4, 180, 20, 149, 230, 255},
                      PixelCase{"HorizontalEdge", HorizontalEdge, 4, 180, 20, 201, 255, 229},
                      PixelCase{"ThresholdAtStrength", VerticalEdge, 100, 180, 20, 149, 230, 255},
                      PixelCase{"ThresholdAboveStrength", VerticalEdge, 101, 180, 20, 255, 255, 255},
                      // (150 - 150) div 4 = 0: darkness 20 - k.
                      PixelCase{"IntensityAtReference", VerticalEdge, 4, 150, 20, 177, 237, 255},
                      // 20 - k - 37 is never above 0.
                      PixelCase{"IntensityZero", VerticalEdge, 4, 0, 20, 255, 255, 255},
                      // Bound (25 x 2) div 50 = 1, darkness 2 + 7 - k: k = 2 is not drawn.
                      PixelCase{"ShortLength", VerticalEdge, 4, 180, 2, 255 - 34, 255, 255},
                      PixelCase{"LengthZero", VerticalEdge, 4, 180, 0, 255 - 14, 255, 255},
                      PixelCase{"EqualMagnitudes", EqualMagnitudes, 0, 180, 20, 255, 255, 255},
                      PixelCase{"MagnitudesOneApart", OneApart, 0, 180, 20, 255, 255, 255},
                      // Bound 0, darkness (1 x 20) div 50 + 7.
                      PixelCase{"MagnitudesTwoApart", TwoApart, 0, 180, 20, 255 - 14, 255, 255},
                      PixelCase{"MagnitudesTwoApartBelowThreshold", TwoApart, 4, 180, 20, 255, 255, 255}),
    test::CaseName());

class EdgeStrokesOnUniform : public ::testing::TestWithParam<int> {};

TEST_P(EdgeStrokesOnUniform, StaysWhiteWhateverTheThreshold) {
    EXPECT_EQ(Draw(test::Uniform(9, 7, 90), GetParam(), 180, 20), test::Uniform(9, 7, 255));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, EdgeStrokesOnUniform, ::testing::Values(0, 1, 4, 255));

struct SizeCase {
    int width, height;
};

class EdgeStrokesOnTiny : public ::testing::TestWithParam<SizeCase> {};

TEST_P(EdgeStrokesOnTiny, GivesAWhiteSheetOfTheSameSize) {
    const auto [w, h] = GetParam();
    Bitmap src(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) test::SetGrey(src, x, y, (x * 97 + y * 61) % 256);
    test::RecordingHost host;
    Bitmap dst = test::Uniform(5, 5, 0);
    DrawEdgeStrokes(src, dst, 0, 180, 20, {.soften = true}, test::TestRun(host));
    EXPECT_EQ(dst, test::Uniform(w, h, 255));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EdgeStrokesOnTiny,
                         ::testing::Values(SizeCase{0, 0}, SizeCase{1, 1}, SizeCase{2, 2}, SizeCase{2, 9},
                                           SizeCase{9, 2}));

// On a disc, strokes lie along its outline only and the picture is kept.
TEST(DrawEdgeStrokes, StrokesFollowTheOutlineAndLeaveTheSourceAlone) {
    Bitmap src = test::Uniform(60, 60, 200);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x - 30) * (x - 30) + (y - 30) * (y - 30) <= 15 * 15) test::SetGrey(src, x, y, 40);
    const Bitmap before = src;
    const Bitmap dst = Draw(src, 4, 180, 20);
    EXPECT_EQ(src, before);
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const int d2 = (x - 30) * (x - 30) + (y - 30) * (y - 30);
            if (Red(dst, x, y) == 255) continue;
            ++dark;
            // Edge pixels lie within 1.5 of the outline, and with M at most 80
            // a stroke reaches (20 x 20) div 50 = 8 points, 9.5 pixels at most.
            EXPECT_TRUE(d2 >= 3 * 3 && d2 <= 27 * 27) << x << "," << y;
        }
    EXPECT_GT(dark, 100);
}

// Once its sheet and Sobel rows are made; its rows pump every 20 and let
// nothing in.
TEST(DrawEdgeStrokes, LetsTheEventsInBeforeItsRowsOutsideThePreview) {
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        Bitmap dst;
        DrawEdgeStrokes(VerticalEdge(), dst, 0, 180, 20, {}, test::TestRun(host));
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 1) << preview;
    }
}

TEST(DrawEdgeStrokes, RefusesPicturesBeyondTheLimits) {
    test::RecordingHost host;
    Bitmap dst;
    EXPECT_THROW(DrawEdgeStrokes(Bitmap(32769, 3), dst, 4, 180, 20, {}, test::TestRun(host)), PictureLimitError);
    EXPECT_THROW(DrawEdgeStrokes(Bitmap(3, 15002), dst, 4, 180, 20, {}, test::TestRun(host)), PictureLimitError);
}

}  // namespace
}  // namespace mq
