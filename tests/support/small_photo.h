// A small picture that behaves like a photograph for the engines, made in
// code: a sky gradient, a dark disc with a hard edge, soft stripes and fine
// grain from a fixed generator, so every size gives the same pixels on
// every run.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq::test {

inline Bitmap SmallPhoto(int width = 96, int height = 64) {
    Bitmap bmp(width, height);
    RandomGenerator grain(2024);
    const int cx = width / 3, cy = height / 2, r = height / 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool disc = (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
            const int stripe = ((x + 2 * y) / 6) % 2 ? 30 : 0;
            const int noise = grain.next(13) - 6;
            const int red = disc ? 60 + x / 2 : 150 + 100 * y / height - stripe;
            const int green = disc ? 40 : 120 + 80 * x / width;
            const int blue = disc ? 90 - y / 2 : 230 - 90 * y / height + stripe;
            const auto c = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + noise, 0, 255)); };
            SetRgb(bmp, x, y, {c(red), c(green), c(blue)});
        }
    return bmp;
}

}  // namespace mq::test
