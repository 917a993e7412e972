// The live preview's renderings on a crop made in code: where the preview
// runs its effect's full chain it gives the full run's picture of that crop;
// every rendering leaves the crop as it was, answers at the crop's size and
// still gives a whole picture when the stop flag cuts it short.
#include <gtest/gtest.h>

#include "imaging/ops/preview.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/effect_table.h"
#include "support/case_name.h"
#include "support/run_fixture.h"
#include "support/small_photo.h"

namespace mq {
namespace {

using runs::DefaultParameters;

// The panel's preview: the panel visible, no run busy.
void AsPreview(test::RunFixture& run) {
    run.host.isBusy = false;
    run.host.preview = true;
}

PreviewRendering RenderPreview(int effect, const Bitmap& crop, test::RunFixture& run, FinishingOptions finish = {},
                               EffectParameters params = {}) {
    const RunInputs in = run.inputs(crop, params == EffectParameters{} ? DefaultParameters(effect) : params, finish);
    const Bitmap square(crop.width(), crop.height());
    return runs::EffectRowOf(effect).preview.render({in, square}, run.env);
}

struct SameChainCase {
    const char* name;
    int effect;
    EffectDriver driver;
};

class SameChainPreview : public testing::TestWithParam<SameChainCase> {};

TEST_P(SameChainPreview, EqualsTheFullRunOnTheCropWithEveryFinish) {
    const SameChainCase& c = GetParam();
    const Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 2);
    for (const FinishingOptions finish : {FinishingOptions{}, FinishingOptions{true, true, 2, &tile}}) {
        const Bitmap crop = test::SmallPhoto(90, 90);
        test::RunFixture full;
        Bitmap result = crop;  // the previous result
        const RunOutcome ran = c.driver(full.inputs(crop, DefaultParameters(c.effect), finish), result, full.env);

        test::RunFixture preview;
        AsPreview(preview);
        const PreviewRendering shown = RenderPreview(c.effect, crop, preview, finish);
        EXPECT_EQ(shown.result, result) << "soften " << finish.soften;
        EXPECT_EQ(crop, test::SmallPhoto(90, 90));
        EXPECT_EQ(shown.outcome.end, RunEnd::Completed);
        EXPECT_EQ(shown.outcome.effectIndex, ran.effectIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, SameChainPreview,
                         testing::Values(SameChainCase{"sobel_1", 1, ProcessSobelFilter},
                                         SameChainCase{"colour_sobel_2", 2, ProcessColourSobel},
                                         SameChainCase{"pen_and_ink_3", 3, ProcessPenandInkSketch},
                                         SameChainCase{"recursive_median_7", 7, ProcessPainting4},
                                         SameChainCase{"frame_only_14", 14, ProcessNoFilter},
                                         SameChainCase{"pen_and_ink_2_21", 21, ProcessPenandInkSketch2},
                                         SameChainCase{"new_pencil_23", 23, ProcessNewPencilSketch},
                                         SameChainCase{"hatched_pencil_24", 24, ProcessPencilSketch5},
                                         SameChainCase{"halftone_26", 26, ProcessHalfToneLines}),
                         test::CaseName{});

class EveryPreview : public testing::TestWithParam<int> {};

TEST_P(EveryPreview, LeavesTheCropAndGivesAPictureOfItsSize) {
    const Bitmap crop = test::SmallPhoto(70, 70);
    test::RunFixture run;
    AsPreview(run);
    const PreviewRendering shown = RenderPreview(GetParam(), crop, run);
    EXPECT_EQ(crop, test::SmallPhoto(70, 70));
    EXPECT_EQ(shown.result.width(), 70);
    EXPECT_EQ(shown.result.height(), 70);
    // An emergence whose picture stops improving ends converged: finished too.
    EXPECT_TRUE(shown.outcome.end == RunEnd::Completed || shown.outcome.end == RunEnd::Converged);
}

TEST_P(EveryPreview, StoppedAtTheFirstPumpStillGivesAWholePictureOfTheCropsSize) {
    const Bitmap crop = test::SmallPhoto(64, 64);
    test::RunFixture run;
    AsPreview(run);
    run.host.stopAtPump = 1;
    const PreviewRendering shown = RenderPreview(GetParam(), crop, run);
    EXPECT_EQ(crop, test::SmallPhoto(64, 64));
    EXPECT_EQ(shown.result.width(), 64);
    EXPECT_EQ(shown.result.height(), 64);
    if (run.host.pumps > 0) {
        EXPECT_EQ(shown.outcome.end, RunEnd::Stopped);
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryPreview, testing::Range(0, runs::kEffectCount),
                         [](const testing::TestParamInfo<int>& info) { return "effect_" + std::to_string(info.param); });

// Effect 0 turns by 30 degrees where its full run turns by 40 and softens:
// the preview is its own picture, drawn with the preview's progress bar.
TEST(PencilSketchPreview, TurnsByThirtyDegreesWithTheProgressBarAndDiffersFromTheRun) {
    const Bitmap crop = test::SmallPhoto(80, 80);
    test::RunFixture full;
    Bitmap result = crop;
    ProcessPencilSketch(full.inputs(crop, DefaultParameters(0)), result, full.env);

    test::RunFixture preview;
    AsPreview(preview);
    preview.host.previewBitmap.fill(0);
    const PreviewRendering shown = RenderPreview(0, crop, preview);
    EXPECT_NE(shown.result, result);
    test::RunFixture again;
    AsPreview(again);
    EXPECT_EQ(RenderPreview(0, crop, again).result, shown.result);
    const Rgb bar = GetRgb(preview.host.previewBitmap, 10, 198);
    EXPECT_EQ(bar, kPreviewProgressColour);
    EXPECT_GT(preview.host.previewChanges, 0);
}

}  // namespace
}  // namespace mq
