/*
 * Plans the tried strokes of levels 15..500 in batches of slots, tries each batch's strokes in
 * parallel against the painting as it stood, and hands them back one by one in the engine's order.
 * Two batches alternate: while the team tries the current one, its first tile draws the next one
 * from the seed the current one ends on. take re-tries any stroke whose box meets one laid since
 * the trial, and laid records those boxes.
 */
#include "imaging/brush/simulated_trials.h"

#include <algorithm>

namespace mq {

namespace {

constexpr int kLastLevel = 500;

// Tried strokes a batch holds, about one for every 100000 pixels of the
// picture, so that few of them meet a stroke laid during the batch; at
// least two, and a few for each thread of the team.
int TriesPerBatch(const Bitmap& src, const TileTeam& team) {
    // Without helpers each batch holds one tried stroke, so every slot is tried in its turn. For
    // example, a 2000 x 1500 picture gives 30 by area, capped at 16 with three helpers, and a 300
    // x 300 picture gives 0, raised to 2.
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
    Batch* batch = &batches_[current_];
    // At the batch's end the following batch is reused only if it starts at slot (k, l) and was
    // drawn from the seed the generator now holds; otherwise the current batch is drawn again from
    // here with a copy of the generator.
    if (next_ == batch->size) {
        const Batch& following = batches_[1 - current_];
        const bool drawn = following.size > 0 && following.slots[0].k == k && following.slots[0].l == l &&
                           batch->size > 0 && batch->slots[batch->size - 1].seedAfter == random.seed();
        if (drawn) {
            current_ = 1 - current_;
        } else {
            draw(*batch, k, l, random);
        }
        next_ = 0;
        // The trial below sees every stroke laid so far, so earlier boxes no longer matter.
        laid_.clear();
        tryAndDrawOn(dst, differences);
        batch = &batches_[current_];
    }
    Planned& planned = batch->slots[next_++];
    // Moves the run's generator past this slot's draws, as if the engine had drawn the slot now.
    random.setSeed(planned.seedAfter);
    SlotStroke& stroke = planned.stroke;
    // A stroke laid since the trial, meeting this box, may have changed the outcome, so the stroke
    // is tried again against the current Dst.
    if (!stroke.empty && std::any_of(laid_.begin(), laid_.end(), [&](const StrokeBox& b) { return b.meets(stroke.box); }))
        TryStroke(dst, source_.src, differences, brushOf(k), source_.values.acceptFactor, vectors_, stroke);
    return stroke;
}

void TrialsAhead::laid(const SlotStroke& slot) {
    // Nothing is kept after the batch's last slot, because the next take tries a fresh batch
    // against Dst as it then stands.
    if (next_ < batches_[current_].size) laid_.push_back(slot.changed);
}

// The slots from (k, l) on until the batch holds its tried strokes or the
// levels end, each drawn as the engine would draw it there.
void TrialsAhead::draw(Batch& batch, int k, std::int64_t l, RandomGenerator random) {
    batch.size = 0;
    batch.tried.clear();
    // Empty slots are drawn but not counted, so a batch can hold many more slots than tries.
    while (static_cast<int>(batch.tried.size()) < triesPerBatch_ && k <= kLastLevel) {
        if (batch.size == batch.slots.size()) batch.slots.emplace_back();
        Planned& p = batch.slots[batch.size];
        p.k = k, p.l = l;
        DrawSlot(source_, brushOf(k), k, true, random, p.stroke);
        p.seedAfter = random.seed();
        if (!p.stroke.empty) batch.tried.push_back(batch.size);
        ++batch.size;
        // For example, with perLevel 100, levels up to 400 have slots 0..100 and levels 401 on
        // have slots 0..800.
        if (++l > perLevel_ * (k > 400 ? 8 : 1)) ++k, l = 0;
    }
    batch.nextK = k, batch.nextL = l;
}

void TrialsAhead::tryAndDrawOn(const Bitmap& dst, const BoxDifferences& differences) {
    Batch& batch = batches_[current_];
    Batch& following = batches_[1 - current_];
    // This is cleared first, so when the current batch is empty tile 0 draws nothing and take
    // cannot reuse an old following batch.
    following.size = 0;
    auto work = [&](std::size_t tile) {
        if (tile == 0) {
            if (batch.size > 0)
                draw(following, batch.nextK, batch.nextL, RandomGenerator(batch.slots[batch.size - 1].seedAfter));
            return;
        }
        Planned& p = batch.slots[batch.tried[tile - 1]];
        TryStroke(dst, source_.src, differences, brushOf(p.k), source_.values.acceptFactor, vectors_, p.stroke);
    };
    team_.run(1 + batch.tried.size(), work);
}

}  // namespace mq
