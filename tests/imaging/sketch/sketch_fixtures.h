// Small pictures and probes for the sketch engines' tests.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq::test {

// Pixel (x, y) becomes the grey v.
inline void SetGrey(Bitmap& bmp, int x, int y, int v) {
    SetRgb(bmp, x, y, {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)});
}

// A grey picture whose column x holds greys[x] on every row.
inline Bitmap GreyColumns(std::initializer_list<int> greys, int height) {
    Bitmap bmp(static_cast<int>(greys.size()), height);
    int x = 0;
    for (int v : greys) {
        for (int y = 0; y < height; ++y) SetGrey(bmp, x, y, v);
        ++x;
    }
    return bmp;
}

// A grey picture whose row y holds greys[y] in every column.
inline Bitmap GreyRows(std::initializer_list<int> greys, int width) {
    Bitmap bmp(width, static_cast<int>(greys.size()));
    int y = 0;
    for (int v : greys) {
        for (int x = 0; x < width; ++x) SetGrey(bmp, x, y, v);
        ++y;
    }
    return bmp;
}

// The red byte, for pictures whose three channels are equal.
inline int Red(const Bitmap& bmp, int x, int y) { return GetRgb(bmp, x, y).r; }

// How many draws lead from one generator state to another (-1 beyond limit).
inline long long DrawsBetween(std::uint32_t from, std::uint32_t to, long long limit = 10'000'000) {
    RandomGenerator probe(from);
    for (long long n = 0; n <= limit; ++n) {
        if (probe.seed() == to) return n;
        probe.next(1);
    }
    return -1;
}

// The first seed from which the first draw Random(n) gives `value`.
inline std::uint32_t SeedDrawing(int n, int value) {
    std::uint32_t seed = 0;
    while (RandomGenerator(seed).next(n) != value) ++seed;
    return seed;
}

// Every pixel whose (x, y) is not in `except` is white.
template <class Except>
bool WhiteExcept(const Bitmap& bmp, Except except) {
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if (!except(x, y) && !(GetRgb(bmp, x, y) == Rgb{255, 255, 255})) return false;
    return true;
}

}  // namespace mq::test
