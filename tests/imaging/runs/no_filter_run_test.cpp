// Effect 14: the result is the source with only the finish applied, whatever
// the previous result was, and the panes are not re-centred.
#include <gtest/gtest.h>

#include "imaging/ops/soften_and_texture.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

// Each case is one combination of the finish's soften, texture and strength, always with the tile
// built below.
struct FinishCase {
    const char* name;
    bool soften;
    bool texture;
    int strength;
};

class NoFilterRun : public testing::TestWithParam<FinishCase> {};

TEST_P(NoFilterRun, GivesTheFinishOfTheSource) {
    const FinishCase& c = GetParam();
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(23, 17);
    const Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 3);
    const FinishingOptions finish{c.soften, c.texture, c.strength, &tile};

    // The previous result has a different size from the source, so matching the expected picture
    // shows it was replaced rather than drawn over.
    Bitmap result = test::PatternPicture(40, 9);  // the previous result
    const RunOutcome outcome = ProcessNoFilter(run.inputs(source, {}, finish), result, run.env);

    Bitmap expected;
    // The expected picture is the finish applied straight to the source, which the driver's result
    // must equal byte for byte.
    ApplySoftenAndTexture(source, expected, finish);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(source, test::PatternPicture(23, 17));
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(run.view.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Finishes, NoFilterRun,
                         testing::Values(FinishCase{"none", false, false, 0}, FinishCase{"soften", true, false, 0},
                                         FinishCase{"strong_texture", false, true, 2},
                                         FinishCase{"soften_and_light_texture", true, true, 0}),
                         test::CaseName{});

TEST(NoFilterRun, StopRaisedMeanwhileEndsAsStoppedWithTheFinishApplied) {
    test::RunFixture run;
    // The stop is raised before the run starts, yet the result still carries the finish, and the
    // run ends as Stopped with its last step run.
    run.host.stop = true;
    const Bitmap source = test::PatternPicture(12, 12);
    Bitmap result;
    const RunOutcome outcome = ProcessNoFilter(run.inputs(source, {}, {true}), result, run.env);

    Bitmap expected;
    ApplySoftenAndTexture(source, expected, {true});
    EXPECT_EQ(result, expected);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(outcome.runsLastStep());
}

}  // namespace
}  // namespace mq
