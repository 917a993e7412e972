// Effect 20, "Painting 8 (expressive brushstrokes)": strokes laid over the
// photograph itself, the result made a copy of the source first, then the
// finish in place. The engine makes effect 20 current, and the run leaves
// the live preview's effect at none.
#include "imaging/brush/expressive_painting.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/runs/brush_run_support.h"
#include "imaging/runs/drivers.h"

namespace mq {

RunOutcome ProcessExpressivePainting(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    EngineProgress opening(env.run.host);
    opening.refresh();
    opening.pumpEvents();
    BrushRun run(in, env);
    Bitmap source = in.source;  // its local contrast is raised in place
    const BrushEngineReport report = ExpressivePainting(source, result, in.params, in.mean, run.tips(), run.context());
    ApplySoftenAndTexture(result, result, in.finish);
    RunOutcome outcome = BrushRunOutcome(env, report);
    outcome.effectIndex = report.effectIndex;
    outcome.clearPreviewEffect = true;
    return outcome;
}

}  // namespace mq
