// One attempt of the stroke scheme: whether a stroke of the tip at a point
// brings the painting closer to the source, and laying it when it does.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/stroke_planes.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"

namespace mq {

struct StrokeTrial {
    std::int64_t errorStart;  // the current error before the sum
    int multiplier;
};

// What a trial decides: whether the stroke is kept, and its colour (red,
// green, blue); four bytes, so that a team's verdicts share few cache lines.
struct StrokeVerdict {
    bool keep = false;
    std::uint8_t colour[3] = {0, 0, 0};
};

// The tip square of an attempt at (x, y) has its top-left corner at (x -
// side shr 1, y - side shr 1). Over the stroke's pixels strictly inside the
// picture the stroke colour is the mean of Src, the current error the sum
// of |Src - Dst| over the three channels (from errorStart), the threshold
// (error div 1024) x multiplier, a negative error counting as 0, and the
// trial error the same sum with the stroke blended into Dst where it
// paints. The stroke is kept when the trial error is below the threshold.
// Reads only; every width gives the same verdict.
StrokeVerdict JudgeStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                          const StrokeTrial& trial, int x, int y, VectorWidth width = WidestVectors());

// The same with a large trial's rows shared in bands by `team`.
StrokeVerdict JudgeStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                          const StrokeTrial& trial, int x, int y, TileTeam& team);

// Brings the first rows a trial at (x, y) reads towards the processor, for
// an attempt judged next.
void FetchStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip, int x, int y);

// Blends a kept stroke of `colour` into every pixel it paints inside Dst,
// the picture's border rows and columns too.
void LayStroke(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y,
               VectorWidth width = WidestVectors());
void LayStroke(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y,
               TileTeam& team);

// Judges the stroke and lays it when it is kept, leaving the painting as
// JudgeStroke then LayStroke do. A trial that starts from a positive error
// (the first phase's bonus, whose strokes are nearly all kept) over a
// square within the picture's inner rows and columns blends the stroke in
// as it sums, in one pass instead of two, keeping the bytes it replaces in
// `scratch` and putting them back when the trial error reaches the
// threshold.
StrokeVerdict JudgeAndLayStroke(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip,
                                const StrokeTrial& trial, int x, int y, std::vector<std::uint8_t>& scratch,
                                VectorWidth width = WidestVectors());
StrokeVerdict JudgeAndLayStroke(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip,
                                const StrokeTrial& trial, int x, int y, std::vector<std::uint8_t>& scratch,
                                TileTeam& team);

// Both: true when the stroke was kept and laid.
inline bool TryStroke(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip, const StrokeTrial& trial,
                      int x, int y, VectorWidth width = WidestVectors()) {
    const StrokeVerdict verdict = JudgeStroke(src, dst, tip, trial, x, y, width);
    if (verdict.keep) LayStroke(dst, tip, verdict.colour, x, y, width);
    return verdict.keep;
}

}  // namespace mq
