// The two effects drawn on a turned picture: pencil sketch 1 turned by 40
// degrees and linear halftoning on the padded picture turned by P2. Each
// result equals its steps done by hand; a stop still cuts the centre out and
// finishes; an error in the drawing block fails the run cleanly.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/ops/crop_resample.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/halftone_padding.h"
#include "imaging/runs/turned_run.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/run_fixture.h"
#include "support/test_run.h"

namespace mq {
namespace {

// Shared by every pencil run here and by PencilSketchByHand; the equality test below depends on
// both drawing with these same five numbers.
const EffectParameters kPencil{25, 100, 80, 160, 25};

// Crops bmp to a w x h rectangle centred in it, rounding the left and top offsets down. Example: a
// 61 x 45 picture cut to 41 x 27 gives left = (61 - 41) / 2 = 10 and top = (45 - 27) / 2 = 9, so
// the crop runs from (10, 9) to (51, 36).
void CutCentre(Bitmap& bmp, int w, int h) {
    const int left = (bmp.width() - w) / 2, top = (bmp.height() - h) / 2;
    CropBitmap(bmp, left, top, left + w, top + h);
}

// Reference for ProcessPencilSketch, done step by step on a host of its own that is marked busy
// first. It turns the source by 40 degrees, draws the sketch on the turned copy with the
// catalogue's pencil grain and generator seed 11, turns the sketch back by -40, cuts the
// source-sized centre out and softens it.
Bitmap PencilSketchByHand(const Bitmap& s, const FinishingOptions& finish) {
    test::RecordingHost host;
    host.isBusy = true;
    Bitmap turned, sketch(s.width(), s.height()), back;
    RotateBitmap(host, s, turned, 40);
    PaintPencilSketch(turned, sketch, kPencil, resources::FindPicture("pencil.grain"), finish, test::TestRun(host, 11));
    RotateBitmap(host, sketch, back, -40);
    // Turning twice leaves back larger than the source, so only the centre at the source's size is
    // kept, giving the result the source's dimensions.
    CutCentre(back, s.width(), s.height());
    SoftenImage(back);
    return back;
}

TEST(PencilSketchRun, TurnsSketchesTurnsBackCutsAndSoftens) {
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(41, 27);
    const FinishingOptions finish{.soften = true};
    // The result starts as a 3 x 3 picture, so the equality below also checks that the driver
    // replaces what the result held rather than drawing into it at its old size.
    Bitmap result = test::PatternPicture(3, 3);
    const RunOutcome outcome = ProcessPencilSketch(run.inputs(source, kPencil, finish), result, run.env);

    EXPECT_EQ(result, PencilSketchByHand(source, finish));
    // The run must leave the source picture as it was.
    EXPECT_EQ(source, test::PatternPicture(41, 27));
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    // The view is recentred, hidden and shown, in exactly this order and with no other calls.
    EXPECT_EQ(run.view.calls, (std::vector<std::string>{"recentre", "hide", "show"}));
    ASSERT_FALSE(run.host.progress.empty());
    // ProgressCall holds step, steps, pass and passes. Progress opens at step 0 of 100 in pass 1
    // of 3, and its last two reports are 95 and then 100 of 100 in pass 3.
    EXPECT_EQ(run.host.progress.front(), (test::ProgressCall{0, 100, 1, 3}));
    const std::vector<test::ProgressCall> last(run.host.progress.end() - 2, run.host.progress.end());
    EXPECT_EQ(last, (std::vector<test::ProgressCall>{{95, 100, 3, 3}, {100, 100, 3, 3}}));
}

TEST(PencilSketchRun, StoppedStillCutsTheCentreOutAndSoftens) {
    test::RunFixture run;
    run.host.stopAtPump = 1;  // the pump before the first turn
    const Bitmap source = test::PatternPicture(60, 44);
    Bitmap result;
    const RunOutcome outcome = ProcessPencilSketch(run.inputs(source, kPencil), result, run.env);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    // Even when stopped at the pump before the first turn, the result is cut to the source's 60 x
    // 44. The progress still reaches 100 of 100 in pass 3, and the view is shown again.
    EXPECT_EQ(result.width(), 60);
    EXPECT_EQ(result.height(), 44);
    EXPECT_EQ(run.host.progress.back(), (test::ProgressCall{100, 100, 3, 3}));
    EXPECT_EQ(run.view.calls.back(), "show");
}

// One way for the grain read to fail. The name labels the test case, fault throws, and message is
// the error text the run outcome must carry.
struct FailureCase {
    const char* name;
    std::function<void()> fault;  // thrown where the grain picture is read
    std::string message;
};

class TurnedRunFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(TurnedRunFailure, FailsWithItsMessageEndsTheDisplayAndKeepsBothPicturesWhole) {
    const FailureCase& c = GetParam();
    test::RunFixture run;
    // The fixture's picture lookup is replaced, so reading the grain calls the case's fault. The
    // logic_error after it only gives the lambda an ending without a returned reference, since
    // each fault throws first.
    run.resources.picture = [&](std::string_view) -> const Bitmap& {
        c.fault();
        throw std::logic_error("unreachable");
    };
    const Bitmap source = test::PatternPicture(30, 20);
    Bitmap result;
    const RunOutcome outcome = ProcessPencilSketch(run.inputs(source, kPencil), result, run.env);

    // A failed run does not go on to the last step. It ends its progress at 101 of 100 in pass 3
    // rather than 100, still shows the view again, and leaves the source untouched.
    EXPECT_EQ(outcome.end, RunEnd::Failed);
    EXPECT_FALSE(outcome.runsLastStep());
    EXPECT_EQ(outcome.error, c.message);
    EXPECT_EQ(run.host.progress.back(), (test::ProgressCall{101, 100, 3, 3}));
    EXPECT_EQ(run.view.calls.back(), "show");
    EXPECT_EQ(source, test::PatternPicture(30, 20));
    // The grain is read before the turn: the result holds the source's copy.
    EXPECT_EQ(result, source);
}

// A bad_alloc is reported with the shared not-enough-memory message, while the other exception's
// own what() text is passed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    Faults, TurnedRunFailure,
    testing::Values(FailureCase{"memory_exhausted", [] { throw std::bad_alloc(); }, kNotEnoughMemoryMessage},
                    FailureCase{"other_error_keeps_its_text",
                                [] { throw std::invalid_argument("the grain picture is too small"); },
                                "the grain picture is too small"}),
    test::CaseName{});

// ---- linear halftoning ---------------------------------------------------

// A 3 x 2 picture padded by 2: every margin repeats the strip beside it.
TEST(HalftonePadding, EachMarginIsAShiftedCopyAndTheCornersFollowTheOrder) {
    // Red holds 10 * x + y, so each source pixel can be told apart; pixel (2, 1) has red 21.
    Bitmap src(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetRgb(src, x, y, {std::uint8_t(10 * x + y), 0, 0});
    const Bitmap padded = PadWithShiftedMargins(src, 2);
    // Padding by 2 adds 2 on each side: 3 + 2 * 2 = 7 wide and 2 + 2 * 2 = 6 high.
    ASSERT_EQ(padded.width(), 7);
    ASSERT_EQ(padded.height(), 6);
    // Red of each pixel, rows top to bottom; 255 = white. Left: columns 2..3
    // to 0..1; top: rows 2..3 to 0..1; right: columns 3..4 to 5..6; bottom:
    // rows 2..3 to 4..5.
    const int expected[6][7] = {
        {0, 10, 0, 10, 20, 10, 20}, {1, 11, 1, 11, 21, 11, 21}, {0, 10, 0, 10, 20, 10, 20},
        {1, 11, 1, 11, 21, 11, 21}, {0, 10, 0, 10, 20, 10, 20}, {1, 11, 1, 11, 21, 11, 21},
    };
    // The margins repeat the picture rather than mirror it. Row 0 reads 0, 10 | 0, 10, 20 | 10,
    // 20, so the left margin holds source columns 0 and 1 and the right margin columns 1 and 2. A
    // failure names the pixel as x,y.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(GetRgb(padded, x, y).r, expected[y][x]) << x << "," << y;
}

// Reference for ProcessHalfToneLines. It pads by 25, turns by P2, draws the lines on a blank sheet
// of the turned size, turns the sheet back into r, and cuts the source-sized centre. It then
// softens, sharpens twice and applies the finishing options in place. Taking the host lets a test
// count the events it let in.
Bitmap HalftoneByHand(const Bitmap& s, const EffectParameters& p, const FinishingOptions& finish,
                      test::RecordingHost& host) {
    host.isBusy = true;
    Bitmap a = PadWithShiftedMargins(s, 25), r;
    // Unlike the pencil reference, both turns here go through RotateBitmapWithPreviewBar.
    RotateBitmapWithPreviewBar(host, a, r, p.P2);
    Bitmap sheet(r.width(), r.height());
    PaintHalfToneLines(r, sheet, p, test::TestRun(host));
    // r is reused as the target of the back turn, since the turned padded copy is not needed once
    // the sheet is drawn.
    RotateBitmapWithPreviewBar(host, sheet, r, -p.P2);
    CutCentre(r, s.width(), s.height());
    SoftenImage(r);
    Sharpen3x3(r);
    Sharpen3x3(r);
    ApplySoftenAndTexture(r, r, finish);
    return r;
}

// The same reference when only the picture matters, run on a host that is then discarded.
Bitmap HalftoneByHand(const Bitmap& s, const EffectParameters& p, const FinishingOptions& finish) {
    test::RecordingHost host;
    return HalftoneByHand(s, p, finish, host);
}

struct AngleCase {
    const char* name;
    int angle;
};

class HalftoneRun : public testing::TestWithParam<AngleCase> {};

TEST_P(HalftoneRun, PadsTurnsDrawsTurnsBackCutsAndFinishes) {
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(33, 21);
    // The angle under test is P2, the second parameter.
    const EffectParameters p{12, GetParam().angle, 100, 0, 0};
    const FinishingOptions finish{.soften = true};
    Bitmap result;
    const RunOutcome outcome = ProcessHalfToneLines(run.inputs(source, p, finish), result, run.env);
    EXPECT_EQ(result, HalftoneByHand(source, p, finish));
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_EQ(run.view.calls, (std::vector<std::string>{"recentre", "hide", "show"}));
    EXPECT_EQ(run.host.progress.front(), (test::ProgressCall{0, 100, 1, 3}));
    EXPECT_EQ(run.host.progress.back(), (test::ProgressCall{100, 100, 3, 3}));
}

// The cases 0, 45 and 360 cover no turn, a diagonal turn and a full turn.
INSTANTIATE_TEST_SUITE_P(Angles, HalftoneRun,
                         testing::Values(AngleCase{"angle0", 0}, AngleCase{"angle45", 45}, AngleCase{"angle360", 360}),
                         test::CaseName{});

// At angle 0 the turns keep the padded size and the cut centre is the
// padded picture's middle, so the strokes stand where the source was.
TEST(HalftoneRun, AtAngleZeroTheCutCentreIsThePaddedPicturesMiddle) {
    // Padding a 30 x 30 source by 25 gives 80 x 80, and the centre cut starts at (80 - 30) / 2 =
    // 25, giving the crop (25, 25) to (55, 55) below. This chain leaves out both turns and
    // ApplySoftenAndTexture, so equality holds only if, at angle 0 with default finishing, those
    // change nothing.
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(30, 30);
    const EffectParameters p{12, 0, 100, 0, 0};
    Bitmap result;
    ProcessHalfToneLines(run.inputs(source, p), result, run.env);

    test::RecordingHost host;
    Bitmap sheet(80, 80);
    PaintHalfToneLines(PadWithShiftedMargins(source, 25), sheet, p, test::TestRun(host));
    CropBitmap(sheet, 25, 25, 55, 55);
    SoftenImage(sheet);
    Sharpen3x3(sheet);
    Sharpen3x3(sheet);
    EXPECT_EQ(result, sheet);
}

// Besides the strokes' own, after the padded copy and after the sheet is made.
TEST(HalftoneRun, LetsTheEventsInAfterThePaddedCopyAndAfterTheSheet) {
    test::RunFixture run;
    const Bitmap source = test::PatternPicture(33, 21);
    const EffectParameters p{12, 45, 100, 0, 0};
    Bitmap result;
    ProcessHalfToneLines(run.inputs(source, p), result, run.env);
    test::RecordingHost byHand;
    HalftoneByHand(source, p, {}, byHand);
    // This keeps the comparison from being vacuous: the drawing itself must let events in, so the
    // 2 counted on top are the driver's own two.
    ASSERT_GT(byHand.eventsLetIn, 0);
    EXPECT_EQ(run.host.eventsLetIn, 2 + byHand.eventsLetIn);
}

TEST(HalftoneRun, AStopBeforeTheTurnDrawsNoStrokes) {
    test::RunFixture run;
    // With the stop at the first pump, no progress is reported for pass 2, the drawing pass, and
    // events are let in once, after the padded copy.
    run.host.stopAtPump = 1;
    Bitmap result;
    ProcessHalfToneLines(run.inputs(test::PatternPicture(50, 40), {12, 30, 100, 0, 0}), result, run.env);
    for (const test::ProgressCall& call : run.host.progress) EXPECT_NE(call.pass, 2) << call.step;
    EXPECT_EQ(run.host.eventsLetIn, 1);
}

TEST(HalftoneRun, StoppedStillCutsTheCentreOutAndFinishes) {
    test::RunFixture run;
    run.host.stopAtPump = 1;
    const Bitmap source = test::PatternPicture(50, 40);
    Bitmap result;
    // Stopped before the turn, the driver still cuts the result to the source's 50 x 40 and
    // completes the progress at 100 of 100 in pass 3.
    const RunOutcome outcome = ProcessHalfToneLines(run.inputs(source, {12, 30, 100, 0, 0}), result, run.env);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_EQ(result.width(), 50);
    EXPECT_EQ(result.height(), 40);
    EXPECT_EQ(run.host.progress.back(), (test::ProgressCall{100, 100, 3, 3}));
}

}  // namespace
}  // namespace mq
