/*
 * Runs a script as a state machine over a ScriptStage. Start reads the row count and calls begin.
 * Advance then executes rows in order, EndPass restores the finishing options and draws them, and
 * Finish hands the outcome to the stage's end. An effect whose end does not come back at once sets
 * waiting_, and the caller resumes the run through RunEnded. Stage calls that may throw go through
 * Guarded, and each step is first checked by Fits, so every failure ends the run through Finish.
 */
#include "cli/script_runner.h"

#include <exception>
#include <new>
#include <variant>

#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

std::string RowText(int row) { return "Row " + std::to_string(row) + " of the script: "; }

constexpr const char* kEndPassText = "the finishing options on the final result";

}  // namespace

bool ScriptRunner::Start() {
    if (running_) return false;
    running_ = true;
    waiting_ = false;
    stopping_ = false;
    phase_ = Phase::Rows;
    next_ = 0;
    // If reading the count or begin throws, Guarded has already finished the run, yet Start still
    // reports that a run began.
    if (!Guarded(-1, {}, [this] {
            rows_ = stage_.rowCount();
            stage_.begin();
        }))
        return true;
    Advance();
    return true;
}

template <class Call>
bool ScriptRunner::Guarded(int row, const std::string& step, Call&& call) {
    // Row -1 stands for no row: the start or the end pass.
    const std::string where = row >= 0 ? RowText(row) : std::string("The script: ");
    try {
        call();
        return true;
    } catch (const std::bad_alloc&) {
        Finish(ScriptEnd::Failed, where + (step.empty() ? std::string("not enough memory.")
                                                        : step + " ran out of memory; the script stopped there."));
    } catch (const std::exception& error) {
        Finish(ScriptEnd::Failed, where + error.what());
    }
    return false;
}

bool ScriptRunner::Fits(const std::string& what, std::uint64_t needed, const ScriptPictures& pictures) {
    const std::optional<std::string> refusal = MemoryRefusal(what, needed, pictures, freeMemory_());
    if (refusal) Finish(ScriptEnd::Failed, *refusal);
    return !refusal;
}

void ScriptRunner::Advance() {
    while (running_ && next_ < rows_) {
        // next_ moves on before the step runs, so Continue's RowText(next_ - 1) names this row and
        // RunEnded resumes after it.
        const int i = next_++;
        const auto read = ReadScriptStep(stage_.row(i));
        // A row without a code is skipped.
        if (std::holds_alternative<std::monostate>(read)) continue;
        if (const auto* fault = std::get_if<StepFault>(&read)) {
            Finish(ScriptEnd::Failed, RowText(i) + fault->reason + ".");
            return;
        }
        const ScriptStep& step = std::get<ScriptStep>(read);
        stage_.showRow(i);
        const std::string what = StepText(step);
        const ScriptPictures pictures = stage_.pictures();
        if (!Fits(RowText(i) + what, StepBytes(step, pictures), pictures)) return;
        // Codes from kEffectCount up are picture commands, run on the spot with nothing to wait
        // for.
        if (step.code >= runs::kEffectCount) {
            if (!Guarded(i, what, [&] { stage_.runCommand(step); })) return;
            continue;
        }
        std::optional<RunEnd> end;
        if (!Guarded(i, what, [&] {
                stage_.setUpEffect(step);
                end = stage_.drawEffect();
            }))
            return;
        // No end yet means the stage draws later; RunEnded resumes at next_.
        if (!end) {
            waiting_ = true;
            return;
        }
        if (!Continue(*end)) return;
    }
    if (running_) EndPass();
}

void ScriptRunner::EndPass() {
    phase_ = Phase::EndPass;
    bool ticked = false;
    if (!Guarded(-1, kEndPassText, [&] { ticked = stage_.restoreFinishing(); })) return;
    // With no finishing option ticked there is no end pass.
    if (!ticked) {
        Finish(ScriptEnd::Finished);
        return;
    }
    const ScriptPictures pictures = stage_.pictures();
    if (!Fits(std::string("The script: ") + kEndPassText, EndPassBytes(pictures), pictures)) return;
    std::optional<RunEnd> end;
    if (!Guarded(-1, kEndPassText, [&] { end = stage_.drawFinishOnly(); })) return;
    if (!end) waiting_ = true;
    else if (Continue(*end)) Finish(ScriptEnd::Finished);
}

bool ScriptRunner::Continue(RunEnd end) {
    // A stop request wins over any end, a failed one included.
    if (stopping_) {
        Finish(ScriptEnd::Stopped);
        return false;
    }
    if (end == RunEnd::Failed) {
        // The run has said what went wrong; the steps after it would work on
        // a result that is not there.
        const std::string where = phase_ == Phase::EndPass ? std::string("The script: ") : RowText(next_ - 1);
        Finish(ScriptEnd::Failed, where + "its effect could not be drawn, so the script stopped there.");
        return false;
    }
    return true;
}

void ScriptRunner::RunEnded(RunEnd end) {
    // An end that nothing waits for is ignored, for instance after Stop already finished the run.
    if (!running_ || !waiting_) return;
    waiting_ = false;
    if (!Continue(end)) return;
    if (phase_ == Phase::EndPass) Finish(ScriptEnd::Finished);
    else Advance();
}

void ScriptRunner::Stop(bool nothingDrawing) {
    if (!running_) return;
    stopping_ = true;
    // While an effect is still drawing, the stop takes effect when its RunEnded reaches Continue.
    if (waiting_ && nothingDrawing) {
        waiting_ = false;
        Finish(ScriptEnd::Stopped);
    }
}

void ScriptRunner::Finish(ScriptEnd how, const std::string& message) {
    // Clearing running_ ends Advance's loop and makes later RunEnded calls return at once.
    running_ = false;
    waiting_ = false;
    stage_.end(how, message);
}

}  // namespace mq
