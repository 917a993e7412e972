// The vivify engine: flat pixels shifted by P4, edges darkened by the
// weighted gradient, the last row and column always flat, the saturation
// and colour steps above P3 = 50, and its progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "imaging/ops/colour.h"
#include "imaging/region/vivify_image.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

struct Engine {
    test::RecordingHost host;
    RandomGenerator random{11};
    EngineCaches caches;
    RunContext run{host, random, caches};

    Bitmap vivify(Bitmap src, EffectParameters p) {
        Bitmap dst;
        VivifyImage(src, dst, p, MeanColour{}, run);
        return dst;
    }
};

// Two columns, grey 100 on the left and 200 on the right: the left pixels
// of the upper rows have g = 75 and l = 100, so g' = 11700 div (256 - P2).
Bitmap Step() {
    Bitmap bmp(2, 3);
    for (int y = 0; y < 3; ++y) {
        SetRgb(bmp, 0, y, {100, 100, 100});
        SetRgb(bmp, 1, y, {200, 200, 200});
    }
    return bmp;
}

struct StepCase {
    const char* name;
    int p1, p2, p4;
    int left;  // the grey of pixel (0, 0)
};

class VivifyStep : public testing::TestWithParam<StepCase> {};

TEST_P(VivifyStep, InksOrShiftsByTheWeightedGradient) {
    const StepCase& c = GetParam();
    Engine engine;
    const Bitmap out = engine.vivify(Step(), {c.p1, c.p2, 50, c.p4, 0});
    EXPECT_EQ(GetRgb(out, 0, 0), (Rgb{std::uint8_t(c.left), std::uint8_t(c.left), std::uint8_t(c.left)}));
    // The last column and row are always flat.
    EXPECT_EQ(GetRgb(out, 1, 0).r, std::clamp(200 + c.p4 - 127, 0, 255));
    EXPECT_EQ(GetRgb(out, 0, 2).r, std::clamp(100 + c.p4 - 127, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VivifyStep,
    testing::Values(StepCase{"gain_255_divides_by_one_and_inks_black", 35, 255, 127, 0},
                    StepCase{"gain_0_divides_by_256_inking_lightly", 35, 0, 127, 82},   // 45: (255 - 45) * 100 div 255
                    StepCase{"below_the_threshold_is_flat_and_shifted", 46, 0, 200, 173},
                    StepCase{"flat_at_p4_0_darkens_by_127", 46, 0, 0, 0},
                    StepCase{"flat_at_p4_255_lightens_by_128", 46, 0, 255, 228}),
    test::CaseName{});

TEST(VivifyImage, ThresholdZeroLeavesFlatAreasUnshiftedExceptTheLastRowAndColumn) {
    Engine engine;
    const Bitmap out = engine.vivify(test::Uniform(5, 4, 90), {0, 100, 50, 200, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetRgb(out, x, y).g, x == 4 || y == 3 ? 163 : 90) << x << "," << y;
}

TEST(VivifyImage, OnePixelWideOrHighTakesTheFlatFormulaEverywhere) {
    for (const auto& [w, h] : {std::pair{1, 6}, std::pair{6, 1}, std::pair{1, 1}}) {
        Engine engine;
        const Bitmap src = test::PatternPicture(w, h);
        const Bitmap out = engine.vivify(src, {35, 255, 50, 150, 0});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb s = GetRgb(src, x, y), o = GetRgb(out, x, y);
                EXPECT_EQ(o.r, std::min(255, s.r + 23));
                EXPECT_EQ(o.b, std::min(255, s.b + 23));
            }
    }
}

TEST(VivifyImage, SaturationAtFiftyIsNeutralAndAboveItTheColoursAreEnhancedToo) {
    Bitmap flat(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) SetRgb(flat, x, y, {180, 90, 40});
    Engine engine;
    EXPECT_EQ(engine.vivify(flat, {35, 100, 50, 127, 0}), flat);

    Bitmap expected = flat;
    ChangeSaturation(expected, 2, engine.host);
    EnhanceColours(expected, expected);
    const Bitmap lively = engine.vivify(flat, {35, 100, 51, 127, 0});
    EXPECT_EQ(lively, expected);
    EXPECT_NE(lively, flat);
}

TEST(VivifyImage, RaisesTheLocalContrastOfItsSourceOnlyAboveP5One) {
    Engine engine;
    const Bitmap pattern = test::PatternPicture(12, 12);
    Bitmap src = pattern;
    Bitmap dst;
    VivifyImage(src, dst, {35, 100, 50, 127, 1}, MeanColour{}, engine.run);
    EXPECT_EQ(src, pattern);
    VivifyImage(src, dst, {35, 100, 50, 127, 40}, MeanColour{}, engine.run);
    EXPECT_NE(src, pattern);
}

TEST(VivifyImage, ReportsEveryTwentiethColumnBetweenItsOpeningAndItsEnd) {
    Engine engine;
    engine.vivify(test::PatternPicture(45, 3), {35, 100, 50, 127, 0});
    const std::vector<test::ProgressCall> expected = {
        {0, 45, 1, 1}, {0, 45, 1, 1}, {20, 45, 1, 1}, {40, 45, 1, 1}, {100, 100, 1, 1}};
    EXPECT_EQ(engine.host.progress, expected);
}

// A stop asked before the run is seen where the events are first let in:
// outside the preview the engine ends there, before its first column; the
// preview's crop, whose events are not let in, reports to its end.
TEST(VivifyImage, AStopSeenWhereTheEventsAreLetInEndsTheRunThere) {
    for (const bool preview : {false, true}) {
        Engine engine;
        engine.host.stop = true;
        engine.host.preview = preview;
        engine.vivify(test::PatternPicture(45, 3), {35, 100, 50, 127, 0});
        EXPECT_EQ(engine.host.eventsLetIn, preview ? 0 : 1);
        const std::vector<test::ProgressCall> opened = {{0, 45, 1, 1}};
        if (preview)
            EXPECT_EQ(engine.host.progress.back(), (test::ProgressCall{100, 100, 1, 1}));
        else
            EXPECT_EQ(engine.host.progress, opened);
    }
}

}  // namespace
}  // namespace mq
