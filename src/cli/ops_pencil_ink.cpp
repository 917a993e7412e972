// mq-render's pencil, ink and halftone engines: the second pen-and-ink
// sketch in its two steps, the hatched pencil sketch and its pencil-texture
// fill, linear halftoning and the stroke-cache pencil sketch. --params gives
// P1..P5, each effect's defaults otherwise; --seed seeds the generator for
// the engines that draw from it as they find it.
#include <string>

#include "cli/command_line.h"
#include "cli/op_registry.h"
#include "cli/texture_tile.h"
#include "imaging/ops/colour.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/pencil_texture_shading.h"

namespace mq::cli {

namespace {

// The effects' defaults, as the settings panel resets them.
constexpr EffectParameters kPenAndInk2Defaults{40, 160, 40, 0, 0};
constexpr EffectParameters kStrokeCacheDefaults{20, 100, 25, 10, 140};
constexpr EffectParameters kHatchedDefaults{50, 150, 25, 128, 200};
constexpr EffectParameters kHalftoneDefaults{12, 45, 100, 0, 0};

// --params within the sliders' ranges (P3 0..100, the others 0..255, the
// halftone angle P2 0..360), or the defaults.
EffectParameters Params(const OpContext& c, const EffectParameters& defaults, int p2Maximum = 255) {
    if (!c.paramsGiven) return defaults;
    const int maximum[5] = {255, p2Maximum, 100, 255, 255};
    for (int k = 0; k < 5; ++k)
        if (c.params[k] < 0 || c.params[k] > maximum[k])
            throw UsageError("P" + std::to_string(k + 1) + " = " + std::to_string(c.params[k]) + " is not 0.." +
                             std::to_string(maximum[k]));
    return {c.params[0], c.params[1], c.params[2], c.params[3], c.params[4]};
}

// The source's mean colour, as the program measures every new source.
MeanColour MeanOf(const Bitmap& bmp) {
    MeanColour mean;
    ComputeMeanColour(bmp, mean);
    return mean;
}

Bitmap RunExtractInkLines(OpContext& c) {
    Bitmap bmp = c.source;
    ExtractInkLines(bmp, Params(c, kPenAndInk2Defaults), MeanOf(c.source), c.host);
    return bmp;
}

Bitmap RunDespeckleInk(OpContext& c) {
    Bitmap bmp = c.source;
    DespeckleInk(bmp, Params(c, kPenAndInk2Defaults), c.host);
    return bmp;
}

Bitmap RunShadeWithPencilTextures(OpContext& c) {
    Bitmap dst(c.source.width(), c.source.height());
    ShadeWithPencilTextures(c.source, dst, Params(c, kHatchedDefaults));
    return dst;
}

Bitmap RunDrawHatchedPencilSketch(OpContext& c) {
    const FinishTile finish(c.finish);
    Bitmap dst;
    DrawHatchedPencilSketch(c.source, dst, Params(c, kHatchedDefaults), finish.options(), c.host);
    return dst;
}

Bitmap RunPaintHalfToneLines(OpContext& c) {
    Bitmap dst(c.source.width(), c.source.height());
    PaintHalfToneLines(c.source, dst, Params(c, kHalftoneDefaults, 360), c.host);
    return dst;
}

Bitmap RunPaintNewPencilSketch(OpContext& c) {
    // One cache for the run of mq-render, as the program keeps one for its.
    static PencilStrokeCache cache;
    Bitmap dst;
    PaintNewPencilSketch(c.source, dst, NewPencilSketchArguments::FromParameters(Params(c, kStrokeCacheDefaults)),
                         cache, c.host);
    return dst;
}

}  // namespace

void RegisterPencilInkOps(OpRegistry& registry) {
    registry.add({"ExtractInkLines", {},
                  "black and white ink lines by a local threshold and a high-pass filter; P1 darkness limit, "
                  "P2 lowers the threshold (defaults 40,160,40,0,0)",
                  RunExtractInkLines});
    registry.add({"DespeckleInk", {},
                  "removes isolated black and white pixels of an ink drawing; P3 strength, 0 off "
                  "(defaults 40,160,40,0,0)",
                  RunDespeckleInk});
    registry.add({"ShadeWithPencilTextures", {},
                  "the tonal fill of pencil-texture tiles on a white sheet; P3 weight, P4 lightens "
                  "(defaults 50,150,25,128,200)",
                  RunShadeWithPencilTextures});
    registry.add({"DrawHatchedPencilSketch", {},
                  "hatching, contours, pencil-texture fill and colour, with its own finish (--soften, "
                  "--texture at 128/200/400); P1 edge threshold, P2 edge intensity, P3 blending, P4 "
                  "darken/lighten, P5 colour (defaults 50,150,25,128,200)",
                  RunDrawHatchedPencilSketch});
    registry.add({"PaintHalfToneLines", {},
                  "vertical halftone strokes on white; P1 cell size, P3 colour intensity "
                  "(defaults 12,45,100,0,0)",
                  RunPaintHalfToneLines});
    registry.add({"PaintNewPencilSketch", {},
                  "pencil strokes stamped along the edges with light hatching, seeded with 1969; P1 edge "
                  "threshold, P2 iterations, P3 stroke length, P4 abstraction, P5 colour "
                  "(defaults 20,100,25,10,140)",
                  RunPaintNewPencilSketch});
}

}  // namespace mq::cli
