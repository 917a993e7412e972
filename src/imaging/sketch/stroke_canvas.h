// Straight grey strokes darkening a drawing, centred on a pixel.
#pragma once

#include <cstdint>

#include "imaging/picture.h"
#include "imaging/sketch/gradient_angle_table.h"

namespace mq {

// The largest whole number not above v, for |v| < 2^31.
inline int FloorToInt(double v) {
    const int i = static_cast<int>(v);
    return i - (v < i);
}

// A drawing the strokes darken. Its last row and last column are never drawn
// on: a point lands only on rows 0 .. height - 2 and columns 0 .. width - 2.
class StrokeCanvas {
public:
    explicit StrokeCanvas(Bitmap& dst)
        : bits_(dst.bits()),
          stride_(dst.stride()),
          columns_(static_cast<unsigned>(dst.width() - 1)),
          rows_(static_cast<unsigned>(dst.height() - 1)) {}

    // Every channel of the pixel becomes c - darkness, at least 0.
    void darken(int x, int y, int darkness) {
        if (static_cast<unsigned>(x) >= columns_ || static_cast<unsigned>(y) >= rows_) return;
        std::uint8_t* p = bits_ + static_cast<std::size_t>(y) * stride_ + 3 * static_cast<std::size_t>(x);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] > darkness ? p[c] - darkness : 0);
    }

    // Draws points k = 0 .. bound with darkness firstDarkness - k, ending at
    // the first point whose darkness is 0 or less. Point k darkens (x - dx,
    // y - dy) and then (x + dx, y + dy), with dx = Floor(k cos t) and dy =
    // Floor(k sin t); the centre is darkened twice at k = 0.
    void stroke(int x, int y, const StrokeDirection& dir, int bound, int firstDarkness) {
        for (int k = 0; k <= bound; ++k) {
            const int darkness = firstDarkness - k;
            if (darkness <= 0) return;
            const int dx = FloorToInt(k * dir.cos);
            const int dy = FloorToInt(k * dir.sin);
            darken(x - dx, y - dy, darkness);
            darken(x + dx, y + dy, darkness);
        }
    }

    // Whether the drawing already holds pure black at (x, y).
    bool black(int x, int y) const {
        const std::uint8_t* p = bits_ + static_cast<std::size_t>(y) * stride_ + 3 * static_cast<std::size_t>(x);
        return (p[0] | p[1] | p[2]) == 0;
    }

private:
    std::uint8_t* bits_;
    std::size_t stride_;
    unsigned columns_;
    unsigned rows_;
};

}  // namespace mq
