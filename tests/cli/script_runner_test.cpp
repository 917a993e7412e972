// The script runner over a recording stage: which rows run in which order,
// waiting for each effect's end, the end pass, and how every kind of end
// (finished, stopped by the user, a bad row, a failing command, a failed
// effect) reaches the stage once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/script_runner.h"

namespace mq {
namespace {

using testing::ElementsAre;

class RecordingStage final : public ScriptStage {
public:
    explicit RecordingStage(int rows = kNewScriptRows) : table(NewScriptTable("Action", rows)) {}

    int rowCount() const override { return table.rowCount(); }
    std::vector<std::string> row(int i) const override { return table.rows[i]; }
    void begin() override { log.push_back("begin"); }
    void showRow(int i) override { log.push_back("row " + std::to_string(i)); }
    void setUpEffect(const ScriptStep& step) override {
        std::string text = "effect " + std::to_string(step.code);
        for (const auto& p : step.params) text += p ? " " + std::to_string(*p) : std::string(" -");
        log.push_back(text);
    }
    std::optional<RunEnd> drawEffect() override {
        log.push_back("draw");
        return drawnAtOnce;
    }
    void runCommand(const ScriptStep& step) override {
        std::string text = "command " + std::to_string(step.code);
        for (const auto& p : step.params)
            if (p) text += " " + std::to_string(*p);
        log.push_back(text);
        if (step.code == failingCode) throw std::runtime_error("the picture could not be made.");
    }
    bool restoreFinishing() override {
        log.push_back("finishing back");
        return finishingTicked;
    }
    std::optional<RunEnd> drawFinishOnly() override {
        log.push_back("finish only");
        return drawnAtOnce;
    }
    void end(ScriptEnd how, const std::string& text) override {
        ends.push_back(how);
        message = text;
        log.push_back("end");
    }

    void put(int i, std::vector<std::string> cells) { table.rows[i] = std::move(cells); }

    ScriptTable table;
    std::optional<RunEnd> drawnAtOnce;  // nothing: the end comes later
    bool finishingTicked = false;
    int failingCode = -1;
    std::vector<std::string> log;
    std::vector<ScriptEnd> ends;
    std::string message;
};

TEST(ScriptRunner, AnEmptyScriptEndsAtOnceWithNoEndPass) {
    RecordingStage stage;
    ScriptRunner runner(stage);
    EXPECT_TRUE(runner.Start());
    EXPECT_THAT(stage.log, ElementsAre("begin", "finishing back", "end"));
    EXPECT_THAT(stage.ends, ElementsAre(ScriptEnd::Finished));
    EXPECT_FALSE(runner.running());
}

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
    runner.RunEnded(RunEnd::Completed);  // a stray notification changes nothing
    EXPECT_EQ(stage.ends.size(), 1u);
}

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

TEST(ScriptRunner, ResizeRowsGiveTheirSizeToTheCommand) {
    RecordingStage stage;
    stage.put(1, {"Resize left image", "400", "300", "", "", "", "101"});
    stage.put(2, {"Resize right image", "1", "500", "", "", "", "109"});
    ScriptRunner runner(stage);
    runner.Start();
    EXPECT_THAT(stage.log, ElementsAre("begin", "row 1", "command 101 400 300", "row 2", "command 109 1 500",
                                       "finishing back", "end"));
}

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

struct FailingCase {
    const char* name;
    std::vector<std::string> row2;
    std::string message;
};

class ScriptRunnerFailure : public testing::TestWithParam<FailingCase> {};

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

}  // namespace
}  // namespace mq
