#include "imaging/shapes/mosaic_trials.h"

#include <algorithm>

namespace mq {

namespace {

// A batch's trials measure about this many window pixels in all, so that a
// round of the team is long against a thread's wake-up, and short enough
// that few of its trials meet a shape laid during the batch.
constexpr long long kBatchPixels = 1 << 17;
constexpr int kFewestTrials = 16, kMostTrials = 2048;

}  // namespace

MosaicTrials::MosaicTrials(const Bitmap& src, const Bitmap& dst, int s, int p1, TileTeam& team)
    : src_(src), dst_(dst), s_(s), p1_(p1), team_(team) {
    const long long side = s / 2 * 2 + 1;
    batch_ = static_cast<int>(std::clamp<long long>(kBatchPixels / (side * side), kFewestTrials, kMostTrials));
}

void MosaicTrials::prepare(const RandomGenerator& random, int left) {
    if (team_.helpers() == 0 || next_ < spots_.size()) return;
    RandomGenerator ahead = random;
    spots_.resize(static_cast<std::size_t>(std::min(batch_, left)));
    for (Spot& spot : spots_) {
        spot.x = ahead.next(src_.width() - 1);
        spot.y = ahead.next(src_.height() - 1);
    }
    trials_.resize(spots_.size());
    const std::size_t tiles = std::min(spots_.size(), 4 * (team_.helpers() + 1));
    auto measure = [&](std::size_t tile) {
        const std::size_t begin = spots_.size() * tile / tiles, end = spots_.size() * (tile + 1) / tiles;
        for (std::size_t i = begin; i < end; ++i)
            trials_[i] = TryMosaicSpot(src_, dst_, spots_[i].x, spots_[i].y, s_, p1_);
    };
    team_.run(tiles, measure);
    next_ = 0;
    laid_.clear();
}

MosaicTrial MosaicTrials::take(int x, int y) {
    if (next_ >= spots_.size()) return TryMosaicSpot(src_, dst_, x, y, s_, p1_);
    const std::size_t i = next_++;
    // The spots were drawn from the generator as the engine draws them.
    if (spots_[i].x != x || spots_[i].y != y || changedSince(x, y)) return TryMosaicSpot(src_, dst_, x, y, s_, p1_);
    return trials_[i];
}

void MosaicTrials::laid(int x, int y) {
    if (next_ > 0 && next_ < spots_.size()) laid_.push_back({x, y});
}

bool MosaicTrials::changedSince(int x, int y) const {
    const int r = s_ / 2;  // the window reaches r either side, the shape s before and s - 1 after
    return std::any_of(laid_.begin(), laid_.end(), [&](const Spot& shape) {
        return x - r < shape.x + s_ && shape.x - s_ <= x + r && y - r < shape.y + s_ && shape.y - s_ <= y + r;
    });
}

}  // namespace mq
