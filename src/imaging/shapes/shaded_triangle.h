// A triangle whose corners carry colours, filled with the colours shaded
// smoothly between them, row by row and pixel by pixel in 32-bit floats.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "imaging/picture.h"

namespace mq {

struct ShadedVertex {
    int X = 0, Y = 0;
    float R = 0, G = 0, B = 0;
};

struct TShadedTriangle {
    std::array<ShadedVertex, 3> v;
};

// One row's run of the fill: columns first .. last (both drawn) of row y,
// the colour (red, green, blue) at the first and its step per pixel.
struct ShadedSpan {
    int y = 0, first = 0, last = -1;
    std::array<float, 3> colour{}, step{};
};

// The runs of the triangle on a picture of width x height, from the top.
// The vertices are ordered by row (a tie keeps the rule: the later of two
// vertices on the lowest row goes last, and of the first two the one on a
// row not above the other goes first). Each edge advances per row by its
// difference over its height (a height of 0 counting as 0.001); the upper
// half covers rows V0.Y .. V1.Y - 1 and the lower half V1.Y .. V2.Y - 1, so
// the bottom vertex's row is not drawn. A run starts at its left edge
// rounded half to even (at column 0, with the colour carried there, when
// the edge lies left of the picture) and ends before its right edge rounded
// (at the last column when the edge lies beyond it). Rows above the picture
// only advance the edges; the first row below it ends the fill. Every
// quotient and sum is worked in double precision and kept as a float. Rows
// above `firstRow` are walked without being handed out.
void ShadeTriangleRows(int width, int height, TShadedTriangle triangle,
                       const std::function<void(const ShadedSpan&)>& row, int firstRow = 0);

// The pixels of one run: f(x, red, green, blue) with each channel the
// current colour truncated toward zero and kept within 0..255; the colour
// then advances by its step.
template <class PixelFn>
void ForEachShadedPixel(const ShadedSpan& span, PixelFn&& f) {
    // The three channels side by side in one register; each lane's sum is
    // the float sum, as one channel alone (see below).
    using Lanes = float __attribute__((vector_size(16)));
    using Whole = int __attribute__((vector_size(16)));
    Lanes c{span.colour[0], span.colour[1], span.colour[2], 0};
    const Lanes step{span.step[0], span.step[1], span.step[2], 0};
    const Lanes zero{}, top{255, 255, 255, 255};
    for (int x = span.first; x <= span.last; ++x) {
        // Kept within 0..255 first, then truncated: the same byte as
        // truncating first, since both bounds are whole.
        Lanes kept = c > zero ? c : zero;
        kept = kept < top ? kept : top;
        const Whole b = __builtin_convertvector(kept, Whole);
        f(x, static_cast<std::uint8_t>(b[0]), static_cast<std::uint8_t>(b[1]), static_cast<std::uint8_t>(b[2]));
        // The sum of two floats worked in double precision and kept as a
        // float is their float sum, rounded once: double holds more than
        // twice a float's digits.
        c += step;
    }
}

// Fills the triangle into the picture; vertices may lie outside it.
void ShadeTriangle(Bitmap& bmp, TShadedTriangle triangle);

}  // namespace mq
