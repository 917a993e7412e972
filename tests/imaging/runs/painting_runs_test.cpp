// Effects 4, 5, 6 and 28 on a small picture made in code: repeatable from
// one generator state, the source never changed, a stop ends the run as
// stopped, and each preview rendering against its full run.
#include <gtest/gtest.h>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/painting_previews.h"
#include "support/case_name.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

Bitmap Scene() { return test::Landscape(48, 36); }

struct PaintingCase {
    const char* name;
    int effect;
    EffectParameters params;
};

class PaintingRunTest : public testing::TestWithParam<PaintingCase> {};

// From a previous result of another size.
test::DrawnRun Draw(const PaintingCase& c, const Bitmap& source, bool stop = false) {
    return test::DrawEffect(c.effect, c.params, source, Bitmap(7, 5), stop ? test::StopAt::Start : test::StopAt::Never);
}

TEST_P(PaintingRunTest, RepeatsFromOneGeneratorStateAndLeavesTheSource) {
    const Bitmap source = Scene();
    const test::DrawnRun first = Draw(GetParam(), source), second = Draw(GetParam(), source);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.seedAfter, second.seedAfter);
    EXPECT_NE(first.result, source);
    EXPECT_EQ(first.result.width(), 48);
    EXPECT_EQ(first.result.height(), 36);
    EXPECT_EQ(first.outcome.end, RunEnd::Completed);
    EXPECT_EQ(first.view, (std::vector<std::string>{"recentre"}));
}

TEST_P(PaintingRunTest, AStopLeavesTheSourceAndEndsAsStopped) {
    const Bitmap source = Scene();
    const test::DrawnRun drawn = Draw(GetParam(), source, true);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(drawn.outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(drawn.outcome.runsLastStep());
    EXPECT_EQ(drawn.result.width(), 48);
}

INSTANTIATE_TEST_SUITE_P(Effects, PaintingRunTest,
                         testing::Values(PaintingCase{"watercolour", 4, {90, 110, 3, 140, 50}},
                                         PaintingCase{"simulated_brushes", 5, {135, 80, 25, 135, 135}},
                                         PaintingCase{"median_bilateral", 6, {35, 5, 30, 140, 0}},
                                         PaintingCase{"brush_3d", 28, {50, 50, 50, 130, 130}}),
                         test::CaseName{});

using Preview = PreviewRendering (*)(const RunInputs&, RunEnvironment&);

struct PreviewCase {
    const char* name;
    int effect;
    Preview preview;
    EffectParameters params;
};

class PaintingPreviewTest : public testing::TestWithParam<PreviewCase> {};

// In the preview the panel is visible and nothing is busy; the rendering
// gives the crop's size, and a stop raised before it still leaves a picture.
TEST_P(PaintingPreviewTest, RendersTheCropRepeatablyIntoThePreviewSquare) {
    const Bitmap crop = Scene();
    const auto render = [&](bool stop) {
        test::RunFixture run;
        run.host.preview = true;
        run.host.isBusy = false;
        run.host.stop = stop;
        PreviewRendering r = GetParam().preview(run.inputs(crop, GetParam().params), run.env);
        return std::pair{std::move(r), run.host.previewChanges};
    };
    const auto [first, changes] = render(false);
    const auto [second, unused] = render(false);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.result.width(), 48);
    EXPECT_EQ(first.outcome.end, RunEnd::Completed);
    EXPECT_NE(first.result, crop);
    const auto [stopped, stoppedChanges] = render(true);
    EXPECT_EQ(stopped.outcome.end, RunEnd::Stopped);
    EXPECT_EQ(stopped.result.width(), 48);
    (void)unused;
    (void)changes;
    (void)stoppedChanges;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, PaintingPreviewTest,
    testing::Values(PreviewCase{"watercolour", 4, PreviewPainting, {90, 110, 4, 140, 50}},
                    PreviewCase{"simulated_brushes", 5, PreviewPainting2, {135, 80, 25, 135, 135}},
                    PreviewCase{"median_bilateral", 6, PreviewPainting3, {35, 5, 30, 140, 0}},
                    PreviewCase{"brush_3d", 28, PreviewPainting10, {50, 50, 50, 130, 130}}),
    test::CaseName{});

// Effect 6's preview runs the full run's chain: the same picture.
TEST(MedianBilateralPreview, GivesTheFullRunsPicture) {
    const Bitmap crop = Scene();
    test::RunFixture preview, full;
    preview.host.preview = true;
    const PreviewRendering rendering = PreviewPainting3(preview.inputs(crop, {35, 5, 30, 140, 0}), preview.env);
    Bitmap result;
    ProcessPainting3(full.inputs(crop, {35, 5, 30, 140, 0}), result, full.env);
    EXPECT_EQ(rendering.result, result);
    // The full run's median reports pass 1 of 2, its block smoothing pass 2 of 2.
    ASSERT_FALSE(full.host.progress.empty());
    EXPECT_EQ(full.host.progress.front().passes, 2);
    EXPECT_EQ(full.host.progress.front().pass, 1);
    EXPECT_EQ(full.host.progress.back(), (test::ProgressCall{30, 30, 2, 2}));
}

}  // namespace
}  // namespace mq
