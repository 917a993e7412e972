/*
 * Grey values for three rows share one vector, and moveTo rotates the three row pointers, so a
 * downward walk works out each row's greys only once.
 */
#include "imaging/sketch/sobel_rows.h"

#include <utility>

namespace mq {

SobelRows::SobelRows(const Bitmap& src)
    : src_(src),
      greys_(3 * static_cast<std::size_t>(src.width())),
      above_(greys_.data()),
      centre_(above_ + src.width()),
      below_(centre_ + src.width()) {}

void SobelRows::fill(int* greys, int y) const {
    const std::uint8_t* p = src_.row(y);
    for (int x = 0; x < src_.width(); ++x, p += 3) greys[x] = SketchGrey(p);
}

void SobelRows::moveTo(int y) {
    // The first call (centreRow_ is -1) or any jump refills above and centre from scratch.
    if (y == centreRow_ + 1 && centreRow_ >= 1) {
        // After both swaps the old above buffer becomes below, which the fill after this branch
        // overwrites.
        std::swap(above_, centre_);
        std::swap(centre_, below_);
    } else {
        fill(above_, y - 1);
        fill(centre_, y);
    }
    fill(below_, y + 1);
    centreRow_ = y;
}

}  // namespace mq
