/*
 * Turns P1..P5 into a random-stroke scheme with the pencil tip and runs it. Src's local contrast
 * is raised first; PaintStrokeScheme then paints Dst, and only when it returns true are Dst's
 * saturation and local contrast raised.
 */
#include "imaging/brush/pencil_strokes.h"

#include <algorithm>

#include "imaging/ops/neighbourhood.h"

namespace mq {

namespace {

constexpr std::int64_t kBudgetCap = 5000000000LL;
constexpr Rgb kPastelCanvas{255, 255, 240};

}  // namespace

StrokeScheme PencilStrokeScheme(int dstWidth, int dstHeight, const EffectParameters& params) {
    StrokeScheme scheme;
    scheme.precision = params.P5;
    // E.g. P5 = 100 gives 150 + 640 = 790.
    scheme.multiplier = params.P5 * 150 / 100 + 640;
    scheme.pickTolerance = (255 - params.P5) / 10;
    scheme.startSize = params.P2 + 6;
    scheme.minSize = params.P1;
    // E.g. 400 x 300 and P3 = 10 give 60000 x 10 = 600000; with P2 - P1 = 250 that is divided by 3
    // and doubled to 400000, then capped.
    const std::int64_t budget = static_cast<std::int64_t>(dstWidth) * dstHeight / 2 * params.P3;
    scheme.budget = std::min(budget / ((params.P2 - params.P1) / 100 + 1) * 2, kBudgetCap);
    scheme.canvas = kPastelCanvas;
    scheme.firstPhase = false;
    scheme.firstCounter = 0;
    scheme.drawEdges = true;
    scheme.precisionOffset = false;
    scheme.pumpEvery = 10000;
    scheme.previewBeforePump = true;
    scheme.edgeStrength = params.P4;
    return scheme;
}

BrushEngineReport PaintPencilStrokes(Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                     const Bitmap& pencilTip, const FinishingOptions& finish,
                                     const MeanColour& mean, const RunContext& run) {
    RenderHost& host = run.host;
    BrushEngineReport report;
    // Cleared before painting, so the report holds it even when the run stops.
    report.busy = false;
    EffectParameters used = params;
    if (used.P1 >= used.P2) {
        used.P1 = used.P2;
        // The slider is moved only when P1 was above P2; when they were equal it already stands
        // there.
        if (params.P1 != params.P2) report.p1Slider = used.P2;
    }
    EnhanceLocalContrast(src, 10, mean, host);
    const StrokeScheme scheme = PencilStrokeScheme(dst.width(), dst.height(), used);
    StrokeTips tips;
    tips.pencil = &pencilTip;
    if (PaintStrokeScheme(src, dst, scheme, tips, finish, run)) {
        ChangeSaturation(dst, 10, host);
        EnhanceLocalContrast(dst, 10, mean, host);
    }
    return report;
}

}  // namespace mq
