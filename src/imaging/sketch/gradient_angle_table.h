// The direction of an edge stroke for every Sobel gradient.
//
// An edge runs across its gradient, so a stroke drawn along the edge at the
// gradient (Gx, Gy) takes the angle ArcTan(Gy / Gx) + 1.5707, and 3.14159
// where Gx = 0. The two constants are exactly these, not pi / 2 and pi: the
// stroke points are placed with Floor, and which pixel a point lands on
// depends on them (a vertical edge's points fall one row short of k).
#pragma once

#include <vector>

namespace mq {

// Cosine and sine of a stroke angle, as the stroke points use them.
struct StrokeDirection {
    double cos = 0;
    double sin = 0;
};

// The stroke angle at the gradient (Gx, Gy).
double StrokeAngle(int gx, int gy);

class GradientAngleTable {
public:
    // Both components run -kLimit .. kLimit.
    static constexpr int kLimit = 255;

    GradientAngleTable();

    // The cosine and sine of the stroke angle at (Gx, Gy), both within
    // -255 .. 255, worked out once with the table.
    const StrokeDirection& direction(int gx, int gy) const { return directions_[index(gx, gy)]; }

private:
    static constexpr int kSide = 2 * kLimit + 1;
    static int index(int gx, int gy) { return (gx + kLimit) * kSide + (gy + kLimit); }

    std::vector<StrokeDirection> directions_;
};

}  // namespace mq
