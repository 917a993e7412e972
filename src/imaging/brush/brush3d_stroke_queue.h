// 3-D brush strokes laid later, all at once and in their order, over bands
// of rows shared by a team of threads: for strokes whose painting nothing
// reads until then. A stroke's end depends only on the source and its
// paint, so it is found before the stroke is kept, and the strokes go on
// from there as if it were laid; every pixel then gets the strokes' stamps
// in their order, whatever the team's size.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/brush3d_stamp_forms.h"
#include "imaging/brush/brush3d_stroke.h"
#include "imaging/ops/tile_team.h"

namespace mq {

class StrokeQueue {
public:
    StrokeQueue(TileTeam& team, VectorWidth vectors, const StampCanvas& canvas);

    // Keeps the stroke, which ends at `end` (StrokeKernels::end), to be laid.
    void add(const StrokeStamps& stroke, const StampPaint& paint, const StrokeEnd& end);

    // Lays the strokes kept, in their order, and forgets them.
    void lay();

private:
    struct Kept {
        std::size_t centres, discHalf;  // where its centres and disc start in the storage below
        std::int64_t steps;
        int rx, ry;
        StampPaint paint;
        StrokeEnd end;
        RowBand rows;
    };
    TileTeam& team_;
    const StrokeKernels& kernels_;
    const StampCanvas& canvas_;
    std::vector<Kept> kept_;
    std::vector<StampCentre> centres_;
    std::vector<int> discHalf_;
};

}  // namespace mq
