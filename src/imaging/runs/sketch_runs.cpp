// The pencil and ink effects whose engines draw straight into the result
// and apply the finish themselves: pencil sketches 2 and 3, pen and ink
// sketches 1 and 2, the stroke-cache and the hatched pencil sketch.
//
// Where an engine only reads its source, the source itself is handed over;
// where it draws onto a fresh white sheet that becomes the result, it draws
// into the result picture, which the result pane then shows as it grows.
// Both give the same picture as a work copy would.
#include "imaging/runs/drivers.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_sobel_sketch.h"

namespace mq {

RunOutcome ProcessSobelFilter(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    PaintSobelSketch(in.source, result, in.params, in.finish, env.run);
    return EndOfRun(env);
}

RunOutcome ProcessColourSobel(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    PaintColourSobel(in.source, result, in.params, in.finish, env.run);
    return EndOfRun(env);
}

// The engine prepares its source in place, so it gets a copy.
RunOutcome ProcessPenandInkSketch(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    env.view.recentre();
    Bitmap work = in.source;
    PaintPenAndInk(work, result, in.params, in.resources.picture("pen.hatching"), in.finish,
                   env.run);
    return EndOfRun(env);
}

// Both steps work in place on a copy of the source, which the finish then
// writes into the result. The result picture holds that copy: it keeps its
// memory from the run before, where a fresh work picture would cost its
// first touch, and the finish then works in place.
RunOutcome ProcessPenandInkSketch2(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    ExtractInkLines(result, in.params, in.mean, env.run);
    DespeckleInk(result, in.params, env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    return EndOfRun(env);
}

RunOutcome ProcessNewPencilSketch(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    result.fill(255);
    env.view.recentre();
    const NewPencilSketchResult drawn = PaintNewPencilSketch(
        in.source, result, NewPencilSketchArguments::FromParameters(in.params),
        env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    RunOutcome outcome = EndOfRun(env);
    outcome.effectIndex = drawn.effectIndex;
    return outcome;
}

RunOutcome ProcessPencilSketch5(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    DrawHatchedPencilSketch(in.source, result, in.params, in.finish, env.run);
    return EndOfRun(env);
}

}  // namespace mq
