// The engines' progress object: which beats act at which steps, in which
// order, under which conditions, where a stop ends the work, and the end
// marker.
#include "imaging/ops/engine_progress.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/ops/preview.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// Writes every call in order: "R3/10" a report, "P" a pump, "L" events let
// in, "F" a refresh.
// The panel appears during pump number `previewAtPump` when it is > 0.
class OrderHost : public test::RecordingHost {
public:
    // Each call adds a token and a space, so every expected log ends with a space. "V" stands for
    // a preview change.
    std::string log;
    int previewAtPump = 0;

    // The base call counts the pump first, so the comparison sees this pump's number and the panel
    // appears before any later beat of the same step.
    void pump() override {
        RecordingHost::pump();
        if (previewAtPump > 0 && pumps == previewAtPump) preview = true;
        log += "P ";
    }
    // The base call's record is what the tests read back from host.progress.
    void showProgress(int step, int steps, int pass, int passes) override {
        RecordingHost::showProgress(step, steps, pass, passes);
        log += "R" + std::to_string(step) + "/" + std::to_string(steps) + " ";
    }
    void letEventsIn() override {
        RecordingHost::letEventsIn();
        log += "L ";
    }
    void refreshResult() override {
        RecordingHost::refreshResult();
        log += "F ";
    }
    void previewChanged() override {
        RecordingHost::previewChanged();
        log += "V ";
    }
};

struct RhythmCase {
    const char* name;
    ProgressRhythm rhythm;
    bool preview, busy, manualBrush;
    int stopAtPump;  // -1: raised before the first step
    int previewAtPump;
    int lastStep;  // step() runs on 0 .. lastStep until it answers false
    const char* log;
    int stepsGoneOn;  // how many step() calls answered true
};

class RhythmTest : public testing::TestWithParam<RhythmCase> {};

// The pass is 2 of 3 with 9 steps. The loop stops at the first step that answers false or after
// lastStep.
TEST_P(RhythmTest, ActsOnItsBeatsInOrderAndStopsWhereTheFlagIsTested) {
    const RhythmCase& c = GetParam();
    OrderHost host;
    host.preview = c.preview;
    host.isBusy = c.busy;
    host.manualBrush = c.manualBrush;
    host.stopAtPump = c.stopAtPump;
    host.stop = c.stopAtPump < 0;
    host.previewAtPump = c.previewAtPump;
    EngineProgress progress(host, 2, 3, 9, c.rhythm);
    int goneOn = 0;
    for (int i = 0; i <= c.lastStep && progress.step(i); ++i) ++goneOn;
    EXPECT_EQ(host.log, c.log);
    EXPECT_EQ(goneOn, c.stepsGoneOn);
    for (const test::ProgressCall& call : host.progress) {
        EXPECT_EQ(call.steps, 9);
        EXPECT_EQ(call.pass, 2);
        EXPECT_EQ(call.passes, 3);
    }
}

// Every step reports, then pumps unless in preview, then tests the stop.
const ProgressRhythm kEveryRow{Beat::Report(), Beat::Pump().outsidePreview(), Beat::Stop()};
// Periods count the step number itself, so the pump acts on steps 0, 4 and 8 (only while busy) and
// the report on the even steps (only outside preview). On step 0 both act, in the rhythm's order:
// "P R0/9".
const ProgressRhythm kOnPeriods{Beat::Pump().every(4).whileBusy(), Beat::Report().every(2).outsidePreview(),
                                Beat::Stop()};
// The stop is tested only on steps 0 and 3. A stop raised by pump 2 during step 1 therefore ends
// the work only after step 3 has reported and pumped.
const ProgressRhythm kStopEveryThird{Beat::Report(), Beat::Pump(), Beat::Stop().every(3)};
const ProgressRhythm kStrokeRows{Beat::Report(), Beat::Pump().every(3).outsidePreview(),
                                 Beat::Refresh().every(3).outsidePreview(), Beat::Stop().every(3).outsidePreview()};
// Steps 0 and 2 let events in and steps 0 and 3 pump, so pump 2 falls on step 3 and the stop
// tested there ends the work after "L P L P".
const ProgressRhythm kLetInAmongPumps{Beat::LetIn().every(2), Beat::Pump().every(3), Beat::Stop()};
// The refresh is gated by a condition read after that step's pump. With previewAtPump at 2, step 2
// pumps, the panel appears, the refresh is skipped and the report, which has no condition, still
// acts. With manualBrush set, no "F" appears at all.
const ProgressRhythm kRefreshAfterPump{Beat::Pump().every(2), Beat::Refresh().every(2).when(When::OutsidePreviewAndRetouch),
                                       Beat::Report().every(2), Beat::Stop()};

// For StopRaisedByAPumpEndsThatStep, step 0 logs "R0/9 P". Step 1 logs "R1/9 P", that pump raises
// the stop and the stop beat returns false, so only one step goes on.
INSTANTIATE_TEST_SUITE_P(
    Rhythms, RhythmTest,
    testing::Values(
        RhythmCase{"EveryStepReportsThenPumps", kEveryRow, false, false, false, 0, 0, 2, "R0/9 P R1/9 P R2/9 P ", 3},
        RhythmCase{"PreviewSkipsThePump", kEveryRow, true, false, false, 0, 0, 2, "R0/9 R1/9 R2/9 ", 3},
        RhythmCase{"StopRaisedByAPumpEndsThatStep", kEveryRow, false, false, false, 2, 0, 5, "R0/9 P R1/9 P ", 1},
        RhythmCase{"PeriodsCountTheStepNumber", kOnPeriods, false, true, false, 0, 0, 8,
                   "P R0/9 R2/9 P R4/9 R6/9 P R8/9 ", 9},
        RhythmCase{"ConditionsGateEachBeat", kOnPeriods, true, false, false, 0, 0, 8, "", 9},
        RhythmCase{"StopTestedOnlyOnItsBeat", kStopEveryThird, false, false, false, 2, 0, 5,
                   "R0/9 P R1/9 P R2/9 P R3/9 P ", 3},
        RhythmCase{"PumpRefreshAndStopOnTheirBeat", kStrokeRows, false, false, false, 0, 0, 3,
                   "R0/9 P F R1/9 R2/9 R3/9 P F ", 4},
        RhythmCase{"StopNotTestedInPreviewMode", kStrokeRows, true, false, false, -1, 0, 4,
                   "R0/9 R1/9 R2/9 R3/9 R4/9 ", 5},
        RhythmCase{"ConditionReadAfterThePump", kRefreshAfterPump, false, false, false, 0, 2, 4,
                   "P F R0/9 P R2/9 P R4/9 ", 5},
        RhythmCase{"RetouchKeepsTheResultPane", kRefreshAfterPump, false, false, true, 0, 0, 2, "P R0/9 P R2/9 ", 3},
        RhythmCase{"EventsLetInApartFromThePumps", kLetInAmongPumps, false, false, false, 2, 0, 7,
                   "L P L P ", 3},
        RhythmCase{"NoStopBeatNeverStops", ProgressRhythm{Beat::Pump()}, false, false, false, 1, 0, 2, "P P P ", 3}),
    test::CaseName());

// The second argument is the value shown. The beats still count y, so y = 2 reports 20, y = 3
// pumps and y = 4 reports 40.
TEST(EngineProgress, CountsTheBeatsOnTheStepAndReportsTheShownValue) {
    OrderHost host;
    EngineProgress progress(host, 1, 1, 99, {Beat::Report().every(2), Beat::Pump().every(3)});
    for (int y = 1; y <= 4; ++y) progress.step(y, y * 10);
    EXPECT_EQ(host.log, "R20/99 P R40/99 ");
}

// begin(When::OutsidePreview) is skipped in preview, while a plain begin() always reports step 0.
TEST(EngineProgress, BeginsWithStepZeroWhenItsConditionHolds) {
    for (const bool preview : {false, true}) {
        OrderHost host;
        host.preview = preview;
        EngineProgress progress(host, 1, 2, 40, {});
        progress.begin(When::OutsidePreview);
        progress.begin();
        EXPECT_EQ(host.log, preview ? "R0/40 " : "R0/40 R0/40 ") << preview;
    }
}

// The end marker is step 101 of 100 on the last pass, 3 of 3, even though the object was built for
// pass 2.
TEST(EngineProgress, EndMarkerClosesTheLastPass) {
    test::RecordingHost host;
    EngineProgress(host, 2, 3, 10, {}).end();
    EXPECT_EQ(host.progress, (std::vector<test::ProgressCall>{{101, 100, 3, 3}}));
}

// endOnEveryExit sends the marker when the object leaves scope, but only if end() has not already
// sent it, and not when an exception is unwinding.
TEST(EngineProgress, EndsOnEveryExitOnceButNotWhenAnExceptionLeaves) {
    test::RecordingHost early;
    {
        EngineProgress progress(early, 1, 1, 10, {});
        progress.endOnEveryExit();
    }
    test::RecordingHost explicitEnd;
    {
        EngineProgress progress(explicitEnd, 1, 1, 10, {});
        progress.endOnEveryExit();
        progress.end();
    }
    test::RecordingHost thrown;
    EXPECT_THROW(
        {
            EngineProgress progress(thrown, 1, 1, 10, {});
            progress.endOnEveryExit();
            throw std::runtime_error("out");
        },
        std::runtime_error);
    const std::vector<test::ProgressCall> once{{101, 100, 1, 1}};
    EXPECT_EQ(early.progress, once);
    EXPECT_EQ(explicitEnd.progress, once);
    EXPECT_TRUE(thrown.progress.empty());
}

// These calls act once regardless of the rhythm's periods. admitEvents is still skipped in
// preview, and stopped() reads the host's flag at the moment of the call.
TEST(EngineProgress, ActsOnceOutsideTheRhythmWhateverTheStep) {
    OrderHost host;
    EngineProgress progress(host, 2, 3, 9, {Beat::Pump().every(4), Beat::Stop()});
    progress.report(5);
    progress.pumpEvents();
    progress.admitEvents();
    progress.refresh();
    EXPECT_EQ(host.log, "R5/9 P L F ");
    EXPECT_EQ(host.pumps, 1);
    EXPECT_EQ(host.eventsLetIn, 1);
    host.preview = true;
    progress.admitEvents();
    EXPECT_EQ(host.eventsLetIn, 1);
    EXPECT_EQ(host.progress, (std::vector<test::ProgressCall>{{5, 9, 2, 3}}));
    EXPECT_FALSE(progress.stopped());
    host.stop = true;
    EXPECT_TRUE(progress.stopped());
}

struct ClosingCase {
    const char* name;
    bool preview;
    std::vector<test::ProgressCall> completed;  // complete(OutsidePreview) on pass 2 of 3
    std::vector<test::ProgressCall> ended;      // end(OutsidePreview) with endOnEveryExit
};

class ClosingTest : public testing::TestWithParam<ClosingCase> {};

// The closing report is 100 of 100 whatever the pass's steps; an end under a
// condition that fails sends no marker, and the pass counts as ended, so
// its exit sends none either.
TEST_P(ClosingTest, ClosesThePassOnlyWhenItsConditionHolds) {
    const ClosingCase& c = GetParam();
    test::RecordingHost completing;
    completing.preview = c.preview;
    // complete() reports 100 of 100 on the current pass, 2 of 3, whereas end() reports 101 of 100
    // on pass 3 of 3.
    EngineProgress(completing, 2, 3, 40, {}).complete(When::OutsidePreview);
    EXPECT_EQ(completing.progress, c.completed);

    test::RecordingHost ending;
    ending.preview = c.preview;
    {
        EngineProgress progress(ending, 2, 3, 40, {});
        progress.endOnEveryExit();
        progress.end(When::OutsidePreview);
    }
    EXPECT_EQ(ending.progress, c.ended);
}

INSTANTIATE_TEST_SUITE_P(Closings, ClosingTest,
                         testing::Values(ClosingCase{"PanelHidden", false, {{100, 100, 2, 3}}, {{101, 100, 3, 3}}},
                                         ClosingCase{"InPreview", true, {}, {}}),
                         test::CaseName());

// A host alone stands for a single pass of one pass.
TEST(EngineProgress, TheHostAloneEndsAOnePassDisplay) {
    test::RecordingHost host;
    EngineProgress(host).end();
    EXPECT_EQ(host.progress, (std::vector<test::ProgressCall>{{101, 100, 1, 1}}));
}

// The preview beats: a show beat stretches the engine's picture into the
// preview, a line beat draws rows 198 and 199 to offset + step x scale div
// divisor, each where it stands among the other beats, only in the preview
// when so conditioned.
TEST(EngineProgress, PreviewBeatsDrawThePictureAndTheLineAmongTheOtherBeats) {
    const Bitmap picture = test::Uniform(20, 20, 40);
    const ProgressRhythm rhythm{Beat::Show().inPreview(), Beat::Pump().every(2), Beat::Line().every(2).inPreview(),
                                Beat::Report().outsidePreview()};
    // Offset 150, scale 50 and divisor 64 give the line's end, 150 + step x 50 div 64.
    const PreviewDrawing drawing{&picture, 150, 50, 64};
    OrderHost shown;
    shown.preview = true;
    EngineProgress progress(shown, 1, 1, 64, rhythm, drawing);
    // Step 63 is odd, so only the show beat acts. The report is skipped because the panel is up.
    progress.step(63);
    EXPECT_EQ(shown.log, "V ");
    // Step 64 acts in rhythm order: show, pump, then line.
    progress.step(64);
    EXPECT_EQ(shown.log, "V V P V ");
    const Bitmap& preview = shown.previewBitmap;
    EXPECT_EQ(GetRgb(preview, 100, 100), (Rgb{40, 40, 40}));
    EXPECT_EQ(GetRgb(preview, 0, 0), (Rgb{255, 255, 255}));  // the outer ring stays
    for (const int row : {198, 199}) {
        EXPECT_EQ(GetRgb(preview, 199, row), kPreviewProgressColour) << row;  // 150 + 64 x 50 div 64 = 200
    }
    EXPECT_EQ(GetRgb(preview, 100, 197), (Rgb{40, 40, 40}));

    OrderHost hidden;
    EngineProgress outside(hidden, 1, 1, 64, rhythm, drawing);
    outside.step(2);
    // Outside preview the show and line beats are skipped and leave the preview untouched, while
    // the pump and the report on step 2 still act.
    EXPECT_EQ(hidden.log, "P R2/64 ");
    EXPECT_EQ(hidden.previewChanges, 0);
}

TEST(EngineProgress, APreviewLineTakesItsLengthFromTheStepIn64Bits) {
    OrderHost host;
    host.preview = true;
    // rows is 20,000,000, so step x 150 = 3e9 exceeds the signed 32-bit range. The line must still
    // reach 0 + 3e9 div rows = 150, painting columns 0 to 149.
    const std::int64_t rows = 3'000'000'000 / 150;  // step x scale passes 32 bits
    EngineProgress progress(host, 1, 1, 1, {Beat::Line()}, {nullptr, 0, 150, rows});
    progress.step(static_cast<int>(rows));
    EXPECT_EQ(GetRgb(host.previewBitmap, 149, 199), kPreviewProgressColour);
    EXPECT_EQ(GetRgb(host.previewBitmap, 150, 199), (Rgb{255, 255, 255}));
    EngineProgress noPicture(host, 1, 1, 1, {Beat::Show()});
    host.log.clear();
    noPicture.step(0);
    EXPECT_EQ(host.log, "");  // a show beat without a picture shows nothing
    // A divisor of 0 is refused when the object is built.
    EXPECT_THROW(EngineProgress(host, 1, 1, 1, {}, {nullptr, 0, 1, 0}), std::invalid_argument);
}

// A period of 0 throws std::invalid_argument, and a rhythm of seven beats throws
// std::length_error.
TEST(EngineProgress, RefusesARhythmItCannotHold) {
    EXPECT_THROW(ProgressRhythm({Beat::Pump().every(0)}), std::invalid_argument);
    EXPECT_THROW(ProgressRhythm({Beat::Pump(), Beat::Pump(), Beat::Pump(), Beat::Pump(), Beat::Pump(),
                                 Beat::Pump(), Beat::Pump()}),
                 std::length_error);
}

}  // namespace
}  // namespace mq
