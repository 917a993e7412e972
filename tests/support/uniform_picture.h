// Working pictures of one colour, for tests.
#pragma once

#include <cstdint>

#include "imaging/picture.h"

namespace mq::test {

inline Bitmap Uniform(int width, int height, std::uint8_t value) {
    Bitmap bmp(width, height);
    bmp.fill(value);
    return bmp;
}

inline Bitmap Uniform(int width, int height, Rgb colour) {
    Bitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetRgb(bmp, x, y, colour);
    return bmp;
}

}  // namespace mq::test
