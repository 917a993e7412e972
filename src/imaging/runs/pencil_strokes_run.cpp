// Effect 16, "Oil pastel sketch (color)": the pencil strokes drawn into the
// result from a copy of the source, then the finish in place.
#include "imaging/brush/pencil_strokes.h"
#include "imaging/runs/brush_run_support.h"
#include "imaging/runs/drivers.h"

namespace mq {

RunOutcome ProcessPencilStrokes(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    BrushRun run(in, env);
    Bitmap source = in.source;  // its local contrast is raised in place
    const Bitmap& tip = in.resources.pictureFor("pencil.tip", env.run.host);
    const BrushEngineReport report =
        PaintPencilStrokes(source, result, in.params, tip, in.finish, in.mean, run.context());
    ApplySoftenAndTexture(result, result, in.finish);
    return BrushRunOutcome(env, report);
}

}  // namespace mq
