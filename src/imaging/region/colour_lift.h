// The luminance lift of the colour ink's pixels that are not inked: in the
// 0..240 hue-luminance-saturation model, the luminance gains 25 less a tenth
// of the saturation (kept within 10..255), hue and saturation stay.
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/ops/colour_cache.h"
#include "imaging/ops/vector_width.h"

namespace mq {

// One colour packed as red + green * 256 + blue * 65536.
std::uint32_t LiftedColour(std::uint32_t colour);

// Lifts `count` pixels of blue, green, red bytes in place; with AVX2 (any
// width above 16 bytes) eight at a time, computed exactly in single floats,
// otherwise one at a time through a colour cache. Every width gives the
// same bytes.
class ColourLift {
public:
    explicit ColourLift(VectorWidth width);

    void pixels(std::uint8_t* bgr, int count);

private:
    // Only for the 16-byte form: the cache only remembers what the lift gives.
    std::optional<ColourCache<std::uint32_t (*)(std::uint32_t)>> cache_;
};

}  // namespace mq
