/*
 * Sets every pixel's bit to uncovered, then keeps each row's open count and the first and last
 * open rows in step as cover() clears bits.
 */
#include "imaging/shapes/uncovered_pixels.h"

#include <algorithm>

namespace mq {

UncoveredPixels::UncoveredPixels(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rowWords_((width_ + kBits - 1) / kBits) {
    reset();
}

void UncoveredPixels::reset() {
    // A picture with no columns gets no rows, so allCovered holds at once.
    const std::size_t rows = static_cast<std::size_t>(width_ > 0 ? height_ : 0);
    bits_.assign(rows * rowWords_, ~Word{0});
    // The bits past the last column stay covered.
    if (width_ % kBits != 0)
        for (std::size_t y = 0; y < rows; ++y) bits_[(y + 1) * rowWords_ - 1] = ~Word{0} >> (kBits - width_ % kBits);
    open_.assign(rows, width_);
    firstOpenRow_ = rows > 0 ? 0 : height_;
    lastOpenRow_ = static_cast<int>(rows) - 1;
}

void UncoveredPixels::rowCovered(int y, int pixels) {
    open_[static_cast<std::size_t>(y)] -= pixels;
    while (firstOpenRow_ <= lastOpenRow_ && open_[static_cast<std::size_t>(firstOpenRow_)] == 0) ++firstOpenRow_;
    while (lastOpenRow_ >= firstOpenRow_ && open_[static_cast<std::size_t>(lastOpenRow_)] == 0) --lastOpenRow_;
    // With no row left open, the first open row moves to the height, which is what allCovered
    // tests.
    if (firstOpenRow_ > lastOpenRow_) firstOpenRow_ = height_;
}

}  // namespace mq
