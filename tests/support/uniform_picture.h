// A working picture of one grey value in every byte, for tests.
#pragma once

#include <cstdint>

#include "imaging/picture.h"

namespace mq::test {

inline Bitmap Uniform(int width, int height, std::uint8_t value) {
    Bitmap bmp(width, height);
    bmp.fill(value);
    return bmp;
}

}  // namespace mq::test
