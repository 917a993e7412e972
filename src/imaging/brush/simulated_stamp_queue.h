// Strokes of the simulated brush strokes laid later, all at once and in
// their order, over bands of rows shared by a team of threads: for strokes
// painted straight into a picture that nothing reads until then (the
// underpainting's and the first levels'). A stamp blends each pixel on its
// own, so every pixel gets the strokes' stamps in their order, whatever the
// team's size. Handed the run's host, the calling thread lets the events in
// as it lays its bands.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/simulated_stamp.h"
#include "imaging/host.h"
#include "imaging/ops/tile_team.h"

namespace mq {

class StampQueue {
public:
    StampQueue(TileTeam& team, VectorWidth vectors, RenderHost* host = nullptr)
        : team_(team), vectors_(vectors), host_(host) {}

    // Keeps a stroke of `brush` (its alpha; the brush stays as it is until
    // the strokes are laid) with a copy of its colours (rows of 3 x brush
    // width bytes), its path and its opacity.
    void add(const WorkingBrush& brush, const std::uint8_t* colours, const std::vector<Point>& path, int opacity);

    // Lays the strokes kept into `canvas`, in their order, and forgets them.
    void lay(Bitmap& canvas);

private:
    struct Kept {
        const WorkingBrush* brush;
        std::size_t colours, path, steps;  // where its colours and path start in the storage below
        int opacity;
        int top, bottom;  // the rows its stamps reach, both included
    };
    TileTeam& team_;
    const VectorWidth vectors_;
    RenderHost* const host_;
    std::vector<Kept> kept_;
    std::vector<std::uint8_t> colours_;
    std::vector<Point> paths_;
};

}  // namespace mq
