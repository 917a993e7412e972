// The source as three planes of bytes, so that a brush's rows read runs of
// one channel.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace mq {

// Each plane holds width x height bytes, row by row, and kSlack bytes past
// the last pixel, so that a run of up to kSlack bytes read from any pixel
// stays inside the plane.
struct SourcePlanes {
    static constexpr int kSlack = 64;
    int width = 0, height = 0;
    std::vector<std::uint8_t> red, green, blue;
    explicit SourcePlanes(const Bitmap& src);
};

}  // namespace mq
