// mq-render's painting engines of the second brush-stroke group, each drawing
// a copy of the input with the effect's defaults unless --params are given:
// the watercolour painter, the simulated brush strokes, the block smoothing
// of painting 3 alone (without its median stage) and the 3-D brush strokes
// with the built-in brush.
#include <new>

#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/brush/bilateral_block_smooth.h"
#include "imaging/brush/brush3d_strokes.h"
#include "imaging/brush/simulated_strokes.h"
#include "imaging/brush/watercolour.h"
#include "imaging/resources/catalogue.h"

namespace mq::cli {

namespace {

// The mean and the paper table are computed once, before RenderFinished, and the lambda uses them
// by reference.
Bitmap RunWatercolour(OpContext& c) {
    const MeanColour mean = SourceMean(c.source);
    const PaperTable paper = PaperTableOf(resources::FindPicture("paper.watercolour"));
    Bitmap working;
    // `working` is declared before `tips` and lives until the function returns, which is past the
    // RenderFinished call that uses `tips`.
    BrushTipPictures tips{resources::FindPicture("brush.tips"), nullptr, working};
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        // An OutOfMemory end becomes std::bad_alloc so that it reaches the caller as an exception.
        // Any other end lets the result stand.
        if (PaintWatercolour(c.source, result, {c.params, finish, mean, paper}, tips, c.run) ==
            WatercolourEnd::OutOfMemory)
            throw std::bad_alloc();
    });
}

Bitmap RunSimulatedBrushStrokes(OpContext& c) {
    // The result starts as a copy of the input, and the strokes are painted onto it. Each size of
    // simulated brush comes from the catalogue.
    Bitmap result = c.source;
    PaintSimulatedBrushStrokes(c.source, result,
                               {c.params,
                                {resources::FindBrush("brush.simulated.large"),
                                 resources::FindBrush("brush.simulated.medium"),
                                 resources::FindBrush("brush.simulated.small")}},
                               c.run);
    return result;
}

Bitmap RunBilateralBlockSmooth(OpContext& c) {
    const MeanColour mean = SourceMean(c.source);
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        // The mean is taken once, outside the lambda, and used by reference.
        BilateralBlockSmooth(c.source, result, 1, 1, c.params, finish, mean, c.run);
    });
}

Bitmap RunBrush3DStrokes(OpContext& c) {
    // Starts empty; the 3-D stroke engine gives it its size.
    Bitmap result;
    PaintBrush3DStrokes(c.source, result, {c.params, resources::FindBrush("brush.3d")}, c.run);
    return result;
}

}  // namespace

void RegisterPaintingOps(OpRegistry& registry) {
    registry.add({"PaintWatercolour", {}, EffectSliders(effect::kWatercolour),
                  "painting 1 (watercolor) without the finish; the edge strokes take --soften and --texture",
                  RunWatercolour});
    registry.add({"PaintSimulatedBrushStrokes", {}, EffectSliders(effect::kSimulatedBrushes),
                  "painting 2 (brushstrokes) without the finish", RunSimulatedBrushStrokes});
    registry.add({"BilateralBlockSmooth", {}, EffectSliders(effect::kMedianBilateral),
                  "the block smoothing of painting 3 (median + bilateral filter), without its median stage",
                  RunBilateralBlockSmooth});
    registry.add({"PaintBrush3DStrokes", {}, EffectSliders(effect::kBrush3D),
                  "painting 10 (3D brushstrokes) with the built-in brush, without the finish", RunBrush3DStrokes});
}

}  // namespace mq::cli
