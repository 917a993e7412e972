/*
 * Hands a 3-D brush level's attempts out in order from two batches that take turns. A batch is
 * drawn from a copy of the generator, and a tile team then finds the ends of its painted strokes
 * while one thread draws the following batch from where it stopped. `take` serves the attempt the
 * generator stands at, switches to the following batch when that one starts there, and otherwise
 * redraws. It then moves the caller's generator and last stroke past that attempt. `left` must be
 * at least 1, so that a drawn batch always holds the attempt `endAndDrawOn` reads as its last.
 */
#include "imaging/brush/brush3d_attempts_ahead.h"

#include <algorithm>

namespace mq {

namespace {

// A batch holds at most this many attempts (few of them paint at the low
// levels), and is drawn until a few strokes for each thread are in it.
constexpr std::int64_t kMostAttempts = 4096;
constexpr int kStrokesPerThread = 16;

}  // namespace

// With 3 helpers a batch stops at 16 x 4 = 64 painted strokes.
AttemptsAhead::AttemptsAhead(AttemptDraws& draws, const StampCanvas& canvas, VectorWidth vectors, TileTeam& team)
    : draws_(draws),
      canvas_(canvas),
      kernels_(StrokeKernelsFor(vectors)),
      team_(team),
      strokesPerBatch_(kStrokesPerThread * static_cast<int>(team.helpers() + 1)) {}

const AttemptsAhead::Attempt& AttemptsAhead::take(int level, std::int64_t left, RandomGenerator& random,
                                                  LastStroke& last) {
    Batch* batch = &batches_[current_];
    // The current batch is spent, or the generator, level or last stroke no longer match its next
    // attempt.
    if (next_ >= batch->size || !Next(batch->attempts[next_], level, random, last)) {
        Batch& following = batches_[1 - current_];
        // The following batch was drawn from the last attempt's seedAfter, so it fits whenever the
        // engine went straight on.
        if (following.size > 0 && Next(following.attempts[0], level, random, last)) {
            current_ = 1 - current_;
        } else {
            // Drawn in place from a copy of the generator, which `take` itself moves on only at
            // the end.
            draw(*batch, level, left, random, last);
        }
        next_ = 0;
        // Ends are found for the batch now current, and the other batch is drawn in its place.
        endAndDrawOn(level);
        batch = &batches_[current_];
    }
    const Attempt& a = batch->attempts[next_++];
    // The caller's generator and last stroke end up as if this attempt's draws had run here.
    random.setSeed(a.seedAfter);
    last = a.lastAfter;
    return a;
}

// The level's attempts from here on as they come while no stroke ends its
// cycle, which changes none of them.
void AttemptsAhead::draw(Batch& batch, int level, std::int64_t left, RandomGenerator random, LastStroke last) {
    batch.size = 0;
    batch.painted.clear();
    batch.left = left;
    const std::int64_t most = std::min(left, kMostAttempts);
    while (static_cast<std::int64_t>(batch.size) < most && static_cast<int>(batch.painted.size()) < strokesPerBatch_) {
        if (batch.size == batch.attempts.size()) batch.attempts.emplace_back();
        Attempt& a = batch.attempts[batch.size];
        a.level = level;
        a.seedBefore = random.seed();
        a.lastBefore = last;
        draws_.draw(level, random, last, a.stroke);
        a.seedAfter = random.seed();
        a.lastAfter = last;
        if (a.stroke.painted) batch.painted.push_back(batch.size);
        ++batch.size;
    }
}

void AttemptsAhead::endAndDrawOn(int level) {
    Batch& batch = batches_[current_];
    Batch& following = batches_[1 - current_];
    following.size = 0;
    const Attempt& lastOne = batch.attempts[batch.size - 1];
    // For example, batch.left 10000 and size 4096 leave 5904 for the following batch; at 0 it
    // stays empty and the next `take` redraws.
    const std::int64_t left = batch.left - static_cast<std::int64_t>(batch.size);
    // Tile 0 draws the following batch, and tile i finds the end of the i-th painted stroke, so
    // the two never write the same batch.
    auto work = [&](std::size_t tile) {
        if (tile == 0) {
            if (left > 0) draw(following, level, left, RandomGenerator(lastOne.seedAfter), lastOne.lastAfter);
            return;
        }
        Attempt& a = batch.attempts[batch.painted[tile - 1]];
        std::int64_t mismatches = 0;
        a.end = kernels_.end(canvas_, a.stroke.stamps(), a.stroke.paint, mismatches);
    };
    team_.run(1 + batch.painted.size(), work);
}

}  // namespace mq
