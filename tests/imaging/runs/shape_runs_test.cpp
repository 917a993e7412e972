// The shape painters' effects on a small picture made in code: repeatable
// from one generator state, the source never changed, and what each run asks
// of the program.
#include <gtest/gtest.h>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/runs/drivers.h"
#include "support/case_name.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

Bitmap Scene() { return test::Landscape(64, 48); }

struct RunCase {
    const char* name;
    int effect;
    EffectParameters params;
};

// From a previous result of another size.
test::DrawnRun Draw(int effect, const EffectParameters& params, const Bitmap& source, bool stop = false) {
    return test::DrawEffect(effect, params, source, Bitmap(5, 5), stop ? test::StopAt::Start : test::StopAt::Never);
}

class ShapeRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ShapeRunTest, RepeatsFromOneGeneratorStateAndLeavesTheSource) {
    const RunCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun first = Draw(c.effect, c.params, source), second = Draw(c.effect, c.params, source);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(first.result, second.result);
    EXPECT_NE(first.result, source);
    EXPECT_EQ(first.result.width(), 64);
    EXPECT_EQ(first.result.height(), 48);
    EXPECT_TRUE(first.outcome.sliderMoves.empty());
    EXPECT_EQ(first.view, (std::vector<std::string>{"recentre"}));
}

TEST_P(ShapeRunTest, AStopLeavesTheSourceAndEndsAsStopped) {
    const RunCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun drawn = Draw(c.effect, c.params, source, true);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(drawn.outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(drawn.outcome.runsLastStep());
    EXPECT_EQ(drawn.result.width(), 64);
}

struct EffectIndexCase {
    const char* name;
    int effect;
    std::optional<int> index;
};

class ShapeEffectIndexTest : public testing::TestWithParam<EffectIndexCase> {};

TEST_P(ShapeEffectIndexTest, IsMadeCurrentByTheEmergences) {
    const test::DrawnRun drawn = Draw(GetParam().effect, {100, 0, 30, 25, 130}, Scene(), true);
    EXPECT_EQ(drawn.outcome.effectIndex, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Effects, ShapeEffectIndexTest,
                         testing::Values(EffectIndexCase{"squares", 10, std::nullopt},
                                         EffectIndexCase{"polygons", 22, 22}, EffectIndexCase{"triangles", 25, 25},
                                         EffectIndexCase{"blobs", 27, 27},
                                         EffectIndexCase{"abstract", 29, std::nullopt}),
                         test::CaseName{});

INSTANTIATE_TEST_SUITE_P(Effects, ShapeRunTest,
                         testing::Values(RunCase{"squares", 10, {65, 100, 55, 15, 180}},
                                         RunCase{"discs", 11, {65, 100, 55, 15, 180}},
                                         RunCase{"polygons", 22, {100, 10, 30, 25, 130}},
                                         RunCase{"triangles", 25, {130, 10, 10, 15, 180}},
                                         RunCase{"blobs", 27, {1, 170, 90, 127, 10}},
                                         RunCase{"abstract", 29, {150, 15, 55, 127, 127}}),
                         test::CaseName{});

// The colour blobs' run opens and closes its own pass around the engine's
// two, and finishes the painting with the panel's soften option (without
// edge strokes, which take the option too).
TEST(ColourBlobsRun, FramesTheEnginesProgressAndSoftensThePainting) {
    const Bitmap source = Scene();
    test::RunFixture soft, plain;
    Bitmap softened, painted;
    ProcessPainting9(soft.inputs(source, {1, 170, 90, 0, 10}, {true}), softened, soft.env);
    ProcessPainting9(plain.inputs(source, {1, 170, 90, 0, 10}), painted, plain.env);
    EXPECT_EQ(soft.host.progress.front(), (test::ProgressCall{0, 100, 1, 1}));
    EXPECT_EQ(soft.host.progress[1], (test::ProgressCall{0, 100, 1, 2}));
    EXPECT_EQ(soft.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
    Bitmap expected;
    ApplySoftenAndTexture(painted, expected, {true});
    EXPECT_EQ(softened, expected);
}

struct SliderCase {
    const char* name;
    int effect;
    EffectParameters above, equal;
    SliderMove move;
};

class ShapeSliderTest : public testing::TestWithParam<SliderCase> {};

// A corrected parameter is painted as corrected, and the run moves its slider.
TEST_P(ShapeSliderTest, IsPaintedAsCorrectedAndMovesTheSlider) {
    const SliderCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun above = Draw(c.effect, c.above, source), equal = Draw(c.effect, c.equal, source);
    EXPECT_EQ(above.outcome.sliderMoves, std::vector<SliderMove>{c.move});
    EXPECT_TRUE(above.outcome.runsLastStep());
    EXPECT_EQ(above.result, equal.result);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ShapeSliderTest,
    testing::Values(SliderCase{"squares", 10, {65, 100, 55, 120, 60}, {65, 100, 55, 60, 60}, {3, 60}},
                    SliderCase{"discs", 11, {65, 100, 55, 120, 60}, {65, 100, 55, 60, 60}, {3, 60}},
                    SliderCase{"polygons", 22, {100, 5, 30, 40, 10}, {100, 5, 30, 40, 40}, {4, 40}},
                    SliderCase{"triangles", 25, {130, 5, 10, 40, 10}, {130, 5, 10, 40, 40}, {4, 40}}),
    test::CaseName{});

}  // namespace
}  // namespace mq
