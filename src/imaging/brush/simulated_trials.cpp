#include "imaging/brush/simulated_trials.h"

#include <algorithm>

namespace mq {

namespace {

constexpr int kLastLevel = 500;

// Tried strokes a batch holds, about one for every 100000 pixels of the
// picture, so that few of them meet a stroke laid during the batch; at
// least two, and a few for each thread of the team.
int TriesPerBatch(const Bitmap& src, const TileTeam& team) {
    if (team.helpers() == 0) return 1;
    const std::int64_t byArea = std::int64_t{src.width()} * src.height() / 100000;
    return static_cast<int>(std::clamp<std::int64_t>(byArea, 2, 4 * static_cast<std::int64_t>(team.helpers() + 1)));
}

}  // namespace

TrialsAhead::TrialsAhead(const SlotSource& source, const WorkingBrush& brush, const SimulatedBrushes& brushes,
                         std::int64_t perLevel, VectorWidth vectors, TileTeam& team)
    : source_(source),
      large_(brush),
      medium_(brushes.medium),
      small_(brushes.small),
      perLevel_(perLevel),
      vectors_(vectors),
      team_(team),
      triesPerBatch_(TriesPerBatch(source.src, team)) {}

WorkingBrush& TrialsAhead::brushOf(int k) { return k < 50 ? large_ : k < 400 ? medium_ : small_; }

const SlotStroke& TrialsAhead::take(int k, std::int64_t l, const Bitmap& dst, const BoxDifferences& differences,
                                    RandomGenerator& random) {
    if (next_ == size_) {
        drawBatch(k, l, random);
        tryBatch(dst, differences);
    }
    Planned& planned = batch_[next_++];
    random.setSeed(planned.seedAfter);
    SlotStroke& stroke = planned.stroke;
    if (!stroke.empty && std::any_of(laid_.begin(), laid_.end(), [&](const Box& b) { return b.meets(stroke.box); }))
        TryStroke(dst, source_.src, differences, brushOf(k), source_.values.acceptFactor, vectors_, stroke);
    return stroke;
}

void TrialsAhead::laid(const SlotStroke& slot) {
    if (next_ < size_) laid_.push_back(slot.changed);
}

// The slots from (k, l) on until the batch holds its tried strokes or the
// levels end, each drawn as the engine would draw it there.
void TrialsAhead::drawBatch(int k, std::int64_t l, RandomGenerator random) {
    size_ = next_ = 0;
    tried_.clear();
    laid_.clear();
    while (static_cast<int>(tried_.size()) < triesPerBatch_ && k <= kLastLevel) {
        if (size_ == batch_.size()) batch_.emplace_back();
        Planned& p = batch_[size_];
        p.k = k, p.l = l;
        DrawSlot(source_, brushOf(k), k, true, random, p.stroke);
        p.seedAfter = random.seed();
        if (!p.stroke.empty) tried_.push_back(size_);
        ++size_;
        if (++l > perLevel_ * (k > 400 ? 8 : 1)) ++k, l = 0;
    }
}

void TrialsAhead::tryBatch(const Bitmap& dst, const BoxDifferences& differences) {
    auto tryOne = [&](std::size_t i) {
        Planned& p = batch_[tried_[i]];
        TryStroke(dst, source_.src, differences, brushOf(p.k), source_.values.acceptFactor, vectors_, p.stroke);
    };
    team_.run(tried_.size(), tryOne);
}

}  // namespace mq
