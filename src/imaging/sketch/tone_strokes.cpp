/*
 * Builds the 34 stroke directions once, one for each whole radian from 0 to 33.
 */
#include "imaging/sketch/tone_strokes.h"

#include <cmath>

namespace mq {

ToneStrokes::ToneStrokes(int lightness) : lightness_(lightness) {
    for (int u = 0; u < static_cast<int>(directions_.size()); ++u)
        directions_[u] = {std::cos(double(u)), std::sin(double(u))};
}

}  // namespace mq
