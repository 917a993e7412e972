// Effects 15, 16 and 20 on a small picture made in code: repeatable from one
// generator state, the source never changed, and what each run asks of the
// program.
#include <gtest/gtest.h>

#include "imaging/brush/expressive_painting.h"
#include "imaging/engine_caches.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "imaging/brush/brush_fixtures.h"
#include "support/case_name.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

Bitmap Scene() { return test::Landscape(56, 44); }

struct RunCase {
    const char* name;
    int effect;
    EffectParameters params;
};

class BrushRunTest : public testing::TestWithParam<RunCase> {};

// From the source as the previous result.
test::DrawnRun Draw(const RunCase& c, const Bitmap& source, bool stop = false) {
    return test::DrawEffect(c.effect, c.params, source, source, stop ? test::StopAt::Start : test::StopAt::Never);
}

TEST_P(BrushRunTest, RepeatsFromOneGeneratorStateAndLeavesTheSource) {
    const Bitmap source = Scene();
    const test::DrawnRun first = Draw(GetParam(), source), second = Draw(GetParam(), source);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(first.result, second.result);
    EXPECT_NE(first.result, source);
    EXPECT_EQ(first.result.width(), 56);
    EXPECT_EQ(first.outcome.end, RunEnd::Completed);
    EXPECT_TRUE(first.outcome.sliderMoves.empty());
}

TEST_P(BrushRunTest, AStopLeavesTheSourceAndEndsAsStopped) {
    const Bitmap source = Scene();
    const test::DrawnRun drawn = Draw(GetParam(), source, true);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(drawn.outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(drawn.outcome.runsLastStep());
}

INSTANTIATE_TEST_SUITE_P(Effects, BrushRunTest,
                         testing::Values(RunCase{"random_strokes", 15, {10, 200, 50, 30, 190}},
                                         RunCase{"pencil_strokes", 16, {0, 200, 20, 100, 200}},
                                         RunCase{"expressive", 20, {50, 25, 70, 85, 215}}),
                         test::CaseName{});

struct SliderCase {
    const char* name;
    int effect;
};

class FirstSizeTest : public testing::TestWithParam<SliderCase> {};

// A first size above the second is drawn as the second, and the run moves the
// P1 slider down to it.
TEST_P(FirstSizeTest, AboveTheSecondIsDrawnAsItAndMovesTheSlider) {
    const Bitmap source = Scene();
    const test::DrawnRun above = Draw({"", GetParam().effect, {30, 12, 20, 30, 190}}, source);
    const test::DrawnRun equal = Draw({"", GetParam().effect, {12, 12, 20, 30, 190}}, source);
    EXPECT_EQ(above.outcome.sliderMoves, (std::vector<SliderMove>{{0, 12}}));
    EXPECT_TRUE(equal.outcome.sliderMoves.empty());
    EXPECT_EQ(above.result, equal.result);
}

INSTANTIATE_TEST_SUITE_P(Effects, FirstSizeTest,
                         testing::Values(SliderCase{"random_strokes", 15}, SliderCase{"pencil_strokes", 16}),
                         test::CaseName{});

TEST(ExpressiveRun, PaintsOverTheSourceMakesEffect20CurrentAndClearsThePreviewEffect) {
    const Bitmap source = Scene();
    test::RunFixture run;
    Bitmap result(10, 10);  // a previous result of another size
    const RunOutcome outcome = ProcessExpressivePainting(run.inputs(source, {50, 25, 70, 85, 0}), result, run.env);
    EXPECT_EQ(outcome.effectIndex, 20);
    EXPECT_TRUE(outcome.clearPreviewEffect);
    EXPECT_EQ(run.view.calls, (std::vector<std::string>{"recentre"}));
    // The run's picture is the engine's over a copy of the source, unfinished here.
    Bitmap src = source, want = source;
    test::RunFixture again;
    again.random.setSeed(11);
    Bitmap working;
    BrushTipPictures tips{resources::FindPicture("brush.tips"), nullptr, working};
    EngineCaches caches;
    ExpressivePainting(src, want, {50, 25, 70, 85, 0}, MeanColour{}, tips, {again.host, again.random, caches});
    EXPECT_EQ(result, want);
}

}  // namespace
}  // namespace mq
