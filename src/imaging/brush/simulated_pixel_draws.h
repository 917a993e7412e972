// The draws with which a level stroke of the simulated brush strokes loads
// its brush with colour, a run of brush pixels of one row at a time, in
// vectors where the processor has them: each pixel's draws depend on the
// one before only through how many draws it made, so the vector form draws
// eight pixels' every possible first draw at once, straight from the
// generator's state before them, and then follows the one path through
// them that the draws take.
#pragma once

#include <cstdint>

#include "imaging/ops/vector_width.h"
#include "imaging/random.h"

namespace mq {

// For pixels j = 0 .. count - 1 in order: r = Random(n0 + j), then when r
// mod 3 = 0 an offset -Random(20) (else the offset is +25), then v =
// Random(150) + base; offsets[j] gets the offset and nearCentre[j] whether
// v < split. `random` is moved on past the draws. Random(n) with n below 512.
using PixelDraws = void (*)(RandomGenerator& random, int n0, int count, int base, int split, std::int8_t* offsets,
                            std::uint8_t* nearCentre);
PixelDraws PixelDrawsFor(VectorWidth vectors);

}  // namespace mq
