/*
 * Paints a mosaic of squares or outlined discs from the largest size to the smallest, and works
 * out the sizes, attempt counts and disc runs that painting uses. For each size PaintMosaic builds
 * a MosaicTrials on the shared team, draws random spots from the generator and asks the trials
 * whether to lay there. MosaicPainter lays a square through Canvas24, or a disc through
 * MosaicDiscRuns and FillSpans. The four public entry points differ only in the tile kind and in
 * whether they make their own team.
 */
#include "imaging/shapes/adaptive_mosaics.h"

#include <algorithm>

#include "imaging/canvas24.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/allowed_cores.h"
#include "imaging/ops/preview.h"
#include "imaging/shapes/mosaic_trials.h"

namespace mq {

namespace {

enum class Tile { Square, Disc };

// Takes 10 off a channel, stopping at 0: 5 gives 0, 200 gives 190.
std::uint8_t Darker(std::uint8_t c) { return static_cast<std::uint8_t>(std::max(c - 10, 0)); }

class MosaicPainter {
public:
    MosaicPainter(Bitmap& dst, Tile tile) : dst_(dst), canvas_(dst), tile_(tile) {}

    // The square or disc in the box from (x - s, y - s) to (x + s, y + s),
    // its right and bottom edges left out.
    void lay(int x, int y, int s, Rgb fill) {
        if (tile_ == Tile::Square) {
            canvas_.fillRect({x - s, y - s, x + s, y + s}, fill);
            return;
        }
        // Moves the cached runs for size s to this spot and clips them to the picture, which
        // FillSpans requires.
        disc_.place(x, y, s, dst_.width(), dst_.height());
        FillSpans(dst_, disc_.fill(), fill);
        // The ring is painted after the fill, so the boundary pixels end up in the darker colour.
        FillSpans(dst_, disc_.ring(), {Darker(fill.r), Darker(fill.g), Darker(fill.b)});
    }

private:
    Bitmap& dst_;
    Canvas24 canvas_;
    MosaicDiscRuns disc_;
    Tile tile_;
};

ShapeEngineReport PaintMosaic(const Bitmap& src, Bitmap& dst, const EffectParameters& params, const RunContext& run,
                              Tile tile, TileTeam& team) {
    RenderHost& host = run.host;
    const bool fullRun = host.busy() && !host.manualBrushMode();
    dst = Bitmap(src.width(), src.height());  // white
    const int w = dst.width(), h = dst.height();
    EngineProgress(host, 1, 1, 50, {}).begin();
    ShapeEngineReport report;
    if (params.P4 > params.P5) report.p4Slider = params.P5;
    const MosaicSizes sizes = MosaicSizesOf(params);
    // The progress value maxSize - s runs from 0 at the largest size up to range at the smallest.
    const int range = sizes.maxSize - sizes.minSize;
    MosaicPainter painter(dst, tile);
    // Before each size, counted from the largest: the report, a pump, and in
    // the preview the mosaic so far with its line.
    EngineProgress progress(host, 1, 1, range,
                            {Beat::Report(), Beat::Pump(), Beat::Show().inPreview(), Beat::Line().inPreview()},
                            {&dst, 0, 200, range});

    for (int s = sizes.maxSize; s >= sizes.minSize; --s) {
        progress.step(sizes.maxSize - s);
        const int attempts = MosaicAttempts(w, h, s, sizes, params.P2, host.busy());
        MosaicTrials trials(src, dst, s, params.P1, team);
        for (int a = 0; a <= attempts; ++a) {
            // Passes the number of attempts left at this size, this one included: with attempts =
            // 4, the first call gets 5 and the last gets 1.
            trials.prepare(run.random, attempts + 1 - a);
            // The stop test comes before the spot is drawn, so a stop leaves Dst as far as it got
            // and skips the saturation change.
            if (progress.stopped()) return report;
            // x is drawn before y; swapping the two draws would change the picture for the same
            // generator state.
            const int x = run.random.next(w - 1);
            const int y = run.random.next(h - 1);
            if (host.busy()) progress.pumpEvents();
            const MosaicTrial trial = trials.take(x, y);
            if (!trial.laid) continue;
            painter.lay(x, y, s, trial.colour);
            trials.laid(x, y);
        }
        if (fullRun && !host.previewMode()) progress.refresh();
    }
    ChangeSaturation(dst, (params.P3 - 50) * 2, host);
    progress.complete();
    if (fullRun) progress.refresh();
    return report;
}

}  // namespace

namespace {

// The runs of `from`, moved by (left, top) and clipped to width x height.
void MovedRuns(const std::vector<RowSpan>& from, int left, int top, int width, int height, std::vector<RowSpan>& to) {
    to.clear();
    for (const RowSpan& run : from) {
        // For example, a run from 2 to 9 moved by left = -5 becomes -3 .. 4 and is clipped to 0 ..
        // 4. Rows outside the picture and runs left empty are dropped.
        const int y = run.y + top, x0 = std::max(run.x0 + left, 0), x1 = std::min(run.x1 + left, width);
        if (y >= 0 && y < height && x0 < x1) to.push_back({y, x0, x1});
    }
}

}  // namespace

void MosaicDiscRuns::place(int x, int y, int s, int width, int height) {
    // size_ starts at -1, so the first call always works the runs out.
    if (s != size_) {
        // Clipping to the box itself keeps every run inside it, so moving the runs only needs the
        // picture clip.
        const Rect box{0, 0, 2 * s, 2 * s};  // the pen keeps within the box
        spans_.ellipse(box, 1, box);
        ownFill_ = spans_.ellipseFill();
        ownRing_ = spans_.ellipseRing();
        size_ = s;
    }
    MovedRuns(ownFill_, x - s, y - s, width, height, fill_);
    MovedRuns(ownRing_, x - s, y - s, width, height, ring_);
}

MosaicSizes MosaicSizesOf(const EffectParameters& params) {
    const int p4 = std::min(params.P4, params.P5);
    return {p4 / 5 + 2, params.P5 / 5 + 3};
}

int MosaicAttempts(long long width, long long height, int size, const MosaicSizes& sizes, int p2, bool busy) {
    // Each division truncates in turn. For example, 400 x 300 at s = 10 with sizes 2 .. 23 gives
    // 120000 / 100 = 1200, then 1200 / 22 = 54. With p2 = 255 this stays 54, and 54 x 300 + 1 =
    // 16201, which is above 5000 and below the cap.
    long long n = width * height / (1LL * size * size) / (sizes.maxSize - sizes.minSize + 1);
    n = n * p2 / 255;
    n = n * 300 + 1;
    if (!busy && n < 5000) n *= 3;
    return static_cast<int>(std::min<long long>(n, 100000));
}

ShapeEngineReport PaintColouredSquares(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                       const RunContext& run) {
    // Each call makes its own team, which lasts only for this run.
    TileTeam team(TileTeam::Helpers{OtherAllowedCores()});
    return PaintColouredSquaresOn(team, src, dst, params, run);
}

ShapeEngineReport PaintColouredCircles(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                       const RunContext& run) {
    TileTeam team(TileTeam::Helpers{OtherAllowedCores()});
    return PaintColouredCirclesOn(team, src, dst, params, run);
}

ShapeEngineReport PaintColouredSquaresOn(TileTeam& team, const Bitmap& src, Bitmap& dst,
                                         const EffectParameters& params, const RunContext& run) {
    return PaintMosaic(src, dst, params, run, Tile::Square, team);
}

ShapeEngineReport PaintColouredCirclesOn(TileTeam& team, const Bitmap& src, Bitmap& dst,
                                         const EffectParameters& params, const RunContext& run) {
    return PaintMosaic(src, dst, params, run, Tile::Disc, team);
}

}  // namespace mq
