// The sums of a row's blue, green and red bytes, in vectors of each width.
#pragma once

#include <cstdint>

#include "imaging/ops/vector_width.h"

namespace mq {

struct ChannelSums {
    std::uint64_t blue = 0, green = 0, red = 0;
    bool operator==(const ChannelSums&) const = default;
};

// The sums over `count` pixels of three bytes (blue, green, red) from `pixels`.
ChannelSums SumChannels(const std::uint8_t* pixels, int count, VectorWidth vectors);

}  // namespace mq
