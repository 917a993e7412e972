// The byte runs of the simulated brush strokes in vectors of each width:
// the stamp's blend of a brush row into a canvas row, and the summed
// differences of two rows.
#pragma once

#include <cstdint>

#include "imaging/ops/vector_width.h"

namespace mq {

// Blends `count` channel bytes: m = (c (255 - A) + brush A) div 255, then
// c := ((255 - a) c + a m) div 255 at opacity a, byte by byte (an alpha of 0
// gives the canvas byte back).
using BlendRun = void (*)(std::uint8_t* canvas, const std::uint8_t* colour, const std::uint8_t* alpha, int count,
                          int opacity);
BlendRun BlendRunFor(VectorWidth vectors);

// The sum of |a - b| over `count` bytes.
using DiffRun = std::int64_t (*)(const std::uint8_t* a, const std::uint8_t* b, int count);
DiffRun DiffRunFor(VectorWidth vectors);

}  // namespace mq
