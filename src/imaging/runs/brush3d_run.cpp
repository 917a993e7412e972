// Effect 28, "Painting 10 (3D brushstrokes)": the result made a copy of the
// source, then painted afresh from a copy of it with the current 3-D brush,
// and finished in place. The preview runs the preview variant of the same
// strokes.
#include "imaging/brush/brush3d_strokes.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/painting_previews.h"

namespace mq {

namespace {

Brush3DSettings SettingsOf(const RunInputs& in) {
    return {in.params, in.brush3D ? *in.brush3D : in.resources.brush("brush.3d"),
            in.doubleSize};
}

}  // namespace

RunOutcome ProcessPainting10(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    Bitmap source = in.source;  // its saturation is changed in place
    result = in.source;
    env.view.recentre();
    EngineProgress progress(env.run.host, 1, 1, 100, {});
    progress.begin();
    PaintBrush3DStrokes(source, result, SettingsOf(in), env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    progress.end();
    return EndOfRun(env);
}

PreviewRendering PreviewPainting10(const RunInputs& in, RunEnvironment& env) {
    Bitmap a = in.source, b = in.source;
    PaintBrush3DStrokesForPreview(a, b, SettingsOf(in), env.run);
    PreviewRendering rendering;
    ApplySoftenAndTexture(b, rendering.result, in.finish);
    rendering.outcome = EndOfRun(env);
    return rendering;
}

}  // namespace mq
