// Effect 15, "Painting 7 (brushstrokes)": the random brush strokes painted
// into the result from a copy of the source, then the finish in place.
#include "imaging/brush/random_strokes.h"
#include "imaging/runs/brush_run_support.h"
#include "imaging/runs/drivers.h"

namespace mq {

RunOutcome ProcessRandomStrokes(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    BrushRun run(in, env);
    BrushEngineReport moved;
    const RandomStrokeArguments args = RandomStrokeArgumentsOf(in.params, moved);
    Bitmap source = in.source;  // its local contrast is raised in place
    PaintRandomStrokes(source, result, args, RandomStrokeSettingsOf(in), in.mean, run.tips(), run.context());
    ApplySoftenAndTexture(result, result, in.finish);
    return BrushRunOutcome(env, moved);
}

}  // namespace mq
