// The script runner: executes the rows of a script from the first to the
// last, then the end pass (the finishing options once on the final result),
// and always ends with the starting source picture put back. It drives a
// stage: the script window over the main window and the settings panel, or
// mq-render's pictures without a window. An effect step hands the effect to
// the stage and waits for the run's end (`RunEnded`), so steps never
// overlap; a stage that runs effects on the spot returns the end at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/script_file.h"
#include "cli/script_memory.h"
#include "imaging/effect_run.h"

namespace mq {

// How a script's run ended.
enum class ScriptEnd {
    Finished,  // every row and the end pass ran
    Stopped,   // the user stopped it (Escape or the cancel command)
    Failed,    // a bad row, a failing command or a failed effect run
};

class ScriptStage {
public:
    virtual ~ScriptStage() = default;

    // The script's cells, read once a row when it is reached.
    virtual int rowCount() const = 0;
    virtual std::vector<std::string> row(int i) const = 0;

    // Start of the run: the starting source kept, the finishing options
    // saved and unticked.
    virtual void begin() = 0;
    // Row i is being executed.
    virtual void showRow(int i) = 0;
    // The sizes of the pictures the run holds now.
    virtual ScriptPictures pictures() const = 0;
    // An effect step: the effect set up with the step's values (empty
    // values keep the effect's own), then drawn. The run's end comes back
    // now (a stage without a window) or later through RunEnded.
    virtual void setUpEffect(const ScriptStep& step) = 0;
    virtual std::optional<RunEnd> drawEffect() = 0;
    // A picture step (codes 101..112); it throws std::exception on failure.
    virtual void runCommand(const ScriptStep& step) = 0;
    // The saved finishing options ticked again; true when one was ticked,
    // and the end pass then draws them once on the final result: the result
    // becomes the source and the finish alone is drawn.
    virtual bool restoreFinishing() = 0;
    virtual std::optional<RunEnd> drawFinishOnly() = 0;
    // Every end: the starting source back in place and the windows as they
    // were; `message` says why a failed run failed.
    virtual void end(ScriptEnd how, const std::string& message) = 0;
};

// Before each step the runner checks that what the step adds to the run's
// pictures fits in the memory free (`freeMemory`, the machine's unless a
// test gives its own); a step that does not fit ends the script before it
// changes anything, with a message naming the row and the step.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptStage& stage, std::function<std::uint64_t()> freeMemory = FreeMemoryBytes)
        : stage_(stage), freeMemory_(std::move(freeMemory)) {}

    // Starts a run; false (and nothing done) while one is running.
    bool Start();
    // The end of the effect run the runner waits for.
    void RunEnded(RunEnd end);
    // The user asked to stop: the whole script ends when the effect being
    // drawn has stopped, or at once when `nothingDrawing` (the effect had
    // not started yet).
    void Stop(bool nothingDrawing);

    bool running() const { return running_; }
    bool waiting() const { return waiting_; }

private:
    enum class Phase { Rows, EndPass };
    // Runs rows from next_ until an effect has to be waited for or all ran.
    void Advance();
    void EndPass();
    // Goes on after an effect's end; false when the script ended there.
    bool Continue(RunEnd end);
    void Finish(ScriptEnd how, const std::string& message = {});
    // Wraps stage calls that may throw, ending the run on failure; `step`
    // names what the call does when it runs out of memory.
    template <class Call>
    bool Guarded(int row, const std::string& step, Call&& call);
    // False, with the script ended, when `needed` more bytes are not free.
    bool Fits(const std::string& what, std::uint64_t needed, const ScriptPictures& pictures);

    ScriptStage& stage_;
    std::function<std::uint64_t()> freeMemory_;
    Phase phase_ = Phase::Rows;
    int rows_ = 0;
    int next_ = 0;
    bool running_ = false;
    bool waiting_ = false;
    bool stopping_ = false;
};

}  // namespace mq
