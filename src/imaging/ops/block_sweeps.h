// Sweeps of edge-preserving 2 x 2 blocks on channel planes, as many blocks
// at a time as a vector holds: the cartoon's (SmoothBlocks, cartoon_stages.h)
// and painting 3's (MergeBlocks, bilateral_block_smooth.h). A sweep at
// offset o takes the blocks whose top-left pixel P lies at (2i + o, 2j + o),
// a whole block inside the picture less its last row and column of blocks;
// the neighbours of P whose largest channel difference to it (red counting
// double) is below (R + G + B of P) div 30 + margin take the block's rounded
// mean with P (sum div count, plus 1 when the remainder is above count div
// 2). The picture is split once into planes of its even and of its odd
// columns, one a channel, so that a sweep finds the top-left pixels of its
// blocks side by side in one plane and their right-hand neighbours in the
// other, whatever its offset.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/host.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

class BlockSweeps {
public:
    // Whether a picture `width` pixels wide has a whole vector of blocks a
    // row at this width, and the margin is one the vectors' sixteen bits
    // hold (-25 .. 230); other sweeps are left to the plain forms.
    static bool Fits(int width, int margin, VectorWidth vectors);

    // Splits `bmp` into the planes; a `host` sees the events let in every
    // kRowsBetweenEvents rows outside the preview, as also while writeTo
    // writes the planes back.
    BlockSweeps(const Bitmap& bmp, VectorWidth vectors, RenderHost* host = nullptr);
    static constexpr int kRowsBetweenEvents = 64;

    // One sweep of the blocks at `offset` (0 or 1), calling beforeRow(j)
    // before block row j.
    template <class BeforeRow>
    void sweep(int offset, int margin, BeforeRow&& beforeRow) {
        for (int j = 0; j <= height_ / 2 - 2; ++j) {
            beforeRow(j);
            sweepRow(offset, margin, j);
        }
    }

    // The picture the sweeps so far have made.
    void writeTo(Bitmap& bmp, RenderHost* host = nullptr) const;

private:
    void sweepRow(int offset, int margin, int j);
    std::uint16_t* plane(int parity, int channel) {
        return planes_.data() + static_cast<std::size_t>(parity * 3 + channel) * planeSize_;
    }
    const std::uint16_t* plane(int parity, int channel) const {
        return planes_.data() + static_cast<std::size_t>(parity * 3 + channel) * planeSize_;
    }

    int width_, height_, stride_;
    std::size_t planeSize_;
    VectorWidth vectors_;
    std::vector<std::uint16_t> planes_;  // [even, odd columns][blue, green, red], rows of stride_
};

}  // namespace mq
