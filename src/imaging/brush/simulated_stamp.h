// The pieces of the simulated brush strokes: the gradient field, stamping a
// brush with alpha at an opacity, and walking a curved stroke.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

// The Scharr field of Src: for every inner pixel the magnitude (|H| + |V|)
// div 32 of the largest signed channel components and the direction along
// the contour, atan2(V, H) + 1.5707, or a random 0 .. 0.627 radians where the
// magnitude is 0 (drawn row by row from the top). The outermost ring keeps 0.
class GradientField {
public:
    GradientField(const Bitmap& src, RandomGenerator& random);
    int magnitude(int x, int y) const { return magnitude_[index(x, y)]; }
    double direction(int x, int y) const { return direction_[index(x, y)]; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    int width_;
    std::vector<std::int32_t> magnitude_;
    std::vector<double> direction_;
};

// Stamps `brush` with its top-left corner at (x, y) of the canvas: every
// brush pixel of alpha A > 0 inside the canvas mixes its colour in by A, and
// the mix is laid over the canvas at opacity a.
void StampBrush(Bitmap& canvas, const BrushBitmap& brush, int x, int y, int opacity);

// How a stroke bends: the chance Random(100) must pass (above `above`) and
// the range of a change of curvature (Random x range - range / 2).
struct Bend {
    int above;
    double range;
};

// Walks a stroke of steps 0..n from (x0, y0) along theta with curvature
// kappa, stamping at every step the position measured before the bend.
void WalkStroke(Bitmap& canvas, const BrushBitmap& brush, int x0, int y0, double theta, double kappa, int n,
                int opacity, const Bend& bend, RandomGenerator& random);

}  // namespace mq
