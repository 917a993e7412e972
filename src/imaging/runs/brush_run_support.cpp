/*
 * Turns panel values into the random-stroke engine's arguments and settings, and turns an engine's
 * report into a run's outcome.
 */
#include "imaging/runs/brush_run_support.h"

#include <algorithm>

namespace mq {

RandomStrokeArguments RandomStrokeArgumentsOf(const EffectParameters& p, BrushEngineReport& report) {
    const int minSize = std::min(p.P1, p.P2);
    // With P1 40 and P2 25, the first size becomes 25 and the report records 25 for the P1 slider.
    if (minSize != p.P1) report.p1Slider = minSize;
    return {minSize, p.P2, p.P3, p.P4, p.P5};
}

RandomStrokeSettings RandomStrokeSettingsOf(const RunInputs& in) {
    RandomStrokeSettings settings;
    settings.doubleSize = in.doubleSize;
    settings.maxBudget = in.maxMode;
    settings.finish = in.finish;
    return settings;
}

RunOutcome BrushRunOutcome(const RunEnvironment& env, const BrushEngineReport& report) {
    RunOutcome outcome = EndOfRun(env);
    // Slider index 0 is P1.
    if (report.p1Slider) outcome.sliderMoves.push_back({0, *report.p1Slider});
    return outcome;
}

}  // namespace mq
