// mq-render's brush-stroke engines: the matched strokes alone, the expressive
// painting, the random brush strokes and the pencil strokes, each drawing
// into a copy of the input with the effect's defaults unless --params are
// given, with no custom brush loaded.
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/brush/expressive_painting.h"
#include "imaging/brush/matched_strokes.h"
#include "imaging/brush/pencil_strokes.h"
#include "imaging/brush/random_strokes.h"
#include "imaging/resources/catalogue.h"

namespace mq::cli {

namespace {

// The sheet of tips, no custom brush, and a working tip of the run's own.
struct CliTips {
    // Declared before pictures, because the member initializer of pictures takes working, and
    // members are built in declaration order.
    Bitmap working;
    BrushTipPictures pictures{resources::FindPicture("brush.tips"), nullptr, working};
};

// The args come in the row's order: size, strokes_per_cell, chance_range, pass.
Bitmap RunMatchedStrokes(OpContext& c) {
    const int size = c.args[0], pass = c.args[3];
    const EffectParameters& p = c.params;
    CliTips tips;
    // The strokes are painted over a copy of the input, so areas left unpainted keep the source
    // pixels.
    Bitmap result = c.source;
    // Only P2 and P3 of the parameters are passed, along with a fixed 20.
    PaintMatchedBrushStrokes(c.source, result, size, c.args[1], c.args[2], pass, {p.P2, p.P3, 20}, tips.pictures,
                             c.run);
    return result;
}

Bitmap RunExpressivePainting(OpContext& c) {
    const EffectParameters& p = c.params;
    // The mean is taken from the source before any drawing.
    const MeanColour mean = SourceMean(c.source);
    CliTips tips;
    Bitmap result = c.source;
    // This engine gets no finishing options, so --soften and --texture have no effect on it.
    ExpressivePainting(c.source, result, p, mean, tips.pictures, c.run);
    return result;
}

Bitmap RunRandomStrokes(OpContext& c) {
    const EffectParameters& p = c.params;
    const MeanColour mean = SourceMean(c.source);
    CliTips tips;
    // RenderFinished hands over an empty result, so the lambda first sets it to the source before
    // painting.
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        result = c.source;
        RandomStrokeSettings settings;
        settings.finish = finish;
        // The five sliders are passed one to one as the engine's arguments.
        PaintRandomStrokes(c.source, result, {p.P1, p.P2, p.P3, p.P4, p.P5}, settings, mean, tips.pictures,
                           c.run);
    });
}

Bitmap RunPencilStrokes(OpContext& c) {
    const EffectParameters& p = c.params;
    const MeanColour mean = SourceMean(c.source);
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        result = c.source;
        // This engine takes its tip from the "pencil.tip" picture rather than the brush sheet.
        PaintPencilStrokes(c.source, result, p, resources::FindPicture("pencil.tip"), finish, mean,
                           c.run);
    });
}

}  // namespace

void RegisterBrushOps(OpRegistry& registry) {
    // Matched strokes reuse the expressive painting's sliders. Only size (1..256) and pass (1..2)
    // are ranged; the other two accept any whole number.
    registry.add({"PaintMatchedBrushStrokes",
                  {{"size", 1, 256}, {"strokes_per_cell"}, {"chance_range"},
                   {"pass", 1, 2}},
                  EffectSliders(effect::kExpressivePainting),
                  "matched brush strokes over the picture; P2 and P3 of --params as in painting 8",
                  RunMatchedStrokes, {27, 199, 104, 1}});
    // These three engines take no --args, so an empty --args list is required.
    registry.add({"ExpressivePainting", {}, EffectSliders(effect::kExpressivePainting),
                  "painting 8 (expressive brushstrokes), without the finish", RunExpressivePainting});
    registry.add({"PaintRandomStrokes", {}, EffectSliders(effect::kRandomStrokes),
                  "painting 7 (brushstrokes) without the finish; P1..P5 are the engine's five arguments",
                  RunRandomStrokes});
    registry.add({"PaintPencilStrokes", {}, EffectSliders(effect::kPencilStrokes),
                  "oil pastel sketch (color), without the finish; draws from --seed", RunPencilStrokes});
}

}  // namespace mq::cli
