#include "imaging/brush/brush3d_attempts_ahead.h"

#include <algorithm>

namespace mq {

namespace {

// A batch holds at most this many attempts (few of them paint at the low
// levels), and is drawn until a few strokes for each thread are in it.
constexpr std::int64_t kMostAttempts = 512;
constexpr int kStrokesPerThread = 4;

}  // namespace

AttemptsAhead::AttemptsAhead(AttemptDraws& draws, const StampCanvas& canvas, VectorWidth vectors, TileTeam& team)
    : draws_(draws),
      canvas_(canvas),
      kernels_(StrokeKernelsFor(vectors)),
      team_(team),
      strokesPerBatch_(kStrokesPerThread * static_cast<int>(team.helpers() + 1)) {}

const AttemptsAhead::Attempt& AttemptsAhead::take(int level, std::int64_t left, RandomGenerator& random,
                                                  LastStroke& last) {
    const bool next = next_ < size_ && batch_[next_].level == level && batch_[next_].seedBefore == random.seed() &&
                      batch_[next_].lastBefore == last;
    if (!next) drawBatch(level, left, random, last);
    const Attempt& a = batch_[next_++];
    random.setSeed(a.seedAfter);
    last = a.lastAfter;
    return a;
}

// The level's attempts from here on as they come while no stroke ends its
// cycle, which changes none of them.
void AttemptsAhead::drawBatch(int level, std::int64_t left, RandomGenerator random, LastStroke last) {
    size_ = next_ = 0;
    painted_.clear();
    const std::int64_t most = std::clamp<std::int64_t>(left, 1, kMostAttempts);
    while (static_cast<std::int64_t>(size_) < most && static_cast<int>(painted_.size()) < strokesPerBatch_) {
        if (size_ == batch_.size()) batch_.emplace_back();
        Attempt& a = batch_[size_];
        a.level = level;
        a.seedBefore = random.seed();
        a.lastBefore = last;
        draws_.draw(level, random, last, a.stroke);
        a.seedAfter = random.seed();
        a.lastAfter = last;
        if (a.stroke.painted) painted_.push_back(size_);
        ++size_;
    }
    auto findEnd = [&](std::size_t i) {
        Attempt& a = batch_[painted_[i]];
        std::int64_t mismatches = 0;
        a.end = kernels_.end(canvas_, a.stroke.stamps(), a.stroke.paint, mismatches);
    };
    team_.run(painted_.size(), findEnd);
}

}  // namespace mq
