// Summed channel distances over runs of 24-bit pixels, sixteen bytes at a
// time: what trial-and-error painters measure a candidate shape by.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace mq {

// The sum of |a - b| over every channel of `pixels` pixels.
long long PixelDistances(const std::uint8_t* a, const std::uint8_t* b, int pixels);

// One colour, ready to be measured against many runs.
class ColourDistances {
public:
    // `bgr`: one pixel's bytes.
    explicit ColourDistances(const std::uint8_t* bgr);

    // The sum of |a - colour| over every channel of `pixels` pixels.
    long long of(const std::uint8_t* a, int pixels) const;

private:
    std::uint8_t bgr_[3];
    std::uint8_t cycleBytes_[64];  // the colour repeated, from its first byte
    // Sixteen pixels' worth of the colour: the three blocks of 16 bytes a
    // run starting on a pixel meets in turn.
    __m128i cycle_[3];
};

}  // namespace mq
