// The mosaics' trials of one size measured ahead by a team of threads: a
// batch of spots, drawn ahead from a copy of the generator, is measured
// against the painting as it stands before the batch; the engine then takes
// the trials in their order, and one whose window a shape laid since may
// have changed is measured again. Each trial so gives what measuring it in
// its turn gives, whatever the team's size; without helpers every trial is
// measured in its turn.
#pragma once

#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/tile_team.h"
#include "imaging/random.h"
#include "imaging/shapes/mosaic_spot.h"

namespace mq {

class MosaicTrials {
public:
    // Trials of size s with margin p1 on Src and Dst, which only the
    // engine's laying changes, between the team's rounds.
    MosaicTrials(const Bitmap& src, const Bitmap& dst, int s, int p1, TileTeam& team);

    // Before the engine draws a trial's spot from `random`: measures the
    // next batch, of at most `left` trials, when the last one is used up.
    void prepare(const RandomGenerator& random, int left);

    // The trial at the spot (x, y) the engine drew, the next in order.
    MosaicTrial take(int x, int y);

    // The engine laid the shape of the spot (x, y), over x - s .. x + s - 1
    // and the same rows.
    void laid(int x, int y);

private:
    struct Spot {
        int x, y;
    };
    bool changedSince(int x, int y) const;

    const Bitmap& src_;
    const Bitmap& dst_;
    int s_, p1_;
    TileTeam& team_;
    int batch_;
    std::vector<Spot> spots_;
    std::vector<MosaicTrial> trials_;
    std::size_t next_ = 0;
    std::vector<Spot> laid_;  // the shapes laid since the batch was measured
};

}  // namespace mq
