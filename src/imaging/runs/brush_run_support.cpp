#include "imaging/runs/brush_run_support.h"

namespace mq {

RunOutcome BrushRunOutcome(const RunEnvironment& env, const BrushEngineReport& report) {
    RunOutcome outcome = EndOfRun(env);
    if (report.p1Slider) outcome.sliderMoves.push_back({0, *report.p1Slider});
    return outcome;
}

}  // namespace mq
