// The shape painters' effects: each engine paints into the result picture,
// which the result pane shows as it grows, and the finish follows in place.
// What an engine asks of the program (a slider moved, its effect made
// current, a run that ended because the picture stopped improving) comes
// back in the outcome.
#include "imaging/ops/engine_progress.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/shape_run_support.h"
#include "imaging/shapes/abstract_shapes.h"
#include "imaging/shapes/adaptive_mosaics.h"
#include "imaging/shapes/colour_blobs.h"
#include "imaging/shapes/emergence.h"

namespace mq {

namespace {

using EmergenceEngine = ShapeEngineReport (*)(Bitmap&, Bitmap&, const EffectParameters&, bool, const MeanColour&,
                                               const RunContext&);
using MosaicEngine = ShapeEngineReport (*)(const Bitmap&, Bitmap&, const EffectParameters&, const RunContext&);

// The engine shows the source in the result pane before it paints; Dst is
// the result picture itself, so the pane shows the mosaic as it grows.
RunOutcome RunMosaic(const RunInputs& in, Bitmap& result, RunEnvironment& env, MosaicEngine engine) {
    result = in.source;
    env.view.recentre();
    const ShapeEngineReport report = engine(in.source, result, in.params, env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    return ShapeRunOutcome(env, report);
}

// The engine raises the local contrast of its own copy of the source and
// paints on black in the result picture.
RunOutcome RunEmergence(const RunInputs& in, Bitmap& result, RunEnvironment& env, EmergenceEngine engine) {
    result = in.source;
    env.view.recentre();
    Bitmap work = in.source;
    const ShapeEngineReport report = engine(work, result, in.params, in.maxMode, in.mean, env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    return ShapeRunOutcome(env, report);
}

}  // namespace

RunOutcome ProcessColouredSquares(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    return RunMosaic(in, result, env, PaintColouredSquares);
}

RunOutcome ProcessColouredCircles(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    return RunMosaic(in, result, env, PaintColouredCircles);
}


RunOutcome ProcessRandomPolygons(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    return RunEmergence(in, result, env, PaintRandomPolygons);
}

RunOutcome ProcessShadedTriangles(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    return RunEmergence(in, result, env, PaintShadedTriangles);
}

// The blobs are painted into the result picture, which the pane shows on
// white as they grow, and finished in place.
RunOutcome ProcessPainting9(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    EngineProgress progress(env.run.host, 1, 1, 100, {});
    progress.begin();
    const PaperTable paper = PaperTableOf(in.resources.pictureFor("paper.watercolour", env.run.host));
    progress.admitEvents();  // after the result's copy and the paper table
    const ShapeEngineReport report = PaintColourBlobs(in.source, result, {in.params, in.finish, paper}, env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    progress.end();
    return ShapeRunOutcome(env, report);
}

// The result shows the source while the layers are painted apart; a full
// run paints one layer more than P2 says.
RunOutcome ProcessAbstract(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    const EffectParameters& p = in.params;
    Bitmap painted;
    PaintAbstractShapes(in.source, painted, {p.P1, p.P2 + 1, in.source.width(), p.P3, p.P4, p.P5}, in.mean, env.run);
    ApplySoftenAndTexture(painted, result, in.finish);
    return EndOfRun(env);
}

}  // namespace mq
