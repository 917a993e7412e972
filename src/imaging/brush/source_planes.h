// The source as three planes of bytes, so that a brush's rows read runs of
// one channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"

namespace mq {

// Each plane holds width x height bytes, row by row, with kSlack bytes
// before the first and past the last pixel, so that a run of up to kSlack
// bytes read from a window that touches the picture stays inside the plane:
// tips are at most 256 pixels, their padded rows at most 256 wide.
class SourcePlanes {
public:
    static constexpr int kSlack = 512;

    // The rows are shared by the team.
    SourcePlanes(const Bitmap& src, TileTeam& team);

    int width = 0, height = 0;
    const std::uint8_t* red() const { return bytes_.get() + kSlack; }
    const std::uint8_t* green() const { return bytes_.get() + plane_ + kSlack; }
    const std::uint8_t* blue() const { return bytes_.get() + 2 * plane_ + kSlack; }

private:
    std::size_t plane_;
    std::unique_ptr<std::uint8_t[]> bytes_;  // written once, by rows, without filling first
};

}  // namespace mq
