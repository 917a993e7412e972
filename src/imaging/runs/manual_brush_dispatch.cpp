// One row per effect. Where an effect's full run or preview rendering does
// exactly what the stroke needs on the area (its engine from the area into a
// copy of it, then the finish), the row runs that; the others have their
// steps here.
#include "imaging/runs/manual_brush_dispatch.h"

#include <array>
#include <utility>

#include "imaging/ops/colour.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/previews/previews.h"
#include "imaging/region/colour_ink.h"
#include "imaging/runs/brush_previews.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/halftone_padding.h"
#include "imaging/runs/painting_previews.h"
#include "imaging/runs/shape_previews.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/paint_pencil_sketch.h"

namespace mq {

namespace {

using StrokeRow = RunOutcome (*)(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);

// The effect's full run with the area as its source and `dst` as its result.
template <EffectDriver Driver>
RunOutcome Run(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    return Driver(in.run, dst, env);
}

// The effect's preview rendering on the area.
template <PreviewRendering (*Render)(const RunInputs&, RunEnvironment&)>
RunOutcome Rendered(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    PreviewRendering rendering = Render(in.run, env);
    dst = std::move(rendering.result);
    return rendering.outcome;
}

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

// 0: the sketch drawn on the area turned by 40 degrees, softened.
RunOutcome PencilSketch(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const RunInputs& run = in.run;
    dst = Turned(env.run.host, dst, 40, run.source, [&](const Bitmap& a) {
        Bitmap b;
        PaintPencilSketch(a, b, run.params, run.resources.picture("Form1.Image3"), run.finish, env.run);
        return b;
    });
    SoftenImage(dst);
    return EndOfRun(env);
}

// 7: the counting-histogram median of every pass, sharpened twice.
RunOutcome RecursiveMedian(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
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
RunOutcome ColourInk(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const RunInputs& run = in.run;
    Bitmap src = run.source;
    Bitmap drawing;
    PaintColourInk(src, drawing, run.params, run.mean, run.finish, env.run);
    ApplySoftenAndTexture(drawing, dst, run.finish);
    return EndOfRun(env);
}

// 21: the ink lines, despeckled three times, then the finish.
RunOutcome PenAndInk2(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    const RunInputs& run = in.run;
    Bitmap src = run.source;
    ExtractInkLines(src, run.params, run.mean, env.run);
    for (int i = 0; i < 3; ++i) DespeckleInk(src, run.params, env.run);
    ApplySoftenAndTexture(src, dst, run.finish);
    return EndOfRun(env);
}

// 23: drawn on white, no finish.
RunOutcome NewPencilSketch(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    dst.fill(255);
    const NewPencilSketchResult drawn =
        PaintNewPencilSketch(in.run.source, dst, NewPencilSketchArguments::FromParameters(in.run.params), env.run);
    RunOutcome outcome = EndOfRun(env);
    outcome.effectIndex = drawn.effectIndex;
    return outcome;
}

// 26: the area padded by 25 pixels so the turned lines reach its edges,
// drawn turned by P2 on white, softened and sharpened once.
RunOutcome HalfToneLines(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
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
RunOutcome Abstract(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    PreviewRendering rendering = PreviewAbstract({in.run, dst, in.sourceViewWidth}, env);
    dst = std::move(rendering.result);
    return rendering.outcome;
}

constexpr std::array<StrokeRow, 30> kRows{
    PencilSketch,                          // 0
    Run<ProcessSobelFilter>,               // 1, no finish of its own
    Run<ProcessColourSobel>,               // 2, no finish of its own
    Run<ProcessPenandInkSketch>,           // 3, no finish of its own
    Rendered<PreviewPainting>,             // 4
    Rendered<PreviewPainting2>,            // 5
    Rendered<PreviewPainting3>,            // 6, one pass, no finish of its own
    RecursiveMedian,                       // 7
    Run<RegionGrowingOf<8>>,               // 8
    Run<RegionGrowingOf<9>>,               // 9
    Run<ProcessColouredSquares>,           // 10
    Run<ProcessColouredCircles>,           // 11
    Run<ProcessVivify>,                    // 12
    Run<ProcessAlphaBlend>,                // 13, dst holds the result's part
    Run<ProcessNoFilter>,                  // 14
    Rendered<PreviewRandomStrokes>,        // 15
    Rendered<PreviewPencilStrokes>,        // 16
    Run<ProcessCartoonify>,                // 17
    ColourInk,                             // 18
    Run<ProcessSepia>,                     // 19
    Rendered<PreviewExpressivePainting>,   // 20
    PenAndInk2,                            // 21
    Rendered<PreviewRandomPolygons>,       // 22
    NewPencilSketch,                       // 23
    Run<ProcessPencilSketch5>,             // 24, no finish of its own
    Rendered<PreviewShadedTriangles>,      // 25
    HalfToneLines,                         // 26
    Run<ProcessPainting9>,                 // 27
    Rendered<PreviewPainting10>,           // 28, the preview's strokes
    Abstract,                              // 29
};

}  // namespace

RunOutcome RenderStroke(int effect, const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    if (effect < 0 || effect >= static_cast<int>(kRows.size())) return EndOfRun(env);
    return kRows[effect](in, dst, env);
}

}  // namespace mq
