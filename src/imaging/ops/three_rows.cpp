#include "imaging/ops/three_rows.h"

#include <algorithm>

namespace mq {

ThreeRows::ThreeRows(const Bitmap& bmp)
    : bmp_(bmp),
      previous_(3 * static_cast<std::size_t>(bmp.width())),
      current_(previous_.size()),
      sums_(previous_.size()) {}

void ThreeRows::advance(int y) {
    const std::size_t n = current_.size();
    previous_.swap(current_);
    std::copy_n(bmp_.row(y), n, current_.begin());
    inner_ = y >= 1 && y + 1 < bmp_.height();
    if (!inner_) return;
    const std::uint8_t* above = previous_.data();
    const std::uint8_t* at = current_.data();
    const std::uint8_t* below = bmp_.row(y + 1);
    for (std::size_t i = 0; i < n; ++i)
        sums_[i] = static_cast<std::uint16_t>(above[i] + at[i] + below[i]);
}

}  // namespace mq
