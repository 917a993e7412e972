// A working picture whose every pixel differs from its neighbours, so that a
// picture that was turned, cut, swapped or resampled never reads back as the
// one it was by chance.
#pragma once

#include <cstdint>

#include "imaging/picture.h"

namespace mq::test {

inline Bitmap Gradient(int width, int height, int seed) {
    Bitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetRgb(bmp, x, y,
                   {static_cast<std::uint8_t>(x * 2 + seed), static_cast<std::uint8_t>(y * 3),
                    static_cast<std::uint8_t>(x + y + seed)});
    return bmp;
}

}  // namespace mq::test
