/*
 * Pins ProgressPercent's mapping from a step within a pass to a whole percentage, and the calls
 * ShowProgress makes on a progress display. ShowProgress begins the bar only on the first step of
 * the first pass and moves it to each percentage. It ends the bar at a step past the last one, or
 * at once when there are no steps. It does nothing when the display is not busy, is painting a
 * frame, or there are no passes. After moving the bar it reports the stop marker once the
 * percentage reaches it, unless a stop is raised or the step is an earlier pass's last.
 * RecordingDisplay turns each display call into a string so the order of calls can be compared.
 */
#include "imaging/ops/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace mq {
namespace {

class RecordingDisplay : public ProgressDisplay {
public:
    // These defaults let ShowProgress act: busy, no frame being painted, no stop raised, and the
    // marker at 100.
    bool isBusy = true, frame = false, stop = false;
    int marker = 100;
    std::vector<std::string> events;

    bool busy() const override { return isBusy; }
    bool paintingFrame() const override { return frame; }
    bool stopRequested() const override { return stop; }
    void begin() override { events.push_back("begin"); }
    void position(int p) override { events.push_back(std::to_string(p)); }
    void end() override { events.push_back("end"); }
    int stopAtPercent() const override { return marker; }
    void stopPercentReached(int p) override { events.push_back("stop@" + std::to_string(p)); }
};

struct PercentCase {
    const char* name;
    int step, steps, pass, passes, percent;
};

void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }

class ProgressPercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(ProgressPercentTest, ShowsTheWorkedPercentage) {
    const PercentCase& c = GetParam();
    EXPECT_EQ(ProgressPercent(c.step, c.steps, c.pass, c.passes), c.percent);
}

// The values fit a scale of 101 over all steps of all passes, as the factor101 case names it. For
// example, 150 of 200 steps over two passes gives 75.75, shown as 75, and 199 of 200 gives 100.49,
// shown as 100. A pass with no steps counts as complete.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ProgressPercentTest,
    testing::Values(PercentCase{"half", 50, 100, 1, 1, 50},
                    PercentCase{"halfOfSecondPass", 50, 100, 2, 2, 75},
                    PercentCase{"almost", 99, 100, 1, 1, 99},
                    PercentCase{"factor101ReachesFullEarly", 199, 200, 1, 1, 100},
                    PercentCase{"startOfSecondOfThree", 0, 10, 2, 3, 33},
                    PercentCase{"barKeepsWithin100", 101, 100, 1, 1, 100},
                    PercentCase{"noStepsCountsComplete", 0, 0, 1, 2, 50},
                    PercentCase{"negativeStepsCountsComplete", 0, -1, 1, 1, 100}),
    test::CaseName());

TEST(ShowProgress, RunFromStartToEnd) {
    RecordingDisplay d;
    ShowProgress(d, 0, 4, 1, 1);
    for (int y = 1; y < 4; ++y) ShowProgress(d, y, 4, 1, 1);
    // A step past the last one ends the bar with no position call.
    ShowProgress(d, 101, 100, 1, 1);
    EXPECT_EQ(d.events, (std::vector<std::string>{"begin", "0", "25", "50", "75", "end"}));
}

TEST(ShowProgress, SecondPassStartDoesNotRestart) {
    RecordingDisplay d;
    // The first step of a later pass only moves the bar; begin belongs to the first pass.
    ShowProgress(d, 0, 10, 2, 3);
    EXPECT_EQ(d.events, (std::vector<std::string>{"33"}));
}

TEST(ShowProgress, EndOfFirstPassIsStillUnderWay) {
    RecordingDisplay d;
    // The last step of pass 1 of 2 sits at 50 and does not end the bar.
    ShowProgress(d, 100, 100, 1, 2);
    EXPECT_EQ(d.events, (std::vector<std::string>{"50"}));
}

TEST(ShowProgress, IdleWithoutBusyWithFrameOrWithoutPasses) {
    RecordingDisplay notBusy;
    notBusy.isBusy = false;
    ShowProgress(notBusy, 0, 10, 1, 1);
    RecordingDisplay frame;
    frame.frame = true;
    ShowProgress(frame, 0, 10, 1, 1);
    RecordingDisplay noPasses;
    ShowProgress(noPasses, 0, 10, 1, 0);
    EXPECT_TRUE(notBusy.events.empty());
    EXPECT_TRUE(frame.events.empty());
    EXPECT_TRUE(noPasses.events.empty());
}

TEST(ShowProgress, MarkerReachedOnEveryCallFromThenOn) {
    RecordingDisplay d;
    d.marker = 40;
    // 38 is under the marker of 40, so only its position shows; 40 and 60 each add a stop report
    // after their position.
    ShowProgress(d, 38, 100, 1, 1);
    ShowProgress(d, 40, 100, 1, 1);
    ShowProgress(d, 60, 100, 1, 1);
    EXPECT_EQ(d.events, (std::vector<std::string>{"38", "40", "stop@40", "60", "stop@60"}));
}

TEST(ShowProgress, MarkerNotReportedWhileStopIsRaised) {
    RecordingDisplay d;
    d.marker = 10;
    d.stop = true;
    ShowProgress(d, 50, 100, 1, 1);
    EXPECT_EQ(d.events, (std::vector<std::string>{"50"}));
}

TEST(ShowProgress, MarkerAt100ReportsTheFullBarBeforeTheLastStep) {
    RecordingDisplay d;
    // With the default marker of 100, the bar reaching 100 one step early reports the stop then.
    ShowProgress(d, 199, 200, 1, 1);
    EXPECT_EQ(d.events, (std::vector<std::string>{"100", "stop@100"}));
}

TEST(ShowProgress, NoMarkerOnTheLastStepOfAnEarlierPass) {
    RecordingDisplay d;
    d.marker = 10;
    // 50 is past the marker of 10, yet the last step of an earlier pass reports no stop.
    ShowProgress(d, 10, 10, 1, 2);
    EXPECT_EQ(d.events, (std::vector<std::string>{"50"}));
}

TEST(ShowProgress, PassWithoutStepsDoesNotDivideByZero) {
    RecordingDisplay d;
    ShowProgress(d, 0, 0, 1, 1);  // a one-row picture's sketch: starts and ends at once
    EXPECT_EQ(d.events, (std::vector<std::string>{"begin", "end"}));
}

}  // namespace
}  // namespace mq
