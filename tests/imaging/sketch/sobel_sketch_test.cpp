// Pencil sketches 2 and 3: the edge strokes with the sliders' parameters,
// the tone strokes and their random directions, and the third sketch's
// colouring.
#include <gtest/gtest.h>

#include "imaging/random.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_sobel_sketch.h"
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

using SobelEngine = void (*)(const Bitmap&, Bitmap&, const EffectParameters&, const FinishingOptions&,
                             const RunContext&);

Bitmap Draw(SobelEngine engine, const Bitmap& src, const EffectParameters& params) {
    test::RecordingHost host;
    Bitmap dst;
    engine(src, dst, params, {}, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

// The 3 x 3 pictures of the edge-stroke tests: one inner pixel, whose stroke
// shows on the centre and, outside the colouring, on the top pixel (1, 0)
// and the left pixel (0, 1).
Bitmap VerticalEdge() { return GreyColumns({250, 150, 50}, 3); }   // M = 100
Bitmap VerticalEdge101() { return GreyColumns({251, 151, 49}, 3); }  // Gx 202: M = 101
Bitmap VerticalEdge201() { return GreyColumns({251, 150, 50}, 3); }  // Gx 201: M = 100
Bitmap HorizontalEdge() { return GreyRows({250, 150, 50}, 3); }      // Gy 200: M = 100

struct EdgeCase {
    const char* name;
    SobelEngine engine;
    Bitmap (*picture)();
    EffectParameters params;
    int top, left;
};

class SobelEdgeStroke : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SobelEdgeStroke, DrawsWithTheSlidersParameters) {
    const EdgeCase& c = GetParam();
    const Bitmap dst = Draw(c.engine, c.picture(), c.params);
    EXPECT_EQ(Red(dst, 1, 0), c.top);
    EXPECT_EQ(Red(dst, 0, 1), c.left);
}

// Pencil sketch 2: bound ((M div 4) x P3) div 50, darkness (M x P3) div 100
// - k - (150 - P2) div 4; pencil sketch 3: darkness ((M div 2) x P3) div 50
// - k - (130 - P2) div 4. The top pixel shows k = 2 of a vertical edge, the
// left pixel k = 1 of a horizontal one.
INSTANTIATE_TEST_SUITE_P(
    Engines, SobelEdgeStroke,
    ::testing::Values(
        EdgeCase{"Sketch2Vertical", PaintSobelSketch, VerticalEdge, {7, 150, 20, 127, 0}, 255 - 18, 255},
        EdgeCase{"Sketch2Horizontal", PaintSobelSketch, HorizontalEdge, {7, 150, 20, 127, 0}, 255, 255 - 19},
        EdgeCase{"Sketch2DarknessOffset", PaintSobelSketch, VerticalEdge, {7, 190, 20, 127, 0}, 255 - 28, 255},
        EdgeCase{"Sketch2OddStrength", PaintSobelSketch, VerticalEdge101, {7, 150, 100, 127, 0}, 255 - 99, 255},
        EdgeCase{"Sketch2StrengthRoundsDown", PaintSobelSketch, VerticalEdge201, {7, 150, 100, 127, 0}, 255 - 98,
                 255},
        EdgeCase{"Sketch2BelowThreshold", PaintSobelSketch, VerticalEdge, {101, 150, 20, 255, 0}, 255, 255},
        EdgeCase{"Sketch3Vertical", PaintColourSobel, VerticalEdge, {10, 130, 20, 255, 0}, 255 - 18, 255},
        EdgeCase{"Sketch3Horizontal", PaintColourSobel, HorizontalEdge, {10, 130, 20, 255, 0}, 255, 255 - 19},
        EdgeCase{"Sketch3DarknessOffset", PaintColourSobel, VerticalEdge, {10, 200, 20, 255, 0}, 255 - 35, 255},
        EdgeCase{"Sketch3OddStrength", PaintColourSobel, VerticalEdge101, {10, 130, 100, 255, 0}, 255 - 98, 255}),
    test::CaseName());

struct ToneCase {
    const char* name;
    int lightness;  // P4
    int bound, darkness;
};

class ToneStroke : public ::testing::TestWithParam<ToneCase> {};

// A black pixel on white: T = 382 - P4, a stroke of T div 32 + 1 points with
// darkness T div 12 - k. The first draw, Random(3) = 0, turns it by 0
// radians, along the row.
TEST_P(ToneStroke, ShadesABlackPixelAlongItsRow) {
    const ToneCase& c = GetParam();
    Bitmap src = test::Uniform(20, 5, 255);
    test::SetGrey(src, 1, 1, 0);  // the first inner pixel takes the first draw
    test::ProgramGenerator().setSeed(test::SeedDrawing(3, 0));
    const Bitmap dst = Draw(PaintSobelSketch, src, {255, 127, 30, c.lightness, 0});
    EXPECT_EQ(Red(dst, 1, 1), 255 - 2 * c.darkness);
    EXPECT_EQ(Red(dst, 0, 1), 255 - (c.darkness - 1));
    for (int k = 1; k <= c.bound; ++k) EXPECT_EQ(Red(dst, 1 + k, 1), 255 - (c.darkness - k)) << k;
    EXPECT_TRUE(test::WhiteExcept(dst, [&](int x, int y) { return y == 1 && x <= 1 + c.bound; }));
}

INSTANTIATE_TEST_SUITE_P(Lightness, ToneStroke,
                         ::testing::Values(ToneCase{"Darkest", 0, 11, 31}, ToneCase{"Lightest", 255, 3, 10},
                                           ToneCase{"Default", 127, 7, 21}),
                         test::CaseName());

class SobelRandomDraws : public ::testing::TestWithParam<SobelEngine> {};

// White gives T = 0: nothing is drawn, yet every inner pixel takes its draw.
TEST_P(SobelRandomDraws, WhitePictureStillTakesOneDrawPerInnerPixel) {
    test::ProgramGenerator().setSeed(77);
    Bitmap dst;
    test::RecordingHost host;
    GetParam()(test::Uniform(23, 17, 255), dst, {7, 127, 30, 127, 0}, {}, test::TestRun(host, test::ProgramGenerator()));
    EXPECT_EQ(test::DrawsBetween(77, test::ProgramGenerator().seed()), 21 * 15);
}

TEST_P(SobelRandomDraws, SameSeedGivesTheSameDrawingAndAnotherSeedAnother) {
    Bitmap src(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) SetRgb(src, x, y, {std::uint8_t(3 * x), std::uint8_t(4 * y), 90});
    auto drawFrom = [&](std::uint32_t seed) {
        test::ProgramGenerator().setSeed(seed);
        return Draw(GetParam(), src, {10, 150, 30, 40, 60});
    };
    const Bitmap first = drawFrom(5);
    EXPECT_EQ(drawFrom(5), first);
    EXPECT_NE(drawFrom(6), first);
}

INSTANTIATE_TEST_SUITE_P(Engines, SobelRandomDraws, ::testing::Values(PaintSobelSketch, PaintColourSobel));

// Pencil sketch 3 skips the pixels earlier strokes have already made black,
// so a dark picture takes fewer draws than under pencil sketch 2.
TEST(PaintColourSobel, SkipsPixelsAlreadyBlack) {
    const Bitmap black = test::Uniform(40, 40, 0);
    auto drawsOf = [&](SobelEngine engine) {
        test::ProgramGenerator().setSeed(3);
        Draw(engine, black, {255, 127, 30, 0, 0});
        return test::DrawsBetween(3, test::ProgramGenerator().seed());
    };
    EXPECT_EQ(drawsOf(PaintSobelSketch), 38 * 38);
    EXPECT_LT(drawsOf(PaintColourSobel), 38 * 38);
}

struct ColourCase {
    const char* name;
    int multiplied;  // P5
    Rgb inner;
};

class SobelColouring : public ::testing::TestWithParam<ColourCase> {};

// A uniform picture of grey 123 and P4 = 255 gets no stroke at all, so the
// colouring mixes the source with white paper: screen 255, product (255 x
// S) div 256; then the saturation rises by 25 percent. The outer ring keeps
// the paper.
TEST_P(SobelColouring, MixesScreenAndProductThenSaturates) {
    const ColourCase& c = GetParam();
    Bitmap src(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) SetRgb(src, x, y, {200, 100, 40});
    const Bitmap dst = Draw(PaintColourSobel, src, {10, 200, 20, 255, c.multiplied});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inner = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            EXPECT_EQ(GetRgb(dst, x, y), inner ? c.inner : (Rgb{255, 255, 255})) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Shares, SobelColouring,
                         ::testing::Values(ColourCase{"ScreenOnly", 0, {254, 254, 254}},
                                           ColourCase{"Half", 128, {237, 175, 137}},
                                           ColourCase{"ProductOnly", 255, {219, 95, 20}}),
                         test::CaseName());

}  // namespace
}  // namespace mq
