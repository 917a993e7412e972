// The tried strokes of the simulated brush strokes' levels (15 on), drawn
// and tried ahead by a team of threads. A batch of the coming slots is
// drawn in their order from a copy of the generator, with the brush as
// those slots leave it; the batch's strokes are tried together against the
// painting as it stands before the batch, while one thread draws the batch
// after it; the engine then takes the slots in their order, and a trial
// whose box a stroke laid since may have changed is tried again. Each slot
// so gives what drawing and trying it in its turn gives, whatever the
// team's size; a team without helpers draws and tries every slot in its
// turn.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/simulated_slots.h"
#include "imaging/brush/simulated_strokes.h"
#include "imaging/ops/tile_team.h"

namespace mq {

class TrialsAhead {
public:
    // Slots l = 0 .. perLevel (x 8 after level 400) of every level from 15
    // to 500; `brush` is the large brush as the levels before 15 left it,
    // the medium and small ones start afresh at levels 50 and 400.
    TrialsAhead(const SlotSource& source, const WorkingBrush& brush, const SimulatedBrushes& brushes,
                std::int64_t perLevel, VectorWidth vectors, TileTeam& team);

    // Slot l of level k, the next in order: drawn from `random`, which moves
    // on past its draws, and when not empty tried against Dst, whose
    // differences from Src are `differences`.
    const SlotStroke& take(int k, std::int64_t l, const Bitmap& dst, const BoxDifferences& differences,
                           RandomGenerator& random);

    // The engine laid the trial of the slot it took last.
    void laid(const SlotStroke& slot);

private:
    struct Planned {
        int k;
        std::int64_t l;
        std::uint32_t seedAfter;
        SlotStroke stroke;
    };
    struct Batch {
        std::vector<Planned> slots;
        std::size_t size = 0;
        std::vector<std::size_t> tried;  // the slots that hold a stroke
        int nextK = 0;                   // the slot after the last one
        std::int64_t nextL = 0;
    };
    WorkingBrush& brushOf(int k);
    void draw(Batch& batch, int k, std::int64_t l, RandomGenerator random);
    // Tries the current batch's strokes while one thread draws the batch
    // after it.
    void tryAndDrawOn(const Bitmap& dst, const BoxDifferences& differences);

    const SlotSource source_;
    WorkingBrush large_, medium_, small_;
    const std::int64_t perLevel_;
    const VectorWidth vectors_;
    TileTeam& team_;
    const int triesPerBatch_;
    Batch batches_[2];
    int current_ = 0;
    std::size_t next_ = 0;    // in the current batch
    std::vector<StrokeBox> laid_;   // the changed boxes laid since the batch was tried
};

}  // namespace mq
