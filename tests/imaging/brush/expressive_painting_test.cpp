/*
 * Tests the expressive painting effect, which turns its sliders into a coarse pass and a detail
 * pass of matched strokes. The tests check that a run raises the source's local contrast and
 * paints the same picture each time and on a team of any size. They also check that the report's
 * second field stays empty in preview mode, that the effect works without the detail pass, and
 * that a stop in the coarse pass leaves the picture untouched.
 */
#include <gtest/gtest.h>

#include "brush_fixtures.h"
#include "imaging/brush/expressive_painting.h"
#include "imaging/brush/matched_strokes.h"
#include "imaging/ops/neighbourhood.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

// One slider setting with the arguments expected for each pass; name labels the instantiated case.
struct PassCase {
    const char* name;
    EffectParameters params;
    MatchedPassArguments coarse, detail;
};

class ExpressivePassTest : public testing::TestWithParam<PassCase> {};

TEST_P(ExpressivePassTest, DerivesBothPassesFromTheSliders) {
    EXPECT_EQ(CoarsePassArguments(GetParam().params), GetParam().coarse);
    EXPECT_EQ(DetailPassArguments(GetParam().params), GetParam().detail);
}

// In every case the last argument is 1 for the coarse pass and 2 for the detail pass, and setting
// the third slider to 0 turns only the second argument of both passes to 0.
INSTANTIATE_TEST_SUITE_P(
    Sliders, ExpressivePassTest,
    testing::Values(PassCase{"defaults", {50, 25, 70, 85, 215}, {27, 199, 104, 1}, {14, 199, 96, 2}},
                    PassCase{"smallest_strokes", {0, 0, 70, 0, 0}, {15, 61, 98, 1}, {8, 61, 25, 2}},
                    PassCase{"largest_strokes", {255, 255, 100, 0, 255}, {78, 2376, 161, 1}, {42, 2376, 110, 2}},
                    PassCase{"one_stroke_a_cell", {50, 25, 0, 85, 215}, {27, 0, 104, 1}, {14, 0, 96, 2}}),
    test::CaseName{});

struct Painted {
    Bitmap src, dst;
    BrushEngineReport report;
};

// Paints a 70 x 60 landscape with a generator seeded with 77, and keeps the source too, since
// ExpressivePainting changes it in place.
Painted Paint(const EffectParameters& params, test::RecordingHost& host) {
    Painted run{test::Landscape(70, 60), {}, {}};
    run.dst = run.src;
    test::SheetTips tips;
    RandomGenerator random(77);
    run.report = ExpressivePainting(run.src, run.dst, params, MeanColour{}, tips.pictures, test::BrushRun(host, random));
    return run;
}

constexpr EffectParameters kDefaults{50, 25, 70, 85, 215};

TEST(ExpressivePainting, RaisesTheSourcesContrastAndPaintsRepeatably) {
    test::RecordingHost host;
    const Painted first = Paint(kDefaults, host), second = Paint(kDefaults, host);
    EXPECT_EQ(first.dst, second.dst);
    Bitmap raised = test::Landscape(70, 60);
    // The fourth slider divided by 5, here 85 / 5 = 17, is the contrast step the source is
    // expected to have had.
    EnhanceLocalContrast(raised, 85 / 5, MeanColour{}, host);
    EXPECT_EQ(first.src, raised);
    EXPECT_EQ(first.report, (BrushEngineReport{20, true, {}}));
    ASSERT_FALSE(host.progress.empty());
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 4, 4}));
}

// The filters and the strokes' maps shared by teams of every size give the
// pictures, the events and the preview of one thread.
TEST(ExpressivePainting, GivesThePicturesOfOneThreadForEveryTeam) {
    // Zero helpers is the single-thread run that every other team is compared with; the host
    // records previews, so their bitmaps, change counts and pumps are compared as well.
    auto paint = [](std::size_t helpers, test::RecordingHost& host) {
        Painted run{test::Landscape(150, 110), {}, {}};
        run.dst = run.src;
        test::SheetTips tips;
        RandomGenerator random(77);
        TileTeam team(TileTeam::Helpers{helpers});
        run.report = ExpressivePaintingOn(team, run.src, run.dst, kDefaults, MeanColour{90, 140, 60}, tips.pictures,
                                          test::BrushRun(host, random));
        return run;
    };
    test::RecordingHost aloneHost;
    aloneHost.preview = true;
    const Painted alone = paint(0, aloneHost);
    for (const std::size_t helpers : {1u, 3u, 7u}) {
        test::RecordingHost host;
        host.preview = true;
        const Painted shared = paint(helpers, host);
        EXPECT_EQ(shared.dst, alone.dst) << helpers << " helpers";
        EXPECT_EQ(shared.src, alone.src) << helpers << " helpers";
        EXPECT_EQ(host.previewBitmap, aloneHost.previewBitmap) << helpers << " helpers";
        EXPECT_EQ(host.previewChanges, aloneHost.previewChanges);
        EXPECT_EQ(host.pumps, aloneHost.pumps);
    }
}

TEST(ExpressivePainting, ClaimsNoBusyFlagInPreviewMode) {
    test::RecordingHost host;
    host.preview = true;
    // In preview mode the report's second field stays empty instead of true.
    EXPECT_EQ(Paint(kDefaults, host).report, (BrushEngineReport{20, {}, {}}));
}

// P5 = 0 leaves out the detail pass alone: the sharpening and both contrast
// steps still run.
TEST(ExpressivePainting, WithoutDetailPassSharpensAndRaisesContrast) {
    test::RecordingHost host;
    EffectParameters params = kDefaults;
    params.P5 = 0;
    const Painted run = Paint(params, host);
    Bitmap src = test::Landscape(70, 60), want = src;
    EnhanceLocalContrast(src, 17, MeanColour{}, host);
    test::SheetTips tips;
    // Any seed does here: matched strokes repeat whatever the generator held, so this need not
    // match the 77 in Paint.
    RandomGenerator random;
    const MatchedPassArguments a = CoarsePassArguments(params);
    PaintMatchedBrushStrokes(src, want, a.brushSize, a.strokesPerCell, a.chanceRange, a.pass, {25, 70, 20},
                             tips.pictures, test::BrushRun(host, random));
    Sharpen3x3(want);
    EnhanceLocalContrast(want, 21, MeanColour{}, host);
    EXPECT_EQ(run.dst, want);
}

TEST(ExpressivePainting, AStopInTheCoarsePassEndsItUnsharpened) {
    test::RecordingHost host;
    host.stopAtPump = 3;  // while the coarse tips are turned
    const Painted stopped = Paint(kDefaults, host);
    // The coarse pass is cut before it ends, so nothing reaches dst and no sharpening follows.
    EXPECT_EQ(stopped.dst, test::Landscape(70, 60));
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 4, 4}));
    // No pass of the detail pass reported anything.
    for (const test::ProgressCall& call : host.progress) EXPECT_TRUE(call.pass != 3 && call.pass != 2) << call.step;
}

}  // namespace
}  // namespace mq
