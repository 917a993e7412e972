// The 3-D brush strokes' attempts below level 1500 drawn ahead. There the
// draws read only the generator and the source (the centres no longer look
// for unpainted pixels), and a level's attempts follow each other whether or
// not a stroke ends its cycle, the next cycle drawing on where it stopped.
// A batch of the level's coming attempts is drawn in order from a copy of
// the generator and the ends of its strokes are found together by a team of
// threads, one of which meanwhile draws the batch that follows; the engine
// then takes the attempts in order, and a batch is drawn anew when the one
// it stands at is not the next (a new level, or the generator elsewhere).
// Each attempt so draws and ends as in its turn, whatever the team's size.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/brush3d_attempts.h"
#include "imaging/brush/brush3d_stamp_forms.h"
#include "imaging/ops/tile_team.h"

namespace mq {

class AttemptsAhead {
public:
    AttemptsAhead(AttemptDraws& draws, const StampCanvas& canvas, VectorWidth vectors, TileTeam& team);

    struct Attempt {
        std::uint32_t seedBefore, seedAfter;
        int level;
        LastStroke lastBefore, lastAfter;
        StrokeDraw stroke;
        StrokeEnd end;  // for a painted stroke
    };

    // The attempt at `level` the generator stands at, with `last` as the
    // last painted stroke's: both are moved on past its draws. `left` is
    // how many attempts the level has left at most, this one among them.
    const Attempt& take(int level, std::int64_t left, RandomGenerator& random, LastStroke& last);

private:
    struct Batch {
        std::vector<Attempt> attempts;
        std::size_t size = 0;
        std::vector<std::size_t> painted;
        std::int64_t left = 0;  // the level's attempts left at its first, at most
    };
    static bool Next(const Attempt& a, int level, const RandomGenerator& random, const LastStroke& last) {
        return a.level == level && a.seedBefore == random.seed() && a.lastBefore == last;
    }
    void draw(Batch& batch, int level, std::int64_t left, RandomGenerator random, LastStroke last);
    // Finds the ends of the current batch's strokes while one thread draws
    // the batch after it.
    void endAndDrawOn(int level);

    AttemptDraws& draws_;
    const StampCanvas& canvas_;
    const StrokeKernels& kernels_;
    TileTeam& team_;
    const int strokesPerBatch_;
    Batch batches_[2];
    int current_ = 0;
    std::size_t next_ = 0;  // in the current batch
};

}  // namespace mq
