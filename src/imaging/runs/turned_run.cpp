#include "imaging/runs/turned_run.h"

#include <exception>
#include <new>

namespace mq {

namespace {

RunOutcome Failed(RunEnvironment& env, const char* message) {
    env.run.host.showProgress(101, 100, 3, 3);
    env.run.host.pump();
    env.view.showResult();
    RunOutcome outcome;
    outcome.end = RunEnd::Failed;
    outcome.error = message;
    return outcome;
}

}  // namespace

RunOutcome RunGuardedBlock(RunEnvironment& env, const std::function<void()>& block) {
    try {
        block();
    } catch (const std::bad_alloc&) {
        return Failed(env, kNotEnoughMemoryMessage);
    } catch (const std::exception& e) {
        return Failed(env, e.what());
    }
    env.view.showResult();
    return EndOfRun(env);
}

}  // namespace mq
