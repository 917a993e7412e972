#include "imaging/sketch/gradient_angle_table.h"

#include <cmath>

namespace mq {

double StrokeAngle(int gx, int gy) {
    return gx == 0 ? 3.14159 : std::atan(double(gy) / double(gx)) + 1.5707;
}

GradientAngleTable::GradientAngleTable() : directions_(kSide * kSide) {
    for (int gx = -kLimit; gx <= kLimit; ++gx)
        for (int gy = -kLimit; gy <= kLimit; ++gy) {
            const double t = StrokeAngle(gx, gy);
            directions_[index(gx, gy)] = {std::cos(t), std::sin(t)};
        }
}

}  // namespace mq
