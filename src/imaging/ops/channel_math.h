// Small arithmetic the per-channel operations share.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "imaging/picture.h"

namespace mq {

// Above 255 gives 255, then below 0 gives 0.
inline std::uint8_t Clamp255(std::int64_t v) {
    return static_cast<std::uint8_t>(v > 255 ? 255 : v < 0 ? 0 : v);
}

// Pixel indices are limited to 0 .. 32767 in every operation; only those
// that walk a table of row addresses are limited in height as well.
inline void CheckColumns(const Bitmap& bmp) {
    CheckPictureLimits(bmp.width(), bmp.height(), kMaxColumns, std::numeric_limits<int>::max());
}

// d * Percent div 100 for every signed distance d = -255 .. 255, at index
// d + 255, in 64 bits so that no percentage overflows.
inline std::array<std::int64_t, 511> PercentOfDistance(int percent) {
    std::array<std::int64_t, 511> table;
    for (int d = -255; d <= 255; ++d) table[d + 255] = std::int64_t{d} * percent / 100;
    return table;
}

}  // namespace mq
