// mq-render's pencil, ink and halftone engines: the second pen-and-ink
// sketch in its two steps, the hatched pencil sketch and its pencil-texture
// fill, linear halftoning and the stroke-cache pencil sketch. --params gives
// P1..P5, each effect's defaults otherwise; --seed seeds the generator for
// the engines that draw from it as they find it.
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/pencil_texture_shading.h"

namespace mq::cli {

namespace {

// Works on a copy, so c.source stays unchanged and SourceMean reads the original picture.
Bitmap RunExtractInkLines(OpContext& c) {
    Bitmap bmp = c.source;
    ExtractInkLines(bmp, EngineParameters(c, effect::kPenAndInk2), SourceMean(c.source), c.run.host);
    return bmp;
}

// Works on a copy, so the input is left unchanged.
Bitmap RunDespeckleInk(OpContext& c) {
    Bitmap bmp = c.source;
    DespeckleInk(bmp, EngineParameters(c, effect::kPenAndInk2), c.run.host);
    return bmp;
}

Bitmap RunShadeWithPencilTextures(OpContext& c) {
    // The destination has the input's size. Unlike the other engines here, this one gets no host.
    Bitmap dst(c.source.width(), c.source.height());
    ShadeWithPencilTextures(c.source, dst, EngineParameters(c, effect::kHatchedPencil));
    return dst;
}

Bitmap RunDrawHatchedPencilSketch(OpContext& c) {
    return RenderFinished(c, [&](Bitmap& dst, const FinishingOptions& finish) {
        // The finishing options come from RenderFinished, and the parameters use the
        // hatched-pencil effect's defaults.
        DrawHatchedPencilSketch(c.source, dst, EngineParameters(c, effect::kHatchedPencil), finish, c.run.host);
    });
}

Bitmap RunPaintHalfToneLines(OpContext& c) {
    // The destination is sized to the input before the strokes are painted into it.
    Bitmap dst(c.source.width(), c.source.height());
    PaintHalfToneLines(c.source, dst, EngineParameters(c, effect::kLinearHalftoning), c.run.host);
    return dst;
}

Bitmap RunPaintNewPencilSketch(OpContext& c) {
    // One cache for the run of mq-render, as the program keeps one for its.
    static PencilStrokeCache cache;
    Bitmap dst;
    // The parameters are resolved once, then turned into the sketch's own arguments.
    const EffectParameters p = EngineParameters(c, effect::kStrokeCachePencil);
    PaintNewPencilSketch(c.source, dst, NewPencilSketchArguments::FromParameters(p), cache, c.run.host);
    return dst;
}

}  // namespace

// Each summary writes out its effect's default P1..P5 values. If EngineParameters' defaults
// change, these strings must change to match.
void RegisterPencilInkOps(OpRegistry& registry) {
    registry.add({"ExtractInkLines",
                  {},
                  "black and white ink lines by a local threshold and a high-pass filter; P1 darkness limit, "
                  "P2 lowers the threshold (defaults 40,160,40,0,0)",
                  RunExtractInkLines});
    registry.add({"DespeckleInk",
                  {},
                  "removes isolated black and white pixels of an ink drawing; P3 strength, 0 off "
                  "(defaults 40,160,40,0,0)",
                  RunDespeckleInk});
    registry.add({"ShadeWithPencilTextures",
                  {},
                  "the tonal fill of pencil-texture tiles on a white sheet; P3 weight, P4 lightens "
                  "(defaults 50,150,25,128,200)",
                  RunShadeWithPencilTextures});
    registry.add({"DrawHatchedPencilSketch",
                  {},
                  "hatching, contours, pencil-texture fill and colour, with its own finish (--soften, "
                  "--texture at 128/200/400); P1 edge threshold, P2 edge intensity, P3 blending, P4 "
                  "darken/lighten, P5 colour (defaults 50,150,25,128,200)",
                  RunDrawHatchedPencilSketch});
    registry.add({"PaintHalfToneLines",
                  {},
                  "vertical halftone strokes on white; P1 cell size, P3 colour intensity "
                  "(defaults 12,45,100,0,0)",
                  RunPaintHalfToneLines});
    registry.add({"PaintNewPencilSketch",
                  {},
                  "pencil strokes stamped along the edges with light hatching, seeded with 1969; P1 edge "
                  "threshold, P2 iterations, P3 stroke length, P4 abstraction, P5 colour "
                  "(defaults 20,100,25,10,140)",
                  RunPaintNewPencilSketch});
}

}  // namespace mq::cli
