#include "imaging/sketch/gradient_angle_table.h"

#include <cmath>
#include <new>

namespace mq {

double StrokeAngle(int gx, int gy) {
    return gx == 0 ? 3.14159 : std::atan(double(gy) / double(gx)) + 1.5707;
}

GradientAngleTable::GradientAngleTable()
    : directions_(static_cast<StrokeDirection*>(std::calloc(kSide * kSide, sizeof(StrokeDirection)))) {
    if (!directions_) throw std::bad_alloc();
}

StrokeDirection GradientAngleTable::DirectionOf(int gx, int gy) {
    const double t = StrokeAngle(gx, gy);
    return {std::cos(t), std::sin(t)};
}

}  // namespace mq
