// The effect table: a row for each effect 0..29, named by the routine the
// launcher dispatches it to, whose driver, preview rendering and retouch
// rendering each draw a small picture; numbers outside the table have none.
#include "imaging/runs/effect_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "support/run_fixture.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"

namespace mq::runs {
namespace {

TEST(EffectTable, EachEffectHasTheRoutineTheLauncherDispatchesItTo) {
    constexpr std::string_view kRoutines[kEffectCount] = {
        "ProcessPencilSketch",     "ProcessSobelFilter",      "ProcessColourSobel",
        "ProcessPenandInkSketch",  "ProcessPainting",         "ProcessPainting2",
        "ProcessPainting3",        "ProcessPainting4",        "ProcessRegionGrowing",
        "ProcessRegionGrowing",    "ProcessColouredSquares",  "ProcessColouredCircles",
        "ProcessVivify",           "ProcessAlphaBlend",       "ProcessNoFilter",
        "ProcessRandomStrokes",    "ProcessPencilStrokes",    "ProcessCartoonify",
        "ProcessColourInk",        "ProcessSepia",            "ProcessExpressivePainting",
        "ProcessPenandInkSketch2", "ProcessRandomPolygons",   "ProcessNewPencilSketch",
        "ProcessPencilSketch5",    "ProcessShadedTriangles",  "ProcessHalfToneLines",
        "ProcessPainting9",        "ProcessPainting10",       "ProcessAbstract",
    };
    for (int effect = 0; effect < kEffectCount; ++effect)
        EXPECT_EQ(EffectRowOf(effect).routine, kRoutines[effect]) << effect;
}

TEST(EffectTable, NumbersOutsideItHaveNoRow) {
    for (int effect : {-1, 30, 1000}) EXPECT_THROW(EffectRowOf(effect), std::out_of_range) << effect;
}

// Each row's three routines at the effect's defaults on one small
// photograph: the full run over a previous result of another colour, the
// live preview into its white square, the retouch stroke on the area (the
// merge's on the result's part). Each gives a picture of the photograph's
// size that differs from what it started from (the frame-only retouch
// without options paints the area back as it was), never fails and leaves
// the photograph alone.
class EveryEffectRow : public testing::TestWithParam<int> {};

TEST_P(EveryEffectRow, DrawsPreviewsAndRetouchesASmallPicture) {
    const int effect = GetParam();
    const EffectRow& row = EffectRowOf(effect);
    const Bitmap photo = test::SmallPhoto(48, 36);
    const Bitmap other = test::Uniform(48, 36, Rgb{30, 60, 90});
    const EffectParameters params = DefaultParameters(effect);

    test::RunFixture full;
    Bitmap result = other;
    const RunOutcome drawn = row.draw(full.inputs(photo, params), result, full.env);
    EXPECT_NE(drawn.end, RunEnd::Failed) << drawn.error;
    EXPECT_EQ(result.width(), 48);
    EXPECT_EQ(result.height(), 36);
    EXPECT_NE(result, other) << "the run drew nothing";

    test::RunFixture preview;
    preview.host.isBusy = false;
    preview.host.preview = true;
    const Bitmap white(48, 36);
    const PreviewRendering shown = row.preview.render({preview.inputs(photo, params), other}, preview.env);
    EXPECT_NE(shown.outcome.end, RunEnd::Failed) << shown.outcome.error;
    EXPECT_EQ(shown.result.width(), 48);
    EXPECT_EQ(shown.result.height(), 36);
    EXPECT_NE(shown.result, white) << "the preview drew nothing";

    test::RunFixture stroke;
    stroke.host.manualBrush = true;
    Bitmap area = effect == kMergeEffect ? other : photo;
    const RunOutcome retouched = row.retouch({stroke.inputs(photo, params), 48}, area, stroke.env);
    EXPECT_NE(retouched.end, RunEnd::Failed) << retouched.error;
    EXPECT_EQ(area.width(), 48);
    EXPECT_EQ(area.height(), 36);
    if (effect != kFrameOnlyEffect) {
        EXPECT_NE(area, effect == kMergeEffect ? other : photo) << "the stroke painted nothing";
    }

    EXPECT_EQ(photo, test::SmallPhoto(48, 36));
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryEffectRow, testing::Range(0, kEffectCount),
                         [](const testing::TestParamInfo<int>& info) { return "effect_" + std::to_string(info.param); });

}  // namespace
}  // namespace mq::runs
