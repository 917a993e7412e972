// Pen and ink sketch 1: the tone step that picks a hatching tile, the ink on
// colour steps, and the run around the drawing.
#include <optional>

#include <gtest/gtest.h>

#include "imaging/sketch/paint_pen_and_ink.h"
#include "sketch_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Red;

// A pen strip whose pixels tell where they come from: red 10 + 20 k for
// tile k, green the column and blue the row within the tile.
Bitmap PenStrip() {
    Bitmap strip(3 * kPenTileWidth, 3 * kPenTileHeight);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const int k = (y / kPenTileHeight) * 3 + x / kPenTileWidth;
            SetRgb(strip, x, y, {std::uint8_t(10 + 20 * k), std::uint8_t(x % kPenTileWidth),
                                 std::uint8_t(y % kPenTileHeight)});
        }
    return strip;
}

Rgb TilePixel(int tile, int x, int y) {
    return {std::uint8_t(10 + 20 * tile), std::uint8_t(x % kPenTileWidth), std::uint8_t(y % kPenTileHeight)};
}

Bitmap Draw(Bitmap src, const EffectParameters& params, test::RecordingHost& host,
            const FinishingOptions& finish = {}) {
    Bitmap dst;
    PaintPenAndInk(src, dst, params, PenStrip(), finish, test::TestRun(host));
    return dst;
}

Bitmap Draw(Bitmap src, const EffectParameters& params) {
    test::RecordingHost host;
    return Draw(std::move(src), params, host);
}

struct ToneCase {
    const char* name;
    Rgb colour;
    int lightness;            // P4
    std::optional<int> tile;  // none: white paper
};

class PenTone : public ::testing::TestWithParam<ToneCase> {};

// Uniform pictures have no colour steps; the brightening makes grey v into
// v + 10 (255 - v) div 100, and t = (that + P4 - 127) div 25. A saturated
// red (250, 10, 10) is brightened to (250, 34, 34) and saturated to (255,
// 16, 16), of grey 95: t = (95 + 4) div 25 = 3 (without the saturation
// 106 + 4 would give 4).
TEST_P(PenTone, FillsWithTheTileOfTheToneStepAcrossThePicture) {
    const ToneCase& c = GetParam();
    const int w = 230, h = 420;  // the tiles repeat every 100 columns and 200 rows
    Bitmap src(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetRgb(src, x, y, c.colour);
    const Bitmap dst = Draw(src, {50, 50, 90, c.lightness, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb expected = x == 0 || y == 0 || !c.tile ? Rgb{255, 255, 255} : TilePixel(*c.tile, x, y);
            ASSERT_EQ(GetRgb(dst, x, y), expected) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Tones, PenTone,
    ::testing::Values(ToneCase{"BlackTakesTheDensestTile", {0, 0, 0}, 110, 0},
                      ToneCase{"BlackAtNeutralLightness", {0, 0, 0}, 127, 1},
                      ToneCase{"MidGrey", {128, 128, 128}, 110, 4}, ToneCase{"LightGrey", {200, 200, 200}, 110, 7},
                      ToneCase{"LastHatchedStep", {200, 200, 200}, 135, 8},
                      ToneCase{"FirstBlankStep", {200, 200, 200}, 160, std::nullopt},
                      ToneCase{"WhiteStaysWhite", {255, 255, 255}, 127, std::nullopt},
                      ToneCase{"SaturatedRed", {250, 10, 10}, 131, 3}),
    test::CaseName());

struct InkCase {
    const char* name;
    int threshold;  // P1
    bool row4, row5, row6;  // inked
};

class PenInk : public ::testing::TestWithParam<InkCase> {};

// Rows 0 .. 4 of grey 32 over rows 5 .. 9 of grey 128, after the blur and
// the brightening: 54, 54, 54, 54, 83, 111, 140, ... Each row's difference
// to the row above is three times the step: 87, 84 and 87 for rows 4, 5 and
// 6. Where it exceeds P1 the ink grey is t - 3 x step + 255 - P2; elsewhere
// the hatching of t (2, 3, 4) stays.
TEST_P(PenInk, InksColourStepsAboveTheThresholdDarkerWhereTheyAreStronger) {
    const InkCase& c = GetParam();
    Bitmap src = test::GreyRows({32, 32, 32, 32, 32, 128, 128, 128, 128, 128}, 12);
    const Bitmap dst = Draw(src, {c.threshold, 50, 90, 110, 0});
    auto expect = [&](int x, int y, bool inked, int step, int difference) {
        if (inked) {
            EXPECT_EQ(GetRgb(dst, x, y), (Rgb{std::uint8_t(step - difference + 205), std::uint8_t(step - difference + 205),
                                             std::uint8_t(step - difference + 205)}))
                << x << "," << y;
        } else {
            EXPECT_EQ(GetRgb(dst, x, y), TilePixel(step, x, y)) << x << "," << y;
        }
    };
    for (int x = 2; x <= 10; ++x) {
        expect(x, 3, false, 1, 0);
        expect(x, 4, c.row4, 2, 87);
        expect(x, 5, c.row5, 3, 84);
        expect(x, 6, c.row6, 4, 87);
        expect(x, 7, false, 4, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, PenInk,
                         ::testing::Values(InkCase{"AllSteps", 50, true, true, true},
                                           InkCase{"StepAtThresholdIsNotInked", 84, true, false, true},
                                           InkCase{"NoStep", 87, false, false, false}),
                         test::CaseName());

TEST(PaintPenAndInk, PreparesTheSourceInPlaceAndSeedsTheGenerator) {
    Bitmap src = test::Uniform(6, 5, 128);
    Bitmap dst;
    test::RecordingHost host;
    const test::TestRun run(host, 5);
    PaintPenAndInk(src, dst, {50, 50, 90, 110, 0}, PenStrip(), {}, run);
    EXPECT_EQ(src, test::Uniform(6, 5, 140));
    EXPECT_EQ(run.random.seed(), 1969u);
}

TEST(PaintPenAndInk, ReportsEveryRowAndPumpsOnlyWithThePanelHidden) {
    for (bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        Draw(test::Uniform(5, 6, 90), {50, 50, 90, 110, 0}, host);
        ASSERT_EQ(host.progress.size(), 5u) << preview;
        for (int y = 1; y <= 5; ++y) EXPECT_EQ(host.progress[y - 1], (test::ProgressCall{y - 1, 4, 1, 1}));
        // The saturation step pumps once a row of its own outside preview mode.
        EXPECT_EQ(host.pumps, preview ? 0 : 6 + 5) << preview;
    }
}

TEST(PaintPenAndInk, StopsAtEveryRowInPreviewModeToo) {
    const Bitmap tile = test::Uniform(256, 256, 255);
    const FinishingOptions texture{.texture = true, .tile = &tile};
    test::RecordingHost preview;
    preview.preview = true;
    preview.stop = true;
    EXPECT_EQ(Draw(test::Uniform(9, 8, 0), {50, 50, 90, 110, 0}, preview, texture), test::Uniform(9, 8, 255));
    test::RecordingHost run;
    run.stopAtPump = 8 + 3;  // the saturation's 8 pumps, then rows 1 and 2 drawn
    const Bitmap dst = Draw(test::Uniform(9, 8, 0), {50, 50, 90, 110, 0}, run, texture);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(Red(dst, 4, y) == 255, y == 0 || y >= 3) << y;
}

}  // namespace
}  // namespace mq
