/*
 * Turns the effect's or frame strip's arguments into a random-stroke scheme and runs it. The
 * scheme differs between a frame strip and the picture itself in canvas, first phase and edge
 * layer. PaintRandomStrokes raises Src's local contrast, reseeds the generator so runs repeat,
 * then paints through PaintStrokeScheme and clears the busy flag only when that returns true.
 */
#include "imaging/brush/random_strokes.h"

#include <algorithm>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {

namespace {

constexpr std::uint32_t kRandomStrokeSeed = 1969;
constexpr std::int64_t kBudgetCap = 700000000;
constexpr Rgb kNearWhite{255, 255, 251};

}  // namespace

StrokeScheme RandomStrokeScheme(int dstWidth, int dstHeight, const RandomStrokeArguments& args,
                                const RandomStrokeSettings& settings, bool paintingFrame) {
    StrokeScheme scheme;
    scheme.precision = args.precision;
    scheme.multiplier = 2 * args.precision + 514;
    scheme.pickTolerance = (255 - args.precision) / 10;
    // E.g. maxSize 200 starts at 200 x 194 div 100 + 5 = 393 doubled, else at 206.
    scheme.startSize = settings.doubleSize ? args.maxSize * 194 / 100 + 5 : args.maxSize + 6;
    // Keeps the stop size at most the start's base, so the size range below is never negative.
    scheme.minSize = std::min(args.minSize, args.maxSize);
    std::int64_t budget = static_cast<std::int64_t>(dstWidth) * dstHeight / 2 * args.density;
    // Division comes before the factor 4; the cap applies before the tripling below, so a MAX
    // budget can reach 2,100,000,000.
    budget = std::min(budget / ((args.maxSize - scheme.minSize) / 100 + 1) * 4, kBudgetCap);
    if (settings.maxBudget) budget *= 3;
    scheme.budget = budget;
    // A frame strip paints on its fill colour with no first phase and no edge layer.
    scheme.canvas = paintingFrame ? settings.frameFill : kNearWhite;
    scheme.firstPhase = !paintingFrame;
    scheme.firstCounter = 1;
    scheme.drawEdges = !paintingFrame;
    scheme.precisionOffset = true;
    scheme.pumpEvery = 2000;
    scheme.previewBeforePump = false;
    scheme.edgeStrength = args.edgeStrength;
    return scheme;
}

BrushEngineReport PaintRandomStrokes(Bitmap& src, Bitmap& dst, const RandomStrokeArguments& args,
                                     const RandomStrokeSettings& settings, const MeanColour& mean,
                                     BrushTipPictures& tips, const RunContext& run) {
    RenderHost& host = run.host;
    BrushEngineReport report;
    // Returns before Src or Dst is touched, leaving the strip as the caller filled it.
    if (host.previewMode() && host.paintingFrame()) return report;
    EngineProgress(host, 1, 2, 10, {}).begin();
    EnhanceLocalContrast(src, 10, mean, host);
    run.random.setSeed(kRandomStrokeSeed);
    const StrokeScheme scheme = RandomStrokeScheme(dst.width(), dst.height(), args, settings, host.paintingFrame());
    StrokeTips strokeTips;
    strokeTips.brushes = &tips;
    // A stopped run leaves the busy flag as the report was made.
    if (PaintStrokeScheme(src, dst, scheme, strokeTips, settings.finish, run)) report.busy = false;
    return report;
}

}  // namespace mq
