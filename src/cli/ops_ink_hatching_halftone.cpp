// mq-render's ink, hatching and halftone engines: the second pen-and-ink
// sketch in its two steps, the hatched pencil sketch and its pencil-texture
// fill, the stroke-cache pencil sketch (stamped strokes, light hatching) and
// linear halftoning. --params gives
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

// A row's call on a copy of the input, which it gives back.
template <class Apply>
std::function<Bitmap(OpContext&)> OnCopy(Apply apply) {
    return [apply](OpContext& c) {
        Bitmap bmp = c.source;
        apply(c, bmp);
        return bmp;
    };
}

// A row's call into a white picture of the input's size.
template <class Draw>
std::function<Bitmap(OpContext&)> OnWhite(Draw draw) {
    return [draw](OpContext& c) {
        Bitmap dst(c.source.width(), c.source.height());
        draw(c, dst);
        return dst;
    };
}

}  // namespace

void RegisterInkHatchingHalftoneOps(OpRegistry& registry) {
    registry.add({"ExtractInkLines", {}, EffectSliders(effect::kPenAndInk2),
                  "black and white ink lines by a local threshold and a high-pass filter; P1 darkness limit, "
                  "P2 lowers the threshold",
                  OnCopy([](OpContext& c, Bitmap& bmp) { ExtractInkLines(bmp, c.params, SourceMean(c.source), c.run); })});
    registry.add({"DespeckleInk", {}, EffectSliders(effect::kPenAndInk2),
                  "removes isolated black and white pixels of an ink drawing; P3 strength, 0 off",
                  OnCopy([](OpContext& c, Bitmap& bmp) { DespeckleInk(bmp, c.params, c.run); })});
    registry.add({"ShadeWithPencilTextures", {}, EffectSliders(effect::kHatchedPencil),
                  "the tonal fill of pencil-texture tiles on a white sheet; P3 weight, P4 lightens",
                  OnWhite([](OpContext& c, Bitmap& dst) { ShadeWithPencilTextures(c.source, dst, c.params, c.run); })});
    registry.add({"DrawHatchedPencilSketch", {}, EffectSliders(effect::kHatchedPencil),
                  "hatching, contours, pencil-texture fill and colour, with its own finish (--soften, "
                  "--texture at 128/200/400); P1 edge threshold, P2 edge intensity, P3 blending, P4 "
                  "darken/lighten, P5 colour",
                  [](OpContext& c) {
                      return RenderFinished(c, [&](Bitmap& dst, const FinishingOptions& finish) {
                          DrawHatchedPencilSketch(c.source, dst, c.params, finish, c.run);
                      });
                  }});
    registry.add({"PaintHalfToneLines", {}, EffectSliders(effect::kLinearHalftoning),
                  "vertical halftone strokes on white; P1 cell size, P3 colour intensity",
                  OnWhite([](OpContext& c, Bitmap& dst) { PaintHalfToneLines(c.source, dst, c.params, c.run); })});
    registry.add({"PaintNewPencilSketch", {}, EffectSliders(effect::kStrokeCachePencil),
                  "pencil strokes stamped along the edges with light hatching, seeded with 1969; P1 edge "
                  "threshold, P2 iterations, P3 stroke length, P4 abstraction, P5 colour",
                  [](OpContext& c) {
                      Bitmap dst;
                      PaintNewPencilSketch(c.source, dst, NewPencilSketchArguments::FromParameters(c.params), c.run);
                      return dst;
                  }});
}

}  // namespace mq::cli
