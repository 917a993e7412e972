// A work picture a run makes from the photograph beyond the working-picture
// limits (the turned copy of effect 0, the padded and turned copy of effect
// 26, the framed result) is refused naming the photograph's size and the
// limit, never the work picture's own size; other refusals keep their words.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "imaging/finish/frame_tools.h"
#include "imaging/finish/last_step.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/work_picture_limit.h"
#include "support/case_name.h"
#include "support/run_fixture.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

struct TurnedCase {
    const char* name;
    EffectDriver driver;
    int width, height;  // the photograph's
    std::string error;
};

class WorkPictureBeyondTheLimits : public testing::TestWithParam<TurnedCase> {};

TEST_P(WorkPictureBeyondTheLimits, FailsTheRunNamingThePhotograph) {
    const TurnedCase& c = GetParam();
    test::RunFixture run;
    const Bitmap photograph = test::Uniform(c.width, c.height, {90, 120, 150});
    Bitmap result;
    const RunOutcome outcome = c.driver(run.inputs(photograph, {25, 100, 80, 160, 25}), result, run.env);
    EXPECT_EQ(outcome.end, RunEnd::Failed);
    EXPECT_EQ(outcome.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WorkPictureBeyondTheLimits,
    testing::Values(
        // Turned by 40 degrees, a panorama 24000 wide is 15428 high.
        TurnedCase{"pencil_sketch_of_a_panorama", ProcessPencilSketch, 24000, 2,
                   "The effect's work picture for this photograph (24000 x 2) would exceed the limit of 32768 x "
                   "15001 pixels."},
        // The 25-pixel margins alone take the widest and the highest photograph beyond the limits.
        TurnedCase{"halftone_of_the_widest_photograph", ProcessHalfToneLines, 32768, 2,
                   "The effect's work picture for this photograph (32768 x 2) would exceed the limit of 32768 x "
                   "15001 pixels."},
        TurnedCase{"halftone_of_the_highest_photograph", ProcessHalfToneLines, 2, 15001,
                   "The effect's work picture for this photograph (2 x 15001) would exceed the limit of 32768 x "
                   "15001 pixels."}),
    test::CaseName{});

TEST(FrameOfARun, BeyondTheLimitsNamesThePhotograph) {
    FrameChoice frame;
    frame.addFrame = true;
    frame.style = FrameStyle::HorizontalTriptych;
    frame.margin = 1000;
    PictureFrameTools tools({});
    Bitmap result = test::Uniform(32700, 2, {90, 120, 150});
    try {
        FrameCompletedRun(result, 32700, 2, frame, tools);
        ADD_FAILURE() << "the frame was added";
    } catch (const WorkPictureLimitError& refused) {
        EXPECT_STREQ(refused.what(),
                     "The framed picture for this photograph (32700 x 2) would exceed the limit of 32768 x 15001 "
                     "pixels.");
    }
}

TEST(ForPhotograph, NamesALimitOnOneSideAsThatSidesAndLeavesOtherRefusalsAlone) {
    auto refusal = [](const std::function<void()>& work) {
        try {
            ForPhotograph(kEffectWorkPicture, 300, 200, work);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("nothing refused");
    };
    EXPECT_EQ(refusal([] { CheckPictureLimits(40000, 10, 32768, INT_MAX); }),
              "The effect's work picture for this photograph (300 x 200) would exceed the limit of 32768 pixels in "
              "width.");
    EXPECT_EQ(refusal([] { CheckPictureLimits(10, 70000, INT_MAX, 65536); }),
              "The effect's work picture for this photograph (300 x 200) would exceed the limit of 65536 pixels in "
              "height.");
    EXPECT_EQ(refusal([] { CheckPictureLimits(-1, 10); }), "picture size is negative: -1 x 10");
    EXPECT_EQ(refusal([] { ForPhotograph(kFramedPicture, 30, 20, [] { CheckPictureLimits(40000, 10); }); }),
              "The framed picture for this photograph (30 x 20) would exceed the limit of 32768 x 15001 pixels.");
    EXPECT_EQ(ForPhotograph(kEffectWorkPicture, 300, 200, [] { return 7; }), 7);
}

}  // namespace
}  // namespace mq
