/*
 * Renders the live preview for the random-stroke, pencil-stroke and expressive-painting engines
 * through one shared template. The template makes two copies of the crop, has the engine paint
 * from the first into the second, applies the finish into the rendering's result, and turns the
 * engine's report into the outcome.
 */
#include "imaging/runs/brush_previews.h"

#include "imaging/brush/expressive_painting.h"
#include "imaging/brush/pencil_strokes.h"
#include "imaging/runs/brush_run_support.h"

namespace mq {

namespace {

// A and B, two copies of the crop; `paint` draws A into B; the finish goes
// from B into the result.
template <class Paint>
PreviewRendering Render(const RunInputs& in, RunEnvironment& env, Paint&& paint) {
    // Holds the run context and loads the tip sheet on first use, so it has to live until paint
    // returns.
    BrushRun run(in, env);
    Bitmap a = in.source, b = in.source;
    const BrushEngineReport report = paint(a, b, run);
    PreviewRendering rendering;
    ApplySoftenAndTexture(b, rendering.result, in.finish);
    rendering.outcome = BrushRunOutcome(env, report);
    // The effect number the engine reports goes into the outcome beside any slider move.
    rendering.outcome.effectIndex = report.effectIndex;
    return rendering;
}

}  // namespace

PreviewRendering PreviewRandomStrokes(const RunInputs& in, RunEnvironment& env) {
    return Render(in, env, [&](Bitmap& a, Bitmap& b, BrushRun& run) {
        BrushEngineReport moved;
        // This may lower P1 and record the move in `moved`, which is returned so that the outcome
        // carries the slider move.
        const RandomStrokeArguments args = RandomStrokeArgumentsOf(in.params, moved);
        PaintRandomStrokes(a, b, args, RandomStrokeSettingsOf(in), in.mean, run.tips(), run.context());
        return moved;
    });
}

PreviewRendering PreviewPencilStrokes(const RunInputs& in, RunEnvironment& env) {
    return Render(in, env, [&](Bitmap& a, Bitmap& b, BrushRun& run) {
        return PaintPencilStrokes(a, b, in.params, in.resources.picture("pencil.tip"), in.finish, in.mean,
                                  run.context());
    });
}

PreviewRendering PreviewExpressivePainting(const RunInputs& in, RunEnvironment& env) {
    return Render(in, env, [&](Bitmap& a, Bitmap& b, BrushRun& run) {
        return ExpressivePainting(a, b, in.params, in.mean, run.tips(), run.context());
    });
}

}  // namespace mq
