// Effect 13 merges the source into the previous result: as it is when both
// have one size, otherwise the result's part centred on the source's size,
// scaled to it; then the finish. A missing result is reported, not merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/region/merge.h"
#include "imaging/runs/drivers.h"
#include "support/gradient_picture.h"
#include "support/recording_host.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

const EffectParameters kHalf{127, 60, 50, 0, 0};

Bitmap Merged(const Bitmap& source, Bitmap previous, const EffectParameters& p) {
    test::RecordingHost host;
    EXPECT_TRUE(MergeSourceAndResult(source, previous, p, host));
    return previous;
}

TEST(MergeRun, MergesIntoAPreviousResultOfTheSourcesSizeAndFinishes) {
    const Bitmap source = test::Gradient(30, 20, 0), previous = test::Gradient(30, 20, 90);
    test::RunFixture run;
    Bitmap result = previous;
    const RunOutcome outcome = ProcessAlphaBlend(run.inputs(source, kHalf, {true}), result, run.env);
    Bitmap expected = Merged(source, previous, kHalf);
    SoftenImage(expected);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(run.view.calls.empty()) << "no re-centring";
    EXPECT_EQ(run.host.progress, (std::vector<test::ProgressCall>{{0, 100, 1, 1}, {100, 100, 1, 1}}));
}

TEST(MergeRun, RepeatingItMergesAgainIntoTheMergedPicture) {
    const Bitmap source = test::Gradient(30, 20, 0);
    test::RunFixture run;
    Bitmap result = test::Gradient(30, 20, 90);
    ProcessAlphaBlend(run.inputs(source, kHalf), result, run.env);
    const Bitmap once = result;
    ProcessAlphaBlend(run.inputs(source, kHalf), result, run.env);
    EXPECT_EQ(result, Merged(source, once, kHalf));
    EXPECT_NE(result, once);
}

struct SizeCase {
    const char* name;
    int width, height;  // of the previous result; the source is 30 x 20
    Rect part;          // the rectangle of the previous result that is scaled
};

class MergeRunSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(MergeRunSizes, ScalesThePartCentredOnTheSourceSize) {
    const SizeCase& c = GetParam();
    const Bitmap source = test::Gradient(30, 20, 0), previous = test::Gradient(c.width, c.height, 70);
    test::RunFixture run;
    Bitmap result = previous;
    ProcessAlphaBlend(run.inputs(source, kHalf), result, run.env);

    Bitmap part(c.part.right - c.part.left, c.part.bottom - c.part.top);
    Canvas24(part).copyBlock(-c.part.left, -c.part.top, previous, {0, 0, c.width, c.height});
    Bitmap scaled(30, 20);
    Canvas24(scaled).stretchDraw({0, 0, 30, 20}, part);
    EXPECT_EQ(result, Merged(source, scaled, kHalf));
}

// The rectangle runs from half the size difference (truncated) to the
// result's size less it; a smaller result leaves white around it.
INSTANTIATE_TEST_SUITE_P(Cases, MergeRunSizes,
                         testing::Values(SizeCase{"twice_as_large", 60, 40, {15, 10, 45, 30}},
                                         SizeCase{"odd_difference", 41, 20, {5, 0, 36, 20}},
                                         SizeCase{"smaller", 10, 8, {-10, -6, 20, 14}},
                                         SizeCase{"smaller_by_an_odd_amount", 27, 20, {-1, 0, 28, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MergeRun, WithoutAResultSaysWhyNothingWasMerged) {
    const Bitmap source = test::Gradient(30, 20, 0);
    test::RunFixture run;
    Bitmap result;
    const RunOutcome outcome = ProcessAlphaBlend(run.inputs(source, kHalf), result, run.env);
    EXPECT_EQ(outcome.end, RunEnd::Failed);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(result.empty());
}

}  // namespace
}  // namespace mq
