// The script runner over a recording stage: which rows run in which order,
// waiting for each effect's end, the end pass, and how every kind of end
// (finished, stopped by the user, a bad row, a failing command, a failed
// effect) reaches the stage once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/script_runner.h"

namespace mq {
namespace {

using testing::ElementsAre;

// A fake ScriptStage that appends every call the runner makes to log in order, so tests can
// compare whole call sequences. Each end goes to ends with its text in message. drawnAtOnce,
// finishingTicked, failingCode and allocationFailingCode decide how the stage answers.
class RecordingStage final : public ScriptStage {
public:
    explicit RecordingStage(int rows = kNewScriptRows) : table(NewScriptTable("Action", rows)) {}

    int rowCount() const override { return table.rowCount(); }
    // Returns a copy of the cells at index i, without checking the index; the runner reads rows
    // through this.
    std::vector<std::string> row(int i) const override { return table.rows[i]; }
    void begin() override { log.push_back("begin"); }
    void showRow(int i) override { log.push_back("row " + std::to_string(i)); }
    ScriptPictures pictures() const override { return held; }
    // Logs the step code and then each parameter, with "-" for an empty one. Code 0 with only P1 =
    // 50 logs "effect 0 50 - - - -", so a test can see which of the five values the runner parsed.
    void setUpEffect(const ScriptStep& step) override {
        std::string text = "effect " + std::to_string(step.code);
        for (const auto& p : step.params) text += p ? " " + std::to_string(*p) : std::string(" -");
        log.push_back(text);
    }
    // With drawnAtOnce empty the effect is still drawing, and the runner must wait for RunEnded.
    // With a value set, the effect ended inside this call and the runner goes straight on.
    std::optional<RunEnd> drawEffect() override {
        log.push_back("draw");
        return drawnAtOnce;
    }
    // Unlike setUpEffect, this logs only the parameters that are present, so a resize of 400 by
    // 300 logs "command 101 400 300".
    void runCommand(const ScriptStep& step) override {
        std::string text = "command " + std::to_string(step.code);
        for (const auto& p : step.params)
            if (p) text += " " + std::to_string(*p);
        log.push_back(text);
        // The runner prefixes this text with the row, giving the FailingCommand case's "Row 2 of
        // the script: the picture could not be made."
        if (step.code == failingCode) throw std::runtime_error("the picture could not be made.");
        if (step.code == allocationFailingCode) throw std::bad_alloc();
    }
    // When this returns false the runner skips the end pass and ends at once. When it returns
    // true, drawFinishOnly follows, as the end-pass tests show.
    bool restoreFinishing() override {
        log.push_back("finishing back");
        return finishingTicked;
    }
    // Answers like drawEffect: nothing means the runner waits for RunEnded before it ends.
    std::optional<RunEnd> drawFinishOnly() override {
        log.push_back("finish only");
        return drawnAtOnce;
    }
    // Every call is appended rather than overwritten, so a test can prove that the stage sees
    // exactly one end.
    void end(ScriptEnd how, const std::string& text) override {
        ends.push_back(how);
        message = text;
        log.push_back("end");
    }

    // Cells are the step name, five values and the step code last; the runner skips rows left
    // empty.
    void put(int i, std::vector<std::string> cells) { table.rows[i] = std::move(cells); }

    ScriptTable table;
    std::optional<RunEnd> drawnAtOnce;  // nothing: the end comes later
    // False by default, so most tests see "finishing back" followed directly by "end".
    bool finishingTicked = false;
    // -1 matches no step code used here, so no command throws unless a test sets one.
    int failingCode = -1;
    int allocationFailingCode = -1;
    // Returned by pictures(); the runner sizes its memory checks from these four entries.
    ScriptPictures held{{40, 30}, {40, 30}, {}, {40, 30}};
    std::vector<std::string> log;
    std::vector<ScriptEnd> ends;
    std::string message;
};

// With no steps and no end pass, Start ends the script inside the call: it logs no row, ends as
// Finished, still returns true, and leaves the runner idle.
TEST(ScriptRunner, AnEmptyScriptEndsAtOnceWithNoEndPass) {
    RecordingStage stage;
    ScriptRunner runner(stage);
    EXPECT_TRUE(runner.Start());
    EXPECT_THAT(stage.log, ElementsAre("begin", "finishing back", "end"));
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Finished));
    EXPECT_FALSE(runner.running());
}

// Row 1 is an effect whose draw has not ended, so Start returns with the runner waiting. Only
// RunEnded(Completed) moves it on to row 2 and then to the end.
TEST(ScriptRunner, AnEffectStepWaitsForItsRunsEnd) {
    RecordingStage stage;
    stage.put(1, {"Pencil sketch 1", "50", "", "", "", "", "0"});
    stage.put(2, {"Invert colors", "", "", "", "", "", "112"});
    ScriptRunner runner(stage);
    runner.Start();
    EXPECT_THAT(stage.log, ElementsAre("begin", "row 1", "effect 0 50 - - - -", "draw"));
    EXPECT_TRUE(runner.waiting());
    runner.RunEnded(RunEnd::Completed);
    EXPECT_THAT(stage.log, ElementsAre("begin", "row 1", "effect 0 50 - - - -", "draw", "row 2", "command 112",
                                       "finishing back", "end"));
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Finished));
    // Sends a second RunEnded after the end has already been reported.
    runner.RunEnded(RunEnd::Completed);  // a stray notification changes nothing
    EXPECT_EQ(stage.ends.size(), 1u);
}

// Rows are put out of order (0, 49, 7) but run in index order. Row 0, overwritten here with a
// step, runs like any other row, and the empty rows in between log nothing.
TEST(ScriptRunner, RunsRowsInOrderTheHeaderAndRow49Included) {
    RecordingStage stage;
    stage.drawnAtOnce = RunEnd::Completed;
    stage.put(0, {"Action", "1", "2", "3", "4", "5", "0"});
    stage.put(49, {"Swap", "", "", "", "", "", "110"});
    stage.put(7, {"Store left image", "", "", "", "", "", "105"});
    ScriptRunner runner(stage);
    runner.Start();
    EXPECT_THAT(stage.log, ElementsAre("begin", "row 0", "effect 0 1 2 3 4 5", "draw", "row 7", "command 105",
                                       "row 49", "command 110", "finishing back", "end"));
}

// Codes 101 and 109 take P1 and P2 as the new width and height, as the memory messages "resizing
// the left/right picture to W x H" show.
TEST(ScriptRunner, ResizeRowsGiveTheirSizeToTheCommand) {
    RecordingStage stage;
    stage.put(1, {"Resize left image", "400", "300", "", "", "", "101"});
    stage.put(2, {"Resize right image", "1", "500", "", "", "", "109"});
    ScriptRunner runner(stage);
    runner.Start();
    EXPECT_THAT(stage.log, ElementsAre("begin", "row 1", "command 101 400 300", "row 2", "command 109 1 500",
                                       "finishing back", "end"));
}

// Because every draw completes inside its call, one Start runs both effects and the end pass, with
// no RunEnded needed. Row 2's P1 = 7 and P5 = 9 show up in their own places.
TEST(ScriptRunner, AStageThatDrawsAtOnceRunsEveryStepWithoutWaiting) {
    RecordingStage stage;
    stage.drawnAtOnce = RunEnd::Completed;
    stage.finishingTicked = true;
    stage.put(1, {"a", "", "", "", "", "", "3"});
    stage.put(2, {"b", "7", "", "", "", "9", "29"});
    ScriptRunner runner(stage);
    runner.Start();
    EXPECT_THAT(stage.log, ElementsAre("begin", "row 1", "effect 3 - - - - -", "draw", "row 2",
                                       "effect 29 7 - - - 9", "draw", "finishing back", "finish only", "end"));
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Finished));
}

// The end pass waits like an effect: "finish only" returns nothing, so the runner stays waiting. A
// second Start is refused until RunEnded finishes the run.
TEST(ScriptRunner, TheEndPassWaitsForTheFinishToBeDrawn) {
    RecordingStage stage;
    stage.finishingTicked = true;
    stage.put(1, {"Swap", "", "", "", "", "", "110"});
    ScriptRunner runner(stage);
    runner.Start();
    EXPECT_THAT(stage.log, ElementsAre("begin", "row 1", "command 110", "finishing back", "finish only"));
    EXPECT_TRUE(runner.waiting());
    EXPECT_FALSE(runner.Start()) << "a second run while one runs is refused";
    runner.RunEnded(RunEnd::Completed);
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Finished));
    EXPECT_TRUE(runner.Start()) << "once ended, a script runs again";
}

// Stop(false) during a draw only marks the stop. The end, as Stopped, comes with the effect's own
// RunEnded, and row 2 is never set up.
TEST(ScriptRunner, OneStopEndsTheWholeScriptWhenTheEffectHasStopped) {
    RecordingStage stage;
    stage.put(1, {"a", "", "", "", "", "", "0"});
    stage.put(2, {"b", "", "", "", "", "", "1"});
    ScriptRunner runner(stage);
    runner.Start();
    runner.Stop(false);
    EXPECT_TRUE(stage.ends.empty()) << "the effect is still drawing";
    runner.RunEnded(RunEnd::Stopped);
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Stopped));
    EXPECT_EQ(std::count(stage.log.begin(), stage.log.end(), "draw"), 1) << "row 2 never ran";
}

// Stop(true) ends the script at once as Stopped, and the later RunEnded finds nothing running.
TEST(ScriptRunner, AStopBeforeTheEffectStartedEndsAtOnce) {
    RecordingStage stage;
    stage.put(1, {"a", "", "", "", "", "", "0"});
    ScriptRunner runner(stage);
    runner.Start();
    runner.Stop(true);
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Stopped));
    runner.RunEnded(RunEnd::Completed);
    EXPECT_EQ(stage.ends.size(), 1u);
}

// A Stopped run end that no Stop asked for does not stop the script. Traced through the log:
// begin, row 1, effect 22, draw, row 2, then "command 112" at index 5.
TEST(ScriptRunner, AnEngineThatStopsItselfDoesNotEndTheScript) {
    RecordingStage stage;
    stage.put(1, {"a", "", "", "", "", "", "22"});
    stage.put(2, {"b", "", "", "", "", "", "112"});
    ScriptRunner runner(stage);
    runner.Start();
    runner.RunEnded(RunEnd::Stopped);
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Finished));
    EXPECT_EQ(stage.log[5], "command 112");
}

// row2 holds the cells placed at script row 2, and message is the exact end text expected for
// them.
struct FailingCase {
    const char* name;
    std::vector<std::string> row2;
    std::string message;
};

class ScriptRunnerFailure : public testing::TestWithParam<FailingCase> {};

// Row 1 (code 110) runs, and row 2 then fails by a bad code, an out-of-range value, or a command
// that throws (failingCode 107). The script ends Failed there, so row 3's command 112 never
// appears.
TEST_P(ScriptRunnerFailure, EndsAtTheBadRowNamingIt) {
    RecordingStage stage;
    stage.drawnAtOnce = RunEnd::Completed;
    stage.failingCode = 107;
    stage.put(1, {"a", "", "", "", "", "", "110"});
    stage.put(2, GetParam().row2);
    stage.put(3, {"c", "", "", "", "", "", "112"});
    ScriptRunner runner(stage);
    runner.Start();
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Failed));
    EXPECT_EQ(stage.message, GetParam().message);
    EXPECT_EQ(std::count(stage.log.begin(), stage.log.end(), "command 112"), 0) << "row 3 never ran";
    EXPECT_EQ(std::count(stage.log.begin(), stage.log.end(), "command 110"), 1) << "row 1 ran";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScriptRunnerFailure,
    testing::Values(FailingCase{"CodeNotANumber", {"b", "", "", "", "", "", "x"},
                                "Row 2 of the script: the step code \"x\" is not a whole number."},
                    FailingCase{"Code30", {"b", "", "", "", "", "", "30"},
                                "Row 2 of the script: the step code 30 is not a script step."},
                    FailingCase{"ValueOutOfRange", {"b", "300", "", "", "", "", "0"},
                                "Row 2 of the script: value 1 300 is outside 0..255."},
                    FailingCase{"FailingCommand", {"b", "", "", "", "", "", "107"},
                                "Row 2 of the script: the picture could not be made."}),
    [](const testing::TestParamInfo<FailingCase>& info) { return std::string(info.param.name); });

// A Failed run end ends the script at once, naming row 4, the effect's row, rather than the row
// after it.
TEST(ScriptRunner, AFailedEffectRunEndsTheScript) {
    RecordingStage stage;
    stage.put(4, {"a", "", "", "", "", "", "5"});
    stage.put(5, {"b", "", "", "", "", "", "112"});
    ScriptRunner runner(stage);
    runner.Start();
    runner.RunEnded(RunEnd::Failed);
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Failed));
    EXPECT_EQ(stage.message, "Row 4 of the script: its effect could not be drawn, so the script stopped there.");
}

// --- Memory ---

constexpr std::uint64_t kMB = 1 << 20;

// free is the byte count the runner's free-memory function returns. An empty message means the
// step must fit and the script finishes.
struct MemoryCase {
    const char* name;
    std::vector<std::string> row2;
    ScriptPictures held;
    std::uint64_t free;
    std::string message;  // empty: the step runs
};

class ScriptRunnerMemory : public testing::TestWithParam<MemoryCase> {};

// A step whose pictures would not fit in the memory free ends the script
// before the stage is asked for it, so the pictures stay as they were.
TEST_P(ScriptRunnerMemory, RefusesAStepThatWouldNotFitBeforeItRuns) {
    const MemoryCase& c = GetParam();
    RecordingStage stage;
    stage.drawnAtOnce = RunEnd::Completed;
    stage.held = c.held;
    stage.put(1, {"a", "", "", "", "", "", "111"});
    stage.put(2, c.row2);
    stage.put(3, {"c", "", "", "", "", "", "112"});
    // The second argument supplies the free memory the runner checks each step against; here it
    // returns the case's fixed byte count.
    ScriptRunner runner(stage, [&] { return c.free; });
    runner.Start();
    // Guards the log[2] read below, in case the script ended before row 1.
    ASSERT_GE(stage.log.size(), 3u);
    EXPECT_EQ(stage.log[2], "command 111") << "row 1 ran";
    if (c.message.empty()) {
        EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Finished));
        return;
    }
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Failed));
    EXPECT_EQ(stage.message, c.message);
    // Only five entries: the refusal comes after "row 2" is shown but before any effect or command
    // call for it.
    EXPECT_EQ(stage.log.size(), 5u) << "begin, row 1, command 111, row 2, end: the step itself never ran";
}

// The same pictures the stage holds by default.
const ScriptPictures kSmall{{40, 30}, {40, 30}, {}, {40, 30}};
// At 3 bytes a pixel, 32768 x 15001 is 1,474,658,304 bytes, about 1406.4 MB, which the messages
// round up to 1407.
const ScriptPictures kLarge{{32768, 15001}, {32768, 15001}, {}, {2, 2}};  // 1407 MB a pane
const ScriptPictures kStrip{{21213, 1}, {21213, 1}, {}, {21213, 1}};
const ScriptPictures kBand{{10000, 100}, {10000, 100}, {}, {10000, 100}};

// Resizing to 32768 x 15001 needs about 1406.4 MB. It is refused with 1024 MB free but runs with
// 1407 MB free. Storing beside two large panes totals about 4219.1 MB, reported as 4220.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptRunnerMemory,
    testing::Values(
        MemoryCase{"ResizeToTheLimit", {"b", "32768", "15001", "", "", "", "109"}, kSmall, 1024 * kMB,
                   "Row 2 of the script: resizing the right picture to 32768 x 15001 would need 1407 MB more "
                   "memory for the script's pictures (1407 MB in all), but only 1024 MB are free; the script "
                   "stopped before it."},
        MemoryCase{"ResizeThatFits", {"b", "32768", "15001", "", "", "", "109"}, kSmall, 1407 * kMB, ""},
        MemoryCase{"StoreOfALargePicture", {"b", "", "", "", "", "", "105"}, kLarge, 1000 * kMB,
                   "Row 2 of the script: storing the left picture would need 1407 MB more memory for the "
                   "script's pictures (4220 MB in all), but only 1000 MB are free; the script stopped before "
                   "it."},
        MemoryCase{"EffectOnALargePicture", {"b", "", "", "", "", "", "13"}, kLarge, 8000 * kMB,
                   "Row 2 of the script: effect 13 would need 11251 MB more memory for the script's pictures "
                   "(14064 MB in all), but only 8000 MB are free; the script stopped before it."},
        MemoryCase{"InvertNeedsNothing", {"b", "", "", "", "", "", "112"}, kLarge, kMB, ""},
        // Pencil sketch 1 draws on its source turned by 40 degrees: a strip
        // of 64 KB is turned into a picture of 16251 x 13636.
        MemoryCase{"PencilSketchOnAStrip", {"b", "", "", "", "", "", "0"}, kStrip, 1024 * kMB,
                   "Row 2 of the script: effect 0 would need 1308 MB more memory for the script's pictures "
                   "(1309 MB in all), but only 1024 MB are free; the script stopped before it."},
        MemoryCase{"PencilSketchOnAStripThatFits", {"b", "", "", "", "", "", "0"}, kStrip, 1400 * kMB, ""},
        // Linear halftoning turns its padded source by its P2.
        MemoryCase{"HalftoningTurnedBy45Degrees", {"b", "", "45", "", "", "", "26"}, kBand, 200 * kMB,
                   "Row 2 of the script: effect 26 would need 316 MB more memory for the script's pictures "
                   "(325 MB in all), but only 200 MB are free; the script stopped before it."},
        MemoryCase{"HalftoningAtTheSlidersAngleCountsTheWidestTurn", {"b", "", "", "", "", "", "26"}, kBand,
                   200 * kMB,
                   "Row 2 of the script: effect 26 would need 316 MB more memory for the script's pictures "
                   "(325 MB in all), but only 200 MB are free; the script stopped before it."},
        MemoryCase{"HalftoningUnturned", {"b", "", "0", "", "", "", "26"}, kBand, 200 * kMB, ""}),
    [](const testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

// The end pass gets the same memory check as a row. On kLarge with 100 MB free it is refused
// before drawFinishOnly, so "finish only" never appears, and the message names the script rather
// than a row.
TEST(ScriptRunner, TheEndPassIsCheckedLikeAStep) {
    RecordingStage stage;
    stage.drawnAtOnce = RunEnd::Completed;
    stage.finishingTicked = true;
    stage.held = kLarge;
    ScriptRunner runner(stage, [] { return 100 * kMB; });
    runner.Start();
    EXPECT_THAT(stage.log, ElementsAre("begin", "finishing back", "end"));
    // rfind with position 0 checks that the message starts with this text.
    EXPECT_EQ(stage.message.rfind("The script: the finishing options on the final result would need 14064 MB", 0),
              0u)
        << stage.message;
}

// The memory check passes (400 x 300 is small against 1000 MB), but the command throws bad_alloc.
// The runner turns that into a Failed end whose message names the step and its size.
TEST(ScriptRunner, AStepThatRunsOutOfMemoryIsToldByName) {
    RecordingStage stage;
    stage.allocationFailingCode = 101;
    stage.put(2, {"b", "400", "300", "", "", "", "101"});
    ScriptRunner runner(stage, [] { return 1000 * kMB; });
    runner.Start();
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Failed));
    EXPECT_EQ(stage.message,
              "Row 2 of the script: resizing the left picture to 400 x 300 ran out of memory; the script stopped "
              "there.");
}

// The "MemAvailable:" line's number is in kilobytes and is multiplied by 1024. A text without that
// line, or with a non-number there, yields nullopt.
TEST(ScriptMemory, MemAvailableIsReadInKilobytes) {
    EXPECT_EQ(MemAvailableBytes("MemTotal:       24682084 kB\nMemFree:  1 kB\nMemAvailable:   22718856 kB\n"),
              22718856ull * 1024);
    EXPECT_EQ(MemAvailableBytes("MemTotal:       24682084 kB\n"), std::nullopt);
    EXPECT_EQ(MemAvailableBytes("MemAvailable:   many kB\n"), std::nullopt);
}

}  // namespace
}  // namespace mq
