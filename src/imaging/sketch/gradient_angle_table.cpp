#include "imaging/sketch/gradient_angle_table.h"

#include <cmath>

#include "imaging/ops/idle_cores.h"
#include "imaging/ops/row_bands.h"

namespace mq {

double StrokeAngle(int gx, int gy) {
    return gx == 0 ? 3.14159 : std::atan(double(gy) / double(gx)) + 1.5707;
}

// The columns gx >= 0, each with its mirror -gx: (-gx, -gy) has the same
// quotient gy / gx, so the same angle. The table is a quarter of a million
// arc tangents, cosines and sines, shared among the allowed cores.
GradientAngleTable::GradientAngleTable() : directions_(kSide * kSide) {
    TileTeam team(TileTeam::Helpers{IdleCoreHelpers()});
    RunRowBands(team, 0, kLimit + 1, [this](int from, int to) {
        for (int gx = from; gx < to; ++gx)
            for (int gy = -kLimit; gy <= kLimit; ++gy) {
                const double t = StrokeAngle(gx, gy);
                directions_[index(gx, gy)] = directions_[index(-gx, -gy)] = {std::cos(t), std::sin(t)};
            }
    });
}

}  // namespace mq
