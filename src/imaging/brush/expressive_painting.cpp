#include "imaging/brush/expressive_painting.h"

#include "imaging/brush/matched_strokes.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {

MatchedPassArguments CoarsePassArguments(const EffectParameters& params) {
    const int size = params.P1 / 4 + 15;
    return {size, params.P3 * size * size / 256, params.P2 / 4 + 98, 1};
}

MatchedPassArguments DetailPassArguments(const EffectParameters& params) {
    const MatchedPassArguments coarse = CoarsePassArguments(params);
    return {coarse.brushSize * 100 / 185, coarse.strokesPerCell, params.P5 / 3 + 25, 2};
}

BrushEngineReport ExpressivePainting(Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                     const MeanColour& mean, BrushTipPictures& tips, const RunContext& run) {
    RenderHost& host = run.host;
    BrushEngineReport report;
    report.effectIndex = 20;
    if (!host.previewMode()) report.busy = true;
    const MatchedStrokeSettings settings{params.P2, params.P3, 20};
    auto paint = [&](const MatchedPassArguments& a) {
        PaintMatchedBrushStrokes(src, dst, a.brushSize, a.strokesPerCell, a.chanceRange, a.pass, settings, tips,
                                 run);
    };
    EngineProgress last(host, 4, 4, 100, {});
    EnhanceLocalContrast(src, params.P4 / 5, mean, host);
    paint(CoarsePassArguments(params));
    if (!last.stopped()) {
        Sharpen3x3(dst);
        if (params.P5 > 0) paint(DetailPassArguments(params));
        EnhanceLocalContrast(dst, params.P4 / 4, mean, host);
    }
    last.end();
    return report;
}

}  // namespace mq
