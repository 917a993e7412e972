#include "cli/script_runner.h"

#include <exception>
#include <new>
#include <variant>

#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

std::string RowText(int row) { return "Row " + std::to_string(row) + " of the script: "; }

}  // namespace

bool ScriptRunner::Start() {
    if (running_) return false;
    running_ = true;
    waiting_ = false;
    stopping_ = false;
    phase_ = Phase::Rows;
    next_ = 0;
    if (!Guarded(-1, [this] {
            rows_ = stage_.rowCount();
            stage_.begin();
        }))
        return true;
    Advance();
    return true;
}

template <class Call>
bool ScriptRunner::Guarded(int row, Call&& call) {
    const std::string where = row >= 0 ? RowText(row) : std::string("The script: ");
    try {
        call();
        return true;
    } catch (const std::bad_alloc&) {
        Finish(ScriptEnd::Failed, where + "not enough memory.");
    } catch (const std::exception& error) {
        Finish(ScriptEnd::Failed, where + error.what());
    }
    return false;
}

void ScriptRunner::Advance() {
    while (running_ && next_ < rows_) {
        const int i = next_++;
        const auto read = ReadScriptStep(stage_.row(i));
        if (std::holds_alternative<std::monostate>(read)) continue;
        if (const auto* fault = std::get_if<StepFault>(&read)) {
            Finish(ScriptEnd::Failed, RowText(i) + fault->reason + ".");
            return;
        }
        const ScriptStep& step = std::get<ScriptStep>(read);
        stage_.showRow(i);
        if (step.code >= runs::kEffectCount) {
            if (!Guarded(i, [&] { stage_.runCommand(step); })) return;
            continue;
        }
        std::optional<RunEnd> end;
        if (!Guarded(i, [&] {
                stage_.setUpEffect(step);
                end = stage_.drawEffect();
            }))
            return;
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
    std::optional<RunEnd> end;
    if (!Guarded(-1, [&] {
            ticked = stage_.restoreFinishing();
            if (ticked) end = stage_.drawFinishOnly();
        }))
        return;
    if (!ticked) {
        Finish(ScriptEnd::Finished);
    } else if (!end) {
        waiting_ = true;
    } else if (Continue(*end)) {
        Finish(ScriptEnd::Finished);
    }
}

bool ScriptRunner::Continue(RunEnd end) {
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
    if (!running_ || !waiting_) return;
    waiting_ = false;
    if (!Continue(end)) return;
    if (phase_ == Phase::EndPass) Finish(ScriptEnd::Finished);
    else Advance();
}

void ScriptRunner::Stop(bool nothingDrawing) {
    if (!running_) return;
    stopping_ = true;
    if (waiting_ && nothingDrawing) {
        waiting_ = false;
        Finish(ScriptEnd::Stopped);
    }
}

void ScriptRunner::Finish(ScriptEnd how, const std::string& message) {
    running_ = false;
    waiting_ = false;
    stage_.end(how, message);
}

}  // namespace mq
