// Small pictures made in code for the filter tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>

#include "imaging/picture.h"
#include "support/uniform_picture.h"

namespace mq {

// Failures show the size and the pixels (R G B), row by row, of small pictures.
inline void PrintTo(const Bitmap& bmp, std::ostream* os) {
    *os << bmp.width() << "x" << bmp.height();
    if (bmp.width() * bmp.height() > 400) return;
    for (int y = 0; y < bmp.height(); ++y) {
        *os << "\n ";
        for (int x = 0; x < bmp.width(); ++x) {
            const Rgb c = GetRgb(bmp, x, y);
            *os << " " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }
}

inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

}  // namespace mq

namespace mq::test {

inline Bitmap Solid(int w, int h, Rgb c) { return Uniform(w, h, c); }

// Every byte drawn uniformly from lo .. hi, reproducibly from the seed.
inline Bitmap RandomPicture(int w, int h, unsigned seed, int lo = 0, int hi = 255) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(lo, hi);
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < 3 * w; ++i) bmp.row(y)[i] = static_cast<std::uint8_t>(byte(gen));
    return bmp;
}

}  // namespace mq::test
