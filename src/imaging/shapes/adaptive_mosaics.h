// "Pixelation" and "Colored dots": a mosaic of flat squares or outlined
// discs laid from large to small, each in the mean source colour of its
// spot, only where the painting so far is further from the source than the
// source's own variation there, or where the canvas is still white.
#pragma once

#include <vector>

#include "imaging/effect_parameters.h"
#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"
#include "imaging/shape_spans.h"
#include "imaging/shapes/mosaic_spot.h"  // the laying rule
#include "imaging/shapes/shape_report.h"

namespace mq {

// The shape sizes, largest first: MaxSize = P5 div 5 + 3 down to MinSize =
// P4 div 5 + 2, with P4 taken as P5 when it is greater.
struct MosaicSizes {
    int minSize = 0, maxSize = 0;
    bool operator==(const MosaicSizes&) const = default;
};
MosaicSizes MosaicSizesOf(const EffectParameters& params);

// N for size s on a W x H picture (the engine makes N + 1 attempts): (W x H
// div s²) div (MaxSize - MinSize + 1), times P2 div 255, times 300 plus 1,
// tripled below 5000 while no run owns the pictures (the live preview),
// capped at 100,000.
int MosaicAttempts(long long width, long long height, int size, const MosaicSizes& sizes, int p2, bool busy);

// The runs of the disc a mosaic of discs lays at the spot (x, y) for size
// s: the ellipse in the box from (x - s, y - s) to (x + s, y + s) with a
// 1-pixel pen, clipped to a picture of `width` x `height`, as ShapeSpans
// gives them. An ellipse's runs only move with its box, so they are worked
// out once a size and moved to each spot.
class MosaicDiscRuns {
public:
    void place(int x, int y, int s, int width, int height);
    const std::vector<RowSpan>& fill() const { return fill_; }
    const std::vector<RowSpan>& ring() const { return ring_; }

private:
    ShapeSpans spans_;
    int size_ = -1;
    std::vector<RowSpan> ownFill_, ownRing_;  // in the box's coordinates
    std::vector<RowSpan> fill_, ring_;
};

// Paint Dst (given Src's size, white at first) from Src, which is only read.
// Each size reports its progress and pumps; each attempt tests the stop flag
// and, while busy, pumps. In preview mode every size shows Dst in the preview
// with its progress line; in a full run (busy, no retouch brush) the result
// pane is refreshed after every size, Dst being the result picture. At the
// end the saturation changes by (P3 - 50) x 2 percent. A stop returns with
// Dst as far as it got, without the saturation change. The generator is
// drawn from as it stands. P4 above P5 is painted as P5, and the report
// moves the P4 slider there.
ShapeEngineReport PaintColouredSquares(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                       const RunContext& run);
// The same with discs inscribed in each square, outlined in the fill colour
// less 10.
ShapeEngineReport PaintColouredCircles(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                       const RunContext& run);

// Both with the trials measured ahead on `team` (mosaic_trials.h); the two
// above take one thread for each idle core. The pictures, the generator and
// the calls to the host are the same whatever the team's size.
ShapeEngineReport PaintColouredSquaresOn(TileTeam& team, const Bitmap& src, Bitmap& dst,
                                         const EffectParameters& params, const RunContext& run);
ShapeEngineReport PaintColouredCirclesOn(TileTeam& team, const Bitmap& src, Bitmap& dst,
                                         const EffectParameters& params, const RunContext& run);

}  // namespace mq
