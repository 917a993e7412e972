// The cartoon's block sweeps (SmoothBlocks, cartoon_stages.h) on channel
// planes, as many blocks at a time as a vector holds: the picture is split
// once into planes of its even and of its odd columns, one a channel, so
// that a sweep finds the top-left pixels of its blocks side by side in one
// plane and their right-hand neighbours in the other, whatever its offset.
// Each sweep gives the pixels of SmoothBlocks and pumps as it does, before
// every block row.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

class BlockSweeps {
public:
    // Whether a picture `width` pixels wide has a whole vector of blocks a
    // row at this width; narrower ones are swept by SmoothBlocks.
    static bool Fits(int width, VectorWidth vectors);

    BlockSweeps(const Bitmap& bmp, VectorWidth vectors);

    // One sweep of the blocks at `offset` (0 or 1), calling rows.step(j)
    // before block row j as SmoothBlocks does.
    void sweep(int offset, EngineProgress& rows);

    // The picture the sweeps so far have made.
    void writeTo(Bitmap& bmp) const;

private:
    std::uint16_t* plane(int parity, int channel) {
        return planes_.data() + static_cast<std::size_t>(parity * 3 + channel) * planeSize_;
    }

    int width_, height_, stride_;
    std::size_t planeSize_;
    VectorWidth vectors_;
    std::vector<std::uint16_t> planes_;  // [even, odd columns][blue, green, red], rows of stride_
};

}  // namespace mq
