#include "imaging/runs/retouch_renderings.h"

#include "imaging/ops/colour.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/region/colour_ink.h"
#include "imaging/runs/effect_table.h"
#include "imaging/runs/halftone_padding.h"
#include "imaging/runs/pencil_sketch_turn.h"
#include "imaging/runs/shape_previews.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/paint_pencil_sketch.h"

namespace mq {

namespace {

// A picture turned by `angle`, drawn by `draw`, turned back and cut to the
// area's size.
template <class Draw>
Bitmap Turned(RenderHost& host, const Bitmap& picture, int angle, const Bitmap& area, Draw&& draw) {
    Bitmap a;
    RotateBitmapWithPreviewBar(host, picture, a, angle);
    Bitmap b = draw(a);
    RotateBitmapWithPreviewBarCentre(host, b, a, -angle, {area.width(), area.height()});
    return a;
}

}  // namespace

// 0: the sketch drawn on the area turned by 40 degrees, softened.
RunOutcome RetouchPencilSketch(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const RunInputs& run = in.run;
    dst = Turned(env.run.host, dst, kPencilSketchTurn, run.source, [&](const Bitmap& a) {
        Bitmap b;
        PaintPencilSketch(a, b, run.params, run.resources.picture("pencil.grain"), run.finish, env.run);
        return b;
    });
    SoftenImage(dst);
    return EndOfRun(env);
}

// 7: the counting-histogram median of every pass, sharpened twice.
RunOutcome RetouchRecursiveMedian(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const EffectParameters& p = in.run.params;
    RenderHost& host = env.run.host;
    Bitmap src = in.run.source;
    ChangeSaturation(src, (p.P3 - 50) * 2, host);
    ChangeBrightness(src, p.P4 - 127);
    for (int i = 1; i <= p.P1; ++i) {
        HistogramMedianFilter(src, dst, i == 6 ? 5 : 3, 1, 1, host);
        Sharpen3x3(dst);
        Sharpen3x3(dst);
        src = dst;
    }
    if (p.P2 > 0) SelectiveSmooth(src, p.P2, in.run.mean, host);
    ApplySoftenAndTexture(src, dst, in.run.finish);
    return EndOfRun(env);
}

// 18: the colour ink engine, then the finish.
RunOutcome RetouchColourInk(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const RunInputs& run = in.run;
    Bitmap src = run.source;
    Bitmap drawing;
    PaintColourInk(src, drawing, run.params, run.mean, run.finish, env.run);
    ApplySoftenAndTexture(drawing, dst, run.finish);
    return EndOfRun(env);
}

// 21: the ink lines, despeckled three times, then the finish.
RunOutcome RetouchPenAndInk2(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const RunInputs& run = in.run;
    Bitmap src = run.source;
    ExtractInkLines(src, run.params, run.mean, env.run);
    for (int i = 0; i < 3; ++i) DespeckleInk(src, run.params, env.run);
    ApplySoftenAndTexture(src, dst, run.finish);
    return EndOfRun(env);
}

// 23: drawn on white, no finish.
RunOutcome RetouchNewPencilSketch(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    dst.fill(255);
    const NewPencilSketchResult drawn =
        PaintNewPencilSketch(in.run.source, dst, NewPencilSketchArguments::FromParameters(in.run.params), env.run);
    RunOutcome outcome = EndOfRun(env);
    outcome.effectIndex = drawn.effectIndex;
    return outcome;
}

// 26: the area padded by 25 pixels so the turned lines reach its edges,
// drawn turned by P2 on white, softened and sharpened once.
RunOutcome RetouchHalfToneLines(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const RunInputs& run = in.run;
    const Bitmap padded = PadWithShiftedMargins(run.source, kHalftonePadding);
    dst = Turned(env.run.host, padded, run.params.P2, run.source, [&](const Bitmap& a) {
        Bitmap b(a.width(), a.height());
        PaintHalfToneLines(a, b, run.params, env.run);
        return b;
    });
    SoftenImage(dst);
    Sharpen3x3(dst);
    return EndOfRun(env);
}

// 29: seeded with P1 + P2 as in the live preview, the size base from the
// source pane's width at the view zoom.
RunOutcome RetouchAbstract(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    PreviewRendering rendering = PreviewAbstract({in.run, dst, in.sourceViewWidth}, env);
    dst = std::move(rendering.result);
    return rendering.outcome;
}

RunOutcome RenderStroke(int effect, const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    if (effect < 0 || effect >= runs::kEffectCount) return EndOfRun(env);
    return EndingAtAStoppedFetch(env, [&] { return runs::EffectRowOf(effect).retouch(in, dst, env); });
}

}  // namespace mq
