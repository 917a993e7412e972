/*
 * Precomputes the 90 frames of the panel shrinking into the thumbnail and growing back, each frame
 * a side, a corner and an opacity.
 */
#include "panel/docking_steps.h"

#include <cmath>

namespace mq {

std::vector<DockStep> DockingSteps(int panelLeft, int panelTop, int mainLeft, int mainTop) {
    const int cornerLeft = mainLeft + kThumbnailOffsetX, cornerTop = mainTop + kThumbnailOffsetY;
    // 89 is the number of steps less one, so the offset is zero at d = 16 and the whole distance
    // at d = 105; std::floor rounds a negative offset down, so -0.5 becomes -1.
    const double bx = (panelLeft - cornerLeft) / 89.0;
    const double by = (panelTop - cornerTop) / 89.0;
    std::vector<DockStep> steps;
    for (int d = 105; d >= 16; --d)
        steps.push_back({d * 5, cornerLeft + static_cast<int>(std::floor((d - 16) * bx)),
                         cornerTop + static_cast<int>(std::floor((d - 16) * by)), (d - 45) / 2 + 180});
    return steps;
}

std::vector<DockStep> RestoringSteps(int savedLeft, int savedTop, int mainLeft, int mainTop) {
    const int cornerLeft = mainLeft + kThumbnailOffsetX, cornerTop = mainTop + kThumbnailOffsetY;
    const int bx = savedLeft - cornerLeft, by = savedTop - cornerTop;
    std::vector<DockStep> steps;
    for (int i = 16; i <= 105; ++i)
        steps.push_back({i * 5, cornerLeft + static_cast<int>(std::floor(bx / 89.0 * (i - 16))),
                         cornerTop + static_cast<int>(std::floor(by / 89.0 * (i - 16))), (i + 45) / 2 + 180});
    return steps;
}

}  // namespace mq
