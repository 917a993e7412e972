// The tone strokes of pencil sketches 2 and 3: short strokes that shade the
// darker tones, in directions taken from the tone and the random generator.
#pragma once

#include <algorithm>
#include <array>

#include "imaging/random.h"
#include "imaging/sketch/stroke_canvas.h"

namespace mq {

class ToneStrokes {
public:
    // `lightness` is the fourth parameter: the higher, the fewer and lighter
    // the strokes.
    explicit ToneStrokes(int lightness);

    // With e the pixel's grey value, T = 382 - lightness - 2e (0 when
    // negative) gives a stroke of T div 32 + 1 points, darkness T div 12 - k,
    // at an angle of e div 8 + Random(3) radians. The draw is taken also
    // when T is 0 and nothing is drawn.
    void draw(StrokeCanvas& canvas, int x, int y, int grey, RandomGenerator& random) const {
        const int tone = std::max(0, 382 - lightness_ - 2 * grey);
        const int angle = grey / 8 + random.next(3);
        canvas.stroke(x, y, directions_[angle], tone / 32, tone / 12);
    }

private:
    int lightness_;
    // Whole angles 0 .. 33 radians: 255 div 8 + 2 at most.
    std::array<StrokeDirection, 34> directions_;
};

}  // namespace mq
