/*
 * Runs an effect's drawing block and turns a thrown error into a failed outcome with a message.
 * Otherwise the result is shown and the run ends normally.
 */
#include "imaging/runs/turned_run.h"

#include <exception>
#include <new>

#include "imaging/ops/engine_progress.h"
#include "imaging/resources/fetching.h"
#include "imaging/runs/work_picture_limit.h"

namespace mq {

namespace {

RunOutcome Failed(RunEnvironment& env, std::string message) {
    // Ends the progress as pass 3 of 3, so the display closes even though the block stopped
    // partway.
    EngineProgress last(env.run.host, 3, 3, 100, {});
    last.end();
    last.pumpEvents();
    env.view.showResult();
    RunOutcome outcome;
    outcome.end = RunEnd::Failed;
    outcome.error = std::move(message);
    return outcome;
}

}  // namespace

RunOutcome RunGuardedBlock(RunEnvironment& env, const Bitmap& photograph, const std::function<void()>& block) {
    try {
        block();
    } catch (const resources::FetchStopped&) {
        // The stop is passed on to the run's caller.
        throw;  // a stop, not a failure: the run's caller ends it so
    } catch (const std::bad_alloc&) {
        // The specific catches come before std::exception, which would otherwise take bad_alloc.
        return Failed(env, kNotEnoughMemoryMessage);
    } catch (const PictureTooLargeError& e) {
        return Failed(env, WorkPictureRefusal(kEffectWorkPicture, e, photograph.width(), photograph.height()));
    } catch (const std::exception& e) {
        return Failed(env, e.what());
    }
    env.view.showResult();
    return EndOfRun(env);
}

}  // namespace mq
