/*
 * Copies each added stroke's centres and disc halves into shared vectors, with each Kept holding
 * offsets into them, so the caller's arrays need not outlive add. lay splits the picture into
 * bands of rows; each band paints every kept stroke's rows within it, in the order added, then
 * everything is forgotten.
 */
#include "imaging/brush/brush3d_stroke_queue.h"

#include <algorithm>

namespace mq {

StrokeQueue::StrokeQueue(TileTeam& team, VectorWidth vectors, const StampCanvas& canvas)
    : team_(team), kernels_(StrokeKernelsFor(vectors)), canvas_(canvas) {}

void StrokeQueue::add(const StrokeStamps& stroke, const StampPaint& paint, const StrokeEnd& end) {
    if (stroke.steps <= 0) return;
    const int h = canvas_.dst.height();
    const RowBand first = StampRows(stroke, 1, h), last = StampRows(stroke, stroke.steps, h);
    // The stroke's rows run from its first stamp's rows to its last stamp's rows.
    kept_.push_back({centres_.size(), discHalf_.size(), stroke.steps, stroke.rx, stroke.ry, paint, end,
                     {std::min(first.first, last.first), std::max(first.last, last.last)}});
    centres_.insert(centres_.end(), stroke.centres, stroke.centres + stroke.steps);
    // One disc half for each row offset from -ry to ry.
    discHalf_.insert(discHalf_.end(), stroke.discHalf, stroke.discHalf + 2 * std::max(stroke.ry, 0) + 1);
}

void StrokeQueue::lay() {
    if (kept_.empty()) return;
    const int h = canvas_.dst.height();
    // For example, h = 100 with one helper gives 100 / 8 = 12, clamped to 6 bands.
    const int bands = std::clamp(h / 8, 1, static_cast<int>(3 * (team_.helpers() + 1)));
    auto band = [&](std::size_t b) {
        const RowBand rows{static_cast<int>(std::int64_t{h} * static_cast<std::int64_t>(b) / bands),
                           static_cast<int>(std::int64_t{h} * static_cast<std::int64_t>(b + 1) / bands)};
        for (const Kept& k : kept_) {
            const RowBand in{std::max(rows.first, k.rows.first), std::min(rows.last, k.rows.last)};
            if (in.first >= in.last) continue;
            // Rebuilt from offsets, since the vectors may have moved their storage as strokes were
            // added.
            const StrokeStamps stroke{k.steps, k.rx, k.ry, discHalf_.data() + k.discHalf, centres_.data() + k.centres};
            kernels_.paintBand(canvas_, stroke, k.paint, in, k.end);
        }
    };
    team_.run(static_cast<std::size_t>(bands), band);
    kept_.clear();
    centres_.clear();
    discHalf_.clear();
}

}  // namespace mq
