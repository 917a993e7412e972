// How the simulated brush strokes load their brush with colour before a
// stroke, pixel by pixel with draws of the generator.
#pragma once

#include <cstdint>

#include "imaging/brush/simulated_stamp.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

// The underpainting's brush: every pixel, row by row, draws r = Random(bx +
// by) and takes `colour` plus an offset, -Random(10) when r mod 3 = 0, else
// +15, clamped to 0..255.
void RecolourFlat(WorkingBrush& brush, const std::uint8_t* colour, RandomGenerator& random);

// A level stroke's colours for `brush` (rows of 3 x brush width bytes) with
// its top-left corner at (sx, sy) of Src: every pixel over Src, row by row,
// draws r = Random(bx + by), then -Random(20) as its offset when r mod 3 = 0
// (else +25), then v = Random(150) + base, and takes Src's pixel at the
// centre (x, y) when v < colourSplit, else the one under it, plus the
// offset, clamped to 0..255. The pixels off Src keep their colour and draw
// nothing.
void RecolourFromSource(std::uint8_t* colours, const WorkingBrush& brush, const Bitmap& src, int x, int y, int sx,
                        int sy, int base, int colourSplit, RandomGenerator& random,
                        VectorWidth vectors = WidestVectors());

}  // namespace mq
