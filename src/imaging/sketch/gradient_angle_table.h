// The direction of an edge stroke for every Sobel gradient.
//
// An edge runs across its gradient, so a stroke drawn along the edge at the
// gradient (Gx, Gy) takes the angle ArcTan(Gy / Gx) + 1.5707, and 3.14159
// where Gx = 0. The two constants are exactly these, not pi / 2 and pi: the
// stroke points are placed with Floor, and which pixel a point lands on
// depends on them (a vertical edge's points fall one row short of k).
#pragma once

#include <cstdlib>
#include <memory>

namespace mq {

// Cosine and sine of a stroke angle, as the stroke points use them.
struct StrokeDirection {
    double cos = 0;
    double sin = 0;
};

// The stroke angle at the gradient (Gx, Gy).
double StrokeAngle(int gx, int gy);

// The directions are worked out as they are first asked for: a preview's
// crop meets a few thousand of the 261,121 gradients, and working them all
// out was most of a fresh process's preview of the edge-stroke effects. One
// thread at a time asks.
class GradientAngleTable {
public:
    // Both components run -kLimit .. kLimit.
    static constexpr int kLimit = 255;

    GradientAngleTable();

    // The cosine and sine of the stroke angle at (Gx, Gy), both within
    // -255 .. 255, worked out once with the table.
    const StrokeDirection& direction(int gx, int gy) {
        StrokeDirection& d = directions_[index(gx, gy)];
        // No direction has both parts 0: those entries are not yet worked out.
        if (d.cos == 0 && d.sin == 0) d = DirectionOf(gx, gy);
        return d;
    }

private:
    static constexpr int kSide = 2 * kLimit + 1;
    static int index(int gx, int gy) { return (gx + kLimit) * kSide + (gy + kLimit); }
    static StrokeDirection DirectionOf(int gx, int gy);

    struct Release {
        void operator()(StrokeDirection* p) const { std::free(p); }
    };
    // Zeroed memory, which the system hands out untouched until it is written.
    std::unique_ptr<StrokeDirection[], Release> directions_;
};

}  // namespace mq
