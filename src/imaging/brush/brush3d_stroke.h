// A whole 3-D brush stroke: its stamps from start to end, each a disc of
// brush pixels laid row by row (brush3d_stamp.h), in the vectors the
// processor has, on the calling thread or over bands of rows shared by a
// team of threads.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/brush3d_stamp.h"
#include "imaging/brush/source_planes.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// The columns first .. last - 1 of a brush row that hold its pixels of
// alpha 15 or more, the only ones a stamp paints or counts (none when
// first = last).
struct BrushSpan {
    int first, last;
};

// What the stamps read and paint: the source's planes, the result, and the
// brush copy's alpha and shade rows with its half sizes and spans.
struct StampCanvas {
    const SourcePlanes& src;
    Bitmap& dst;
    const std::uint8_t* alpha;
    const std::uint8_t* shade;
    int brushWidth, halfW, halfH;
    const BrushSpan* spans;
};

struct StampCentre {
    int x, y;
};

// The stamps of a stroke: centres[t - 1] for t = 1 .. steps, rows cy - ry
// .. cy + ry - 1 inside the picture, and in row cy + oy the columns cx - rx
// .. cx + rx - 1 within discHalf[oy + ry] of cx (a half of -1 keeps none).
struct StrokeStamps {
    std::int64_t steps;
    int rx, ry;
    const int* discHalf;
    const StampCentre* centres;
};

// The centres of the steps from (x1, y1) to (x2, y2): ((x2 t + (steps - t)
// x1) div steps, the same for y) for t = 1 .. steps, where steps is at
// least the larger of |x2 - x1| and |y2 - y1|.
void StampCentresOf(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t steps,
                    std::vector<StampCentre>& centres);

// Paints the stroke's stamps in order; after each row, a stroke whose
// mismatches (counted on from `mismatches`) passed the paint's limit ends
// there, as does one passing it at a pixel below level 1700. False when the
// stroke ended so.
bool PaintStroke(VectorWidth vectors, const StampCanvas& canvas, const StrokeStamps& stroke, const StampPaint& paint,
                 std::int64_t& mismatches);

// The same strokes over bands of rows, each band painted by one thread of
// the team with every stamp's rows in it. A stamp's mismatches depend only
// on the source and the paint, so the bands first count them, the stroke's
// end is found from the counts in their order, and the bands then paint up
// to it: every pixel gets its stamps in the stroke's order and the stroke
// ends where PaintStroke ends it, whatever the team's size.
class BandedStrokes {
public:
    explicit BandedStrokes(TileTeam& team) : team_(team) {}

    // Whether the stroke has enough pixels for the team to share; a team
    // without helpers shares none.
    bool worthSharing(const StrokeStamps& stroke) const;

    bool paint(VectorWidth vectors, const StampCanvas& canvas, const StrokeStamps& stroke, const StampPaint& paint,
               std::int64_t& mismatches);

private:
    TileTeam& team_;
    std::vector<std::int32_t> perStamp_;  // the bands' mismatches, band after band, stamp by stamp
    std::vector<std::int32_t> perRow_;
};

}  // namespace mq
