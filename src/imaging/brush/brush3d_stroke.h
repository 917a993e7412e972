// A whole 3-D brush stroke: its stamps from start to end, each a disc of
// brush pixels laid row by row (brush3d_stamp.h), in the vectors the
// processor has.
#pragma once

#include <cstdint>

#include "imaging/brush/brush3d_stamp.h"
#include "imaging/brush/source_planes.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// What the stamps read and paint: the source's planes, the result, and the
// brush copy's alpha and shade rows with its half sizes.
struct StampCanvas {
    const SourcePlanes& src;
    Bitmap& dst;
    const std::uint8_t* alpha;
    const std::uint8_t* shade;
    int brushWidth, halfW, halfH;
};

// The stamps of a stroke from (x1, y1) to (x2, y2): for t = 1 .. steps the
// centre ((x2 t + (steps - t) x1) div steps, the same for y), rows cy - ry
// .. cy + ry - 1 inside the picture, and in row cy + oy the columns cx - rx
// .. cx + rx - 1 within discHalf[oy + ry] of cx (a half of -1 keeps none).
struct StrokeStamps {
    std::int64_t x1, y1, x2, y2, steps;
    int rx, ry;
    const int* discHalf;
};

// Paints the stroke's stamps in order; after each row, a stroke whose
// mismatches (counted on from `mismatches`) passed the paint's limit ends
// there, as does one passing it at a pixel below level 1700. False when the
// stroke ended so.
bool PaintStroke(VectorWidth vectors, const StampCanvas& canvas, const StrokeStamps& stroke, const StampPaint& paint,
                 std::int64_t& mismatches);

}  // namespace mq
