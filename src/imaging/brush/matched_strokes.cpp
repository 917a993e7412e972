/*
 * Sets up and runs the matched brush-stroke engine. PaintMatchedBrushStrokes only checks its
 * arguments, builds a MatchedSource (colour planes, then edge map) and hands over to
 * PaintMatchedBrushStrokesFrom, which checks again so it can also be called alone with a source
 * made beforehand. That function reseeds the generator, turns the working tip into the oriented
 * tips, derives the stamping threshold from tip 0's ink and runs the stamping pass and then the
 * grid pass on one MatchedRun. A stop seen in the stamping pass skips the grid pass.
 */
#include "imaging/brush/matched_strokes.h"

#include <stdexcept>

#include "imaging/brush/matched_passes.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/quarter_turn.h"
#include "imaging/ops/rotate.h"

namespace mq {

namespace {

constexpr std::uint32_t kMatchedSeed = 1969;

// Tip k is the working tip scaled to the brush size and turned by 18 k
// degrees; the quarter turns come from the quarter-turn copy, 0 degrees
// turning counter-clockwise.
std::array<Bitmap, OrientedTips::kCount> TurnTips(const Bitmap& workingTip, int size, RenderHost& host) {
    // Scaled once, so every orientation turns the same size x size copy; e.g. k = 5 gives 90
    // degrees and takes the exact quarter-turn copy instead of a resampled rotation.
    Bitmap scaled(size, size);
    SmoothResize(workingTip, scaled);
    std::array<Bitmap, OrientedTips::kCount> tips;
    for (int k = 0; k < OrientedTips::kCount; ++k) {
        const int angle = 18 * k;
        if (angle % 90 == 0)
            Rotate90Copy(angle, scaled, tips[k]);
        else
            RotateBitmap(host, scaled, tips[k], angle);
    }
    return tips;
}

// The ink of tip 0: the sum of 255 - v over its pixels with v below 245.
std::int64_t InkSum(const OrientedTips& tips) {
    // Only the unturned tip 0 is measured: a pixel of 200 adds 55, one of 245 or above adds
    // nothing.
    std::int64_t sum = 0;
    for (const std::uint8_t v : tips.value[0])
        if (v < 245) sum += 255 - v;
    return sum;
}

void CheckArguments(const Bitmap& src, const Bitmap& dst, int brushSize) {
    if (src.width() != dst.width() || src.height() != dst.height())
        throw std::invalid_argument("PaintMatchedBrushStrokes: the two pictures differ in size");
    if (brushSize < 1 || brushSize > 256)
        throw std::invalid_argument("PaintMatchedBrushStrokes: brush size " + std::to_string(brushSize) +
                                    " is not 1..256");
}

}  // namespace

MatchedSource::MatchedSource(const Bitmap& src, TileTeam& team, RenderHost& host) : planes(src, team) {
    EngineProgress(host).admitEvents();
    edges = MakeEdgeMap(src, team);
}

void PaintMatchedBrushStrokes(const Bitmap& src, Bitmap& dst, int brushSize, int strokesPerCell,
                              int chanceRange, int pass, const MatchedStrokeSettings& settings,
                              BrushTipPictures& tips, const RunContext& run) {
    CheckArguments(src, dst, brushSize);
    EngineProgress events(run.host);
    // Nothing has been read or painted yet, so a stop here leaves Dst untouched.
    if (events.stopped()) return;  // before the source is read
    // A team with no helpers, used when the settings bring none, so the planes and edge map are
    // made on this thread.
    TileTeam alone(TileTeam::Helpers{0});
    events.admitEvents();
    const MatchedSource source(src, settings.team ? *settings.team : alone, run.host);
    events.admitEvents();
    PaintMatchedBrushStrokesFrom(source, src, dst, brushSize, strokesPerCell, chanceRange, pass, settings, tips, run);
}

void PaintMatchedBrushStrokesFrom(const MatchedSource& source, const Bitmap& src, Bitmap& dst, int brushSize,
                                  int strokesPerCell, int chanceRange, int pass, const MatchedStrokeSettings& settings,
                                  BrushTipPictures& tips, const RunContext& context) {
    RenderHost& host = context.host;
    RandomGenerator& random = context.random;
    CheckArguments(src, dst, brushSize);
    EngineProgress stages(host);
    if (stages.stopped()) return;
    // Raises an odd size to the next even one (7 gives 8, 8 stays 8).
    const int size = brushSize + brushSize % 2;
    // Reseeded before anything draws from the generator, so equal arguments repeat the same
    // strokes.
    random.setSeed(kMatchedSeed);
    // Tips and cells start empty and the counts and threshold at zero; the steps below fill them
    // in this order.
    MatchedRun run{src, dst, strokesPerCell, chanceRange, pass, settings, random, host, source.planes, source.edges,
                   {}, {}, 0, 0, 0};
    stages.pumpEvents();
    LoadWorkingTip(tips, 1, pass == 1 ? 2 : 7);
    run.tips.build(TurnTips(tips.workingTip, size, host));
    run.makeCells();
    // The tips must be built first, since InkSum reads tip 0. E.g. ink 10000 and p3 = 25 give
    // 10000 x 100 div 5 = 200000; a larger p3 lowers the threshold, so fewer pixels match closely
    // enough to stamp.
    run.stampThreshold = InkSum(run.tips) * (125 - settings.p3) / 5;
    // A stop leaves the strokes painted so far in Dst and skips the grid pass.
    if (!RunStampingPass(run)) return;
    if (!RunGridPass(run)) return;
    stages.pumpEvents();
}

}  // namespace mq
