/*
 * Turns a shape engine's report into a run outcome.
 */
#include "imaging/runs/shape_run_support.h"

namespace mq {

RunOutcome ShapeRunOutcome(const RunEnvironment& env, const ShapeEngineReport& report) {
    RunOutcome outcome = EndOfRun(env);
    // Convergence only replaces Completed, so a run that was stopped stays stopped.
    if (report.converged && outcome.end == RunEnd::Completed) outcome.end = RunEnd::Converged;
    outcome.effectIndex = report.effectIndex;
    if (report.p4Slider) outcome.sliderMoves.push_back({3, *report.p4Slider});
    if (report.p5Slider) outcome.sliderMoves.push_back({4, *report.p5Slider});
    return outcome;
}

}  // namespace mq
