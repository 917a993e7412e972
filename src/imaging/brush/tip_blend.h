// One row at a time of a stamp of the matched brush strokes: the pixels
// under a row of the tip take the stamp's colour by the tip's paint value v
// at each of their bytes (255 leaves a byte, 0 paints it).
#pragma once

#include <cstdint>

#include "imaging/ops/vector_width.h"

namespace mq {

// The stamp's colour, and for a blended stamp the colour it is blended
// with, each as blue, green, red.
struct TipStamp {
    int colour[3];
    int raised[3];
    bool blended;
    int below;  // the values that paint: those below this
};

class TipBlender {
public:
    // Vectors of `width` (narrowed to what the processor runs) give the same
    // bytes as one at a time.
    explicit TipBlender(const TipStamp& stamp, VectorWidth width = WidestVectors());

    // Every byte c of the `bytes` from `pixels` (whole pixels) whose value v
    // is below stamp.below becomes s = (c x v + colour x (255 - v)) shr 8,
    // or for a blended stamp ((c + raised) div 2 + s) shr 1, colour and
    // raised taken at the byte's channel. `values` holds v for each byte. A
    // count of 0 or less changes nothing.
    void row(std::uint8_t* pixels, const std::uint8_t* values, int bytes) const;

private:
    TipStamp stamp_;
    bool wide_, masked_;  // AVX2, and AVX-512's byte masks for the row's end
    // The colours byte by byte from channel 0, and on: a chunk starting at
    // byte i reads them from i mod 3.
    alignas(32) std::uint8_t colour_[48];
    alignas(32) std::uint8_t raised_[48];
};

}  // namespace mq
