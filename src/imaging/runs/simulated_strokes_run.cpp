// Effect 5, "Painting 2 (brushstrokes)": the result made a copy of the
// source, which shows the painting as it grows; the strokes painted into a
// copy of the source and finished into the result.
#include "imaging/brush/simulated_strokes.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/painting_previews.h"

namespace mq {

namespace {

SimulatedStrokeSettings SettingsOf(const RunInputs& in, Bitmap* shownIn) {
    const RunResources& r = in.resources;
    return {in.params,
            {r.brush("brush.simulated.large"), r.brush("brush.simulated.medium"),
             r.brush("brush.simulated.small")},
            shownIn};
}

}  // namespace

RunOutcome ProcessPainting2(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    Bitmap painted = in.source;
    PaintSimulatedBrushStrokes(in.source, painted, SettingsOf(in, &result), env.run);
    ApplySoftenAndTexture(painted, result, in.finish);
    return EndOfRun(env);
}

PreviewRendering PreviewPainting2(const RunInputs& in, RunEnvironment& env) {
    PreviewRendering rendering;
    rendering.result = in.source;
    PaintSimulatedBrushStrokes(in.source, rendering.result, SettingsOf(in, nullptr), env.run);
    ApplySoftenAndTexture(rendering.result, rendering.result, in.finish);
    rendering.outcome = EndOfRun(env);
    return rendering;
}

}  // namespace mq
