// Effect 7: saturation and brightness from P3 and P4, P1 median passes (the
// sixth with the 5 x 5 window), each sharpened twice, the selective smoothing
// for P2 > 0, then the finish; a stop keeps the last whole pass.
#include <vector>

#include <gtest/gtest.h>

#include "imaging/ops/colour.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/drivers.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

Bitmap PaintingByHand(const Bitmap& s, const EffectParameters& p, const FinishingOptions& finish) {
    test::RecordingHost host;
    Bitmap a = s;
    ChangeSaturation(a, (p.P3 - 50) * 2, host);
    ChangeBrightness(a, p.P4 - 127);
    for (int i = 1; i <= p.P1; ++i) {
        Bitmap b = MedianFilter(a, i == 6 ? 5 : 3, host);
        Sharpen3x3(b);
        Sharpen3x3(b);
        a = b;
    }
    if (p.P2 > 0) SelectiveSmooth(a, p.P2, MeanColour{}, host);
    Bitmap r;
    ApplySoftenAndTexture(a, r, finish);
    return r;
}

struct MedianCase {
    const char* name;
    EffectParameters params;
};

class RecursiveMedianRun : public testing::TestWithParam<MedianCase> {};

TEST_P(RecursiveMedianRun, EqualsItsStepsAndReportsEachPass) {
    const EffectParameters& p = GetParam().params;
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(26, 19);
    const FinishingOptions finish{.soften = true};
    Bitmap result;
    const RunOutcome outcome = ProcessPainting4(run.inputs(source, p, finish), result, run.env);

    EXPECT_EQ(result, PaintingByHand(source, p, finish));
    EXPECT_EQ(source, test::PatternPicture(26, 19));
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_EQ(run.view.calls, std::vector<std::string>{"recentre"});
    std::vector<test::ProgressCall> expected{{0, 100, 1, 1}};
    for (int i = 1; i <= p.P1; ++i) expected.push_back({i, p.P1, 1, 1});
    expected.push_back({101, 100, 1, 1});
    EXPECT_EQ(run.host.progress, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, RecursiveMedianRun,
    testing::Values(MedianCase{"no_median_pass", {0, 30, 60, 140, 0}},
                    MedianCase{"five_passes_of_3x3", {5, 30, 60, 140, 0}},
                    MedianCase{"sixth_pass_takes_5x5", {6, 0, 60, 140, 0}},
                    MedianCase{"ten_passes_without_smoothing", {10, 0, 20, 100, 0}}),
    test::CaseName{});

// The sixth pass differs from a seventh 3 x 3 pass: the window matters.
TEST(RecursiveMedianRun, SixthPassDiffersFromAThreeByThreePass) {
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(26, 19);
    Bitmap six, five;
    ProcessPainting4(run.inputs(source, {6, 0, 50, 127, 0}), six, run.env);
    ProcessPainting4(run.inputs(source, {5, 0, 50, 127, 0}), five, run.env);
    test::RecordingHost host;
    Bitmap seventh3 = MedianFilter(five, 3, host);
    Sharpen3x3(seventh3);
    Sharpen3x3(seventh3);
    EXPECT_NE(six, seventh3);
}

TEST(RecursiveMedianRun, StopDuringAPassKeepsTheLastWholePassAndStillFinishes) {
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(30, 12);
    // The saturation pumps after each of the 12 rows; the next pump is the
    // first of the first median pass.
    run.host.stopAtPump = 13;
    Bitmap result;
    const RunOutcome outcome = ProcessPainting4(run.inputs(source, {4, 0, 50, 127, 0}), result, run.env);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_EQ(result, PaintingByHand(source, {0, 0, 50, 127, 0}, {}));
    EXPECT_EQ(run.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
}

}  // namespace
}  // namespace mq
