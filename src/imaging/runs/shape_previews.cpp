/*
 * Renders the shape painters' effects for the live preview. Two templates, one for each engine
 * signature, run the engine on the crop, apply the finish and turn the engine's report into the
 * rendering's outcome. The public functions only choose a template and an engine. Colour blobs and
 * abstract shapes paint a fresh picture that the finish writes into the result. Unlike the full
 * runs, no rendering recentres the view or shows the picture while it grows.
 */
#include "imaging/runs/shape_previews.h"

#include "imaging/runs/shape_run_support.h"
#include "imaging/shapes/abstract_shapes.h"
#include "imaging/shapes/adaptive_mosaics.h"
#include "imaging/shapes/colour_blobs.h"
#include "imaging/shapes/emergence.h"

namespace mq {

namespace {

template <auto Engine>
PreviewRendering Mosaic(const RunInputs& in, RunEnvironment& env) {
    PreviewRendering rendering;
    // The engine only reads the crop and paints into the rendering's own result, so no work copy
    // is made.
    const ShapeEngineReport report = Engine(in.source, rendering.result, in.params, env.run);
    // The finish reads and writes the same picture.
    ApplySoftenAndTexture(rendering.result, rendering.result, in.finish);
    rendering.outcome = ShapeRunOutcome(env, report);
    return rendering;
}

template <auto Engine>
PreviewRendering Emergence(const RunInputs& in, RunEnvironment& env) {
    // The emergence engine takes both pictures by non-const reference, so it gets two copies and
    // the crop itself stays untouched.
    Bitmap a = in.source, b = in.source;
    const ShapeEngineReport report = Engine(a, b, in.params, in.maxMode, in.mean, env.run);
    PreviewRendering rendering;
    // Only the second copy is finished, into the result.
    ApplySoftenAndTexture(b, rendering.result, in.finish);
    rendering.outcome = ShapeRunOutcome(env, report);
    return rendering;
}

}  // namespace

PreviewRendering PreviewColouredSquares(const RunInputs& in, RunEnvironment& env) {
    return Mosaic<PaintColouredSquares>(in, env);
}

PreviewRendering PreviewColouredCircles(const RunInputs& in, RunEnvironment& env) {
    return Mosaic<PaintColouredCircles>(in, env);
}

PreviewRendering PreviewRandomPolygons(const RunInputs& in, RunEnvironment& env) {
    return Emergence<PaintRandomPolygons>(in, env);
}

PreviewRendering PreviewShadedTriangles(const RunInputs& in, RunEnvironment& env) {
    return Emergence<PaintShadedTriangles>(in, env);
}

PreviewRendering PreviewPainting9(const RunInputs& in, RunEnvironment& env) {
    // The paper picture is fetched without the run's host, and no progress display is opened as in
    // the full run.
    const PaperTable paper = PaperTableOf(in.resources.picture("paper.watercolour"));
    Bitmap b;
    const ShapeEngineReport report = PaintColourBlobs(in.source, b, {in.params, in.finish, paper}, env.run);
    PreviewRendering rendering;
    ApplySoftenAndTexture(b, rendering.result, in.finish);
    rendering.outcome = ShapeRunOutcome(env, report);
    return rendering;
}

PreviewRendering PreviewAbstract(const PreviewInputs& in, RunEnvironment& env) {
    const RunInputs& run = in.run;
    const EffectParameters& p = run.params;
    // A view width of zero or less falls back to the crop's own width.
    const int viewWidth = in.sourceViewWidth > 0 ? in.sourceViewWidth : run.source.width();
    PreviewRendering rendering;
    Bitmap painted;
    // P2 is passed unchanged, while the full run passes P2 + 1, so the preview paints one layer
    // fewer.
    PaintAbstractShapes(run.source, painted, {p.P1, p.P2, viewWidth, p.P3, p.P4, p.P5}, run.mean, env.run);
    ApplySoftenAndTexture(painted, rendering.result, run.finish);
    // The abstract painter gives no report, so no slider or effect change comes back.
    rendering.outcome = EndOfRun(env);
    return rendering;
}

}  // namespace mq
