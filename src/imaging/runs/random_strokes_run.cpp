// Effect 15, "Painting 7 (brushstrokes)": the random brush strokes painted
// into the result from a copy of the source, then the finish in place.
#include <algorithm>

#include "imaging/brush/random_strokes.h"
#include "imaging/runs/brush_run_support.h"
#include "imaging/runs/drivers.h"

namespace mq {

RunOutcome ProcessRandomStrokes(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    const EffectParameters& p = in.params;
    // The first size may not exceed the second: the P1 slider moves down to P2.
    const int minSize = std::min(p.P1, p.P2);
    BrushRun run(in, env);
    RandomStrokeSettings settings;
    settings.doubleSize = in.doubleSize;
    settings.maxBudget = in.maxMode;
    settings.finish = in.finish;
    Bitmap source = in.source;  // its local contrast is raised in place
    PaintRandomStrokes(source, result, {minSize, p.P2, p.P3, p.P4, p.P5}, settings, in.mean, run.tips(),
                       run.context());
    ApplySoftenAndTexture(result, result, in.finish);
    BrushEngineReport report;
    if (minSize != p.P1) report.p1Slider = minSize;
    return BrushRunOutcome(env, report);
}

}  // namespace mq
