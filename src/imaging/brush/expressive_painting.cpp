/*
 * Runs the expressive painting. It raises Src's local contrast, then paints a coarse matched pass
 * from it, then sharpens, then optionally paints a detail pass, then raises Dst's contrast. One
 * MatchedSource is built lazily and shared by both passes. The progress object `last` is checked
 * between steps, so a stop skips what follows.
 */
#include "imaging/brush/expressive_painting.h"

#include <optional>

#include "imaging/brush/matched_strokes.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {

MatchedPassArguments CoarsePassArguments(const EffectParameters& params) {
    // P1 100 gives size 40. P3 128 then gives 128 x 1600 / 256 = 800 strokes a cell.
    const int size = params.P1 / 4 + 15;
    return {size, params.P3 * size * size / 256, params.P2 / 4 + 98, 1};
}

MatchedPassArguments DetailPassArguments(const EffectParameters& params) {
    const MatchedPassArguments coarse = CoarsePassArguments(params);
    // The detail size follows the coarse one, so 40 becomes 21, and the strokes a cell stay the
    // same.
    return {coarse.brushSize * 100 / 185, coarse.strokesPerCell, params.P5 / 3 + 25, 2};
}

BrushEngineReport ExpressivePainting(Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                     const MeanColour& mean, BrushTipPictures& tips, const RunContext& run) {
    // The filters and the strokes' maps share their rows with each other
    // core the run may use, in the preview's small pictures too.
    TileTeam team(TileTeam::Helpers{PaintingHelpersFor(src.width(), src.height())});
    return ExpressivePaintingOn(team, src, dst, params, mean, tips, run);
}

BrushEngineReport ExpressivePaintingOn(TileTeam& team, Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                       const MeanColour& mean, BrushTipPictures& tips, const RunContext& run) {
    RenderHost& host = run.host;
    BrushEngineReport report;
    report.effectIndex = 20;
    // The preview leaves the busy flag unset.
    if (!host.previewMode()) report.busy = true;
    const MatchedStrokeSettings settings{params.P2, params.P3, 20, &team};
    EngineProgress last(host, 4, 4, 100, {});
    EnhanceLocalContrastInBands(src, params.P4 / 5, mean, host, team);
    // Both passes paint from Src as its contrast now stands.
    std::optional<MatchedSource> source;
    auto paint = [&](const MatchedPassArguments& a) {
        // Src is read once, after the first contrast change, and only if no stop came first. A
        // second call reuses the same source.
        if (!source && !last.stopped()) {
            source.emplace(src, team, host);
            last.admitEvents();
        }
        if (!source) return;  // stopped before the strokes read Src: they change nothing
        PaintMatchedBrushStrokesFrom(*source, src, dst, a.brushSize, a.strokesPerCell, a.chanceRange, a.pass,
                                     settings, tips, run);
    };
    paint(CoarsePassArguments(params));
    // A stop in the coarse pass skips the sharpening, the detail pass and the final contrast.
    if (!last.stopped()) {
        Sharpen3x3InBands(dst, team);
        last.admitEvents();
        if (params.P5 > 0) paint(DetailPassArguments(params));
        EnhanceLocalContrastInBands(dst, params.P4 / 4, mean, host, team);
    }
    // `last` is ended on every path that reaches here, stopped or not.
    last.end();
    return report;
}

}  // namespace mq
