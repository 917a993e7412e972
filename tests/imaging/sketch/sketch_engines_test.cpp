// What every sketch engine shares: its own finish (strengths, tile period,
// soften option), and for the three stroke engines the pump every 20 rows,
// the stop there and the preview that cannot be stopped.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/draw_edge_strokes.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "imaging/sketch/paint_sobel_sketch.h"
#include "sketch_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using Engine = Bitmap (*)(const Bitmap& src, const FinishingOptions& finish, RenderHost& host);

Bitmap EdgeStrokes(const Bitmap& src, const FinishingOptions& finish, RenderHost& host) {
    Bitmap dst;
    DrawEdgeStrokes(src, dst, 4, 180, 20, finish, test::TestRun(host));
    return dst;
}

// The engines that draw from the generator as they find it start from the
// same state on every call here.
template <auto Draw, EffectParameters kParams>
Bitmap FromSeed(const Bitmap& src, const FinishingOptions& finish, RenderHost& host) {
    test::ProgramGenerator().setSeed(11);
    Bitmap dst;
    Draw(src, dst, kParams, finish, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

constexpr Engine SobelSketch = FromSeed<PaintSobelSketch, EffectParameters{7, 127, 30, 127, 0}>;
constexpr Engine ColourSobel = FromSeed<PaintColourSobel, EffectParameters{10, 200, 20, 50, 50}>;
constexpr Engine HatchedPencil = FromSeed<DrawHatchedPencilSketch, EffectParameters{50, 150, 25, 128, 200}>;

Bitmap PencilSketch(const Bitmap& src, const FinishingOptions& finish, RenderHost& host) {
    Bitmap dst;
    PaintPencilSketch(src, dst, {25, 100, 80, 160, 25}, resources::FindPicture("pencil.grain"), finish,
                      test::TestRun(host));
    return dst;
}

Bitmap PenAndInk(const Bitmap& src, const FinishingOptions& finish, RenderHost& host) {
    Bitmap work = src, dst;
    PaintPenAndInk(work, dst, {50, 50, 90, 110, 0}, resources::FindPicture("pen.hatching"), finish,
                   test::TestRun(host));
    return dst;
}

Bitmap FlattenColours(const Bitmap& src, const FinishingOptions& finish, RenderHost& host) {
    Bitmap work = src, dst;
    FlattenColoursWithInk(work, dst, {30, 30, 10, 127, 0}, MeanColour{}, finish, test::TestRun(host));
    return dst;
}

// It has no finish of its own: the effect applies the common one.
Bitmap StrokeCachePencil(const Bitmap& src, const FinishingOptions&, RenderHost& host) {
    Bitmap dst;
    PaintNewPencilSketch(src, dst, {20, 101, 25, 10, 140},
                         test::TestRun(host, test::ProgramGenerator(), test::ProgramCaches()));
    return dst;
}

// A picture with edges and tones everywhere.
Bitmap Photo(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int wave = (x / 9 + y / 7) % 2 ? 60 : 0;
            SetRgb(bmp, x, y, {std::uint8_t(40 + wave + (x * 3) % 90), std::uint8_t(30 + wave + (y * 5) % 120),
                               std::uint8_t(90 + (x + y) % 60)});
        }
    return bmp;
}

// A tile whose pixels all differ along the diagonal, so the period shows.
Bitmap Tile() {
    Bitmap tile(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            SetRgb(tile, x, y, {std::uint8_t((x * 7 + y * 13) % 256), std::uint8_t((x + 2 * y) % 256),
                                std::uint8_t((3 * x + y) % 256)});
    return tile;
}

struct FinishCase {
    const char* name;
    Engine engine;
    TextureStrengths strengths;
    TexturePeriod period;
};

class EngineOwnFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(EngineOwnFinish, TexturesWithItsOwnStrengthsAndPeriod) {
    const FinishCase& c = GetParam();
    const Bitmap src = Photo(300, 260), tile = Tile();
    test::RecordingHost host;
    Bitmap expected = c.engine(src, {}, host);
    for (int strength : {1, 2}) {
        Bitmap textured = expected;
        ApplyPaperTexture(textured, tile, c.strengths, strength, c.period);
        EXPECT_EQ(c.engine(src, {.texture = true, .strengthIndex = strength, .tile = &tile}, host), textured)
            << strength;
    }
}

TEST_P(EngineOwnFinish, TextureWithoutATileIsRefused) {
    test::RecordingHost host;
    EXPECT_THROW(GetParam().engine(Photo(20, 20), {.texture = true}, host), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineOwnFinish,
    ::testing::Values(
        FinishCase{"DrawEdgeStrokes", EdgeStrokes, kStandardTextureStrengths, TexturePeriod::TileLessOne},
        FinishCase{"PaintSobelSketch", SobelSketch, kStandardTextureStrengths, TexturePeriod::TileLessOne},
        FinishCase{"PaintColourSobel", ColourSobel, kStandardTextureStrengths, TexturePeriod::TileLessOne},
        FinishCase{"PaintPencilSketch", PencilSketch, kStandardTextureStrengths, TexturePeriod::FullTile},
        FinishCase{"PaintPenAndInk", PenAndInk, kDoubledTextureStrengths, TexturePeriod::FullTile},
        FinishCase{"FlattenColoursWithInk", FlattenColours, kStandardTextureStrengths, TexturePeriod::TileLessOne},
        FinishCase{"DrawHatchedPencilSketch", HatchedPencil, kHatchingTextureStrengths, TexturePeriod::FullTile}),
    test::CaseName());

struct SoftenCase {
    const char* name;
    Engine engine;
    bool softens;  // false: the option is not read
};

class EngineSoftenOption : public ::testing::TestWithParam<SoftenCase> {};

// Pencil sketch 1 smooths white specks instead, tested with the engine.
TEST_P(EngineSoftenOption, SoftensTheDrawingOrIsNotRead) {
    const SoftenCase& c = GetParam();
    const Bitmap src = Photo(60, 50);
    test::RecordingHost host;
    Bitmap expected = c.engine(src, {}, host);
    if (c.softens) SoftenImage(expected);
    EXPECT_EQ(c.engine(src, {.soften = true}, host), expected);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineSoftenOption,
                         ::testing::Values(SoftenCase{"DrawEdgeStrokes", EdgeStrokes, true},
                                           SoftenCase{"PaintSobelSketch", SobelSketch, true},
                                           SoftenCase{"PaintColourSobel", ColourSobel, true},
                                           SoftenCase{"PaintPenAndInk", PenAndInk, true},
                                           SoftenCase{"FlattenColoursWithInk", FlattenColours, false},
                                           SoftenCase{"DrawHatchedPencilSketch", HatchedPencil, true}),
                         test::CaseName());

struct TinyCase {
    const char* name;
    Engine engine;
    std::vector<std::pair<int, int>> sizes;
};

class EngineOnTiny : public ::testing::TestWithParam<TinyCase> {};

// Pictures too small for an inner pixel (or, for the pen and ink sketch,
// for a pixel outside row 0 and column 0) give a white sheet of their size,
// finished without harm.
TEST_P(EngineOnTiny, GivesAWhiteSheetOfTheSameSize) {
    for (auto [w, h] : GetParam().sizes) {
        test::RecordingHost host;
        EXPECT_EQ(GetParam().engine(test::Uniform(w, h, 40), {.soften = true}, host), test::Uniform(w, h, 255))
            << w << " x " << h;
    }
}

const std::vector<std::pair<int, int>> kNoInnerPixel{{0, 0}, {1, 1}, {2, 2}, {2, 7}, {7, 2}};

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineOnTiny,
    ::testing::Values(TinyCase{"DrawEdgeStrokes", EdgeStrokes, kNoInnerPixel},
                      TinyCase{"PaintSobelSketch", SobelSketch, kNoInnerPixel},
                      TinyCase{"PaintColourSobel", ColourSobel, kNoInnerPixel},
                      TinyCase{"PaintPencilSketch", PencilSketch, kNoInnerPixel},
                      TinyCase{"PaintPenAndInk", PenAndInk, {{0, 0}, {1, 1}, {1, 7}, {7, 1}}},
                      TinyCase{"PaintNewPencilSketch", StrokeCachePencil, kNoInnerPixel}),
    test::CaseName());

struct StrokeRunCase {
    const char* name;
    Engine engine;
    int passes;                 // the progress calls' pass count
    int pumps;                  // with the panel hidden
    bool reportsInPreview;      // progress also while the panel is shown
    bool stopIgnoredInPreview;
};

class StrokeRun : public ::testing::TestWithParam<StrokeRunCase> {};

constexpr int kW = 40, kH = 80;

TEST_P(StrokeRun, PumpsAndRepaintsEveryTwentyRowsWithThePanelHidden) {
    const StrokeRunCase& c = GetParam();
    test::RecordingHost host;
    c.engine(Photo(kW, kH), {}, host);
    EXPECT_EQ(host.pumps, c.pumps);
    EXPECT_EQ(host.resultRefreshes, 3);
    ASSERT_EQ(host.progress.size(), std::size_t(kH - 2));
    for (int y = 1; y <= kH - 2; ++y)
        EXPECT_EQ(host.progress[y - 1], (test::ProgressCall{y * 100 / kH, 99, 1, c.passes})) << y;
}

// Stopped at row 20: rows far enough below it that no stroke of the rows
// done reaches them stay white, and the finish (here a texture that would
// grey the white paper) is not applied.
TEST_P(StrokeRun, StopAtATwentiethRowReturnsUnfinished) {
    const Bitmap tile = test::Uniform(256, 256, 255);
    test::RecordingHost host;
    host.stopAtPump = 1;
    const Bitmap dst = GetParam().engine(Photo(kW, kH), {.texture = true, .tile = &tile}, host);
    EXPECT_EQ(host.progress.size(), 20u);
    for (int y = 20 + 38; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(GetRgb(dst, x, y), (Rgb{255, 255, 255})) << x << "," << y;
}

TEST_P(StrokeRun, PreviewRunsToTheEndWithoutPumping) {
    const StrokeRunCase& c = GetParam();
    test::RecordingHost hidden, preview;
    preview.preview = true;
    const Bitmap full = c.engine(Photo(kW, kH), {}, hidden);
    EXPECT_EQ(c.engine(Photo(kW, kH), {}, preview), full);
    EXPECT_EQ(preview.pumps, 0);
    EXPECT_EQ(preview.resultRefreshes, 0);
    EXPECT_EQ(preview.progress.size(), c.reportsInPreview ? std::size_t(kH - 2) : 0u);
    if (!c.stopIgnoredInPreview) return;
    preview.stop = true;
    EXPECT_EQ(c.engine(Photo(kW, kH), {}, preview), full);
}

// Rows 20, 40 and 60 pump; pencil sketch 3's saturation step pumps once a
// row of its own, and it ends early on a raised stop flag in any mode, so
// only the other two are checked with the flag raised in preview.
INSTANTIATE_TEST_SUITE_P(Engines, StrokeRun,
                         ::testing::Values(StrokeRunCase{"DrawEdgeStrokes", EdgeStrokes, 2, 3, false, true},
                                           StrokeRunCase{"PaintSobelSketch", SobelSketch, 1, 3, true, true},
                                           StrokeRunCase{"PaintColourSobel", ColourSobel, 1, 3 + kH, false, false}),
                         test::CaseName());

}  // namespace
}  // namespace mq
