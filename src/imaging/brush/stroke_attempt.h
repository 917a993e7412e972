// One attempt of the stroke scheme: a stroke of the tip at a point, kept
// when it brings the painting closer to the source.
#pragma once

#include <cstdint>

#include "imaging/picture.h"

namespace mq {

struct StrokeAttempt {
    const Bitmap& src;
    Bitmap& dst;
    const Bitmap& tip;      // square; red below 250 belongs to the stroke
    std::int64_t errorStart;  // the current error before the sum
    int multiplier;
};

// The tip square has its top-left corner at (x - side shr 1, y - side shr
// 1). Over the stroke's pixels strictly inside the picture: the stroke colour
// is the mean of Src, the current error the sum of |Src - Dst| over the three
// channels (from errorStart), the threshold (error div 1024) x multiplier
// (a negative error counting as 0), and the trial error the same sum with
// the stroke blended in (Dst x a + colour x (255 - a)) shr 8 away from the
// tip's outermost rows and columns. When the trial error is below the
// threshold the stroke is drawn into Dst, clipped to it, and true returned.
bool TryStroke(const StrokeAttempt& attempt, int x, int y);

// The colour of the stroke: the mean of Src over the stroke's pixels strictly
// inside the picture, black when there are none.
Rgb StrokeColour(const Bitmap& src, const Bitmap& tip, int x, int y);

}  // namespace mq
