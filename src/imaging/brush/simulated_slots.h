// A stroke slot of the simulated brush strokes' levels: its draws, which
// depend only on the generator, the source and its gradient field, and for
// a stroke tried from level 15 on, the trial against the painting and its
// outcome, laid into the painting when the trial brings the box closer to
// the source.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/simulated_box_sums.h"
#include "imaging/brush/simulated_stamp.h"
#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

// The run values of the five parameters.
struct RunValues {
    int lengthDivisor, margin, countFactor, skipBelow;
    double acceptFactor;
    int colourSplit;
    int p5;

    explicit RunValues(const EffectParameters& p)
        : lengthDivisor(28 - p.P1 / 10),
          margin(p.P1 / 4),
          countFactor(p.P2 / 25 + 1),
          skipBelow(255 - p.P2),
          acceptFactor(p.P3 / 4000.0 + 1.0),
          colourSplit(p.P3 / 5 + 80),
          p5(p.P5) {}
};

// Columns left..right and rows top..bottom, both ends included.
struct StrokeBox {
    int left, top, right, bottom;
    bool empty() const { return left > right || top > bottom; }
    bool meets(const StrokeBox& b) const {
        return left <= b.right && b.left <= right && top <= b.bottom && b.top <= bottom;
    }
};

// What a slot drew, and for a tried stroke its trial.
struct SlotStroke {
    bool empty = true;  // the slot was left empty
    int opacity = 0;
    std::vector<Point> path;
    std::vector<std::uint8_t> colours;  // the brush's colours, rows of 3 x brush width bytes
    // A tried stroke: the box its error is measured over, the picture's
    // pixels its stamps cover, and the part of those inside the box.
    StrokeBox box{}, covered{}, changed{};
    // The trial: the covered pixels of the painting with the stroke laid
    // on them, rows of 3 x covered width bytes (the room may be larger),
    // and whether it is taken.
    std::vector<std::uint8_t> trial;
    bool accepted = false;
};

// What the slots read besides the generator.
struct SlotSource {
    const Bitmap& src;
    const GradientField& field;
    const RunValues& values;
    VectorWidth vectors;
};

// The draws of one slot of level k with `brush`, in the engine's order:
// the centre, the empty-slot draws, the base, the colours, the curvature,
// the length, then (a tried stroke's box first) the opacity and the path.
// The brush's colours are rewritten where it lies over Src and keep the last
// stroke's elsewhere; the slot takes a copy of them.
void DrawSlot(const SlotSource& source, WorkingBrush& brush, int k, bool tried, RandomGenerator& random,
              SlotStroke& slot);

// Lays a tried stroke on a copy of the painting's covered pixels and
// decides it: taken when the box's error before it, 32 x the summed
// differences div the box's area, exceeds the error after it times the
// accept factor. `differences` are Dst's from Src as Dst stands.
void TryStroke(const Bitmap& dst, const Bitmap& src, const BoxDifferences& differences, const WorkingBrush& brush,
               double acceptFactor, VectorWidth vectors, SlotStroke& slot);

// Lays a taken trial into Dst over its changed box and brings the
// differences up to date.
void LayTrial(const SlotStroke& slot, Bitmap& dst, BoxDifferences& differences);

}  // namespace mq
