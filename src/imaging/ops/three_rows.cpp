/*
 * Keeps two row copies so 3 x 3 filters can overwrite a picture in place, and for inner rows sums
 * each byte with the unchanged bytes above and below.
 */
#include "imaging/ops/three_rows.h"

#include <algorithm>

namespace mq {
namespace {

// Byte by byte sums of three rows that do not overlap the sums; vectorised
// like the 3 x 3 filters' inner rows (see neighbourhood.cpp).
[[gnu::optimize("vect-cost-model=dynamic")]] void AddRows(const std::uint8_t* __restrict above,
                                                          const std::uint8_t* __restrict at,
                                                          const std::uint8_t* __restrict below,
                                                          std::uint16_t* __restrict sums,
                                                          std::size_t n) {
    // At most 3 x 255 = 765 per byte, which fits 16 bits.
    for (std::size_t i = 0; i < n; ++i)
        sums[i] = static_cast<std::uint16_t>(above[i] + at[i] + below[i]);
}

}  // namespace

ThreeRows::ThreeRows(const Bitmap& bmp, int first)
    : bmp_(bmp),
      previous_(3 * static_cast<std::size_t>(bmp.width())),
      current_(previous_.size()),
      sums_(previous_.size()) {
    // Loaded into current_ so that advance(first) swaps it into previous_ as the row above; for
    // first 0 there is none, and row 0 is not inner.
    if (first > 0) std::copy_n(bmp.row(first - 1), current_.size(), current_.begin());
}

void ThreeRows::advance(int y) {
    const std::size_t n = current_.size();
    previous_.swap(current_);
    std::copy_n(bmp_.row(y), n, current_.begin());
    // The top and bottom rows lack a neighbour, so no sums are made and columnSums() still holds
    // the previous row's.
    inner_ = y >= 1 && y + 1 < bmp_.height();
    if (!inner_) return;
    // Row y - 1 comes from the saved copy because the filter has overwritten it; row y + 1 is read
    // directly since it is still unwritten.
    AddRows(previous_.data(), current_.data(), bmp_.row(y + 1), sums_.data(), n);
}

}  // namespace mq
