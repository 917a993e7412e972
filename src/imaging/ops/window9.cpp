#include "imaging/ops/window9.h"

#include "imaging/ops/padded_rows.h"

namespace mq {
namespace {

constexpr int kMargin = 9;
constexpr int kRing = 10;  // the nine rows of a window and the one entering next
constexpr int kFirst = 5;  // padded offset of a window's first row and column

}  // namespace

WindowSums9::WindowSums9(const Bitmap& bmp)
    : bmp_(bmp),
      paddedBytes_(3 * (static_cast<std::size_t>(bmp.width()) + 2 * kMargin)),
      ring_(kRing * paddedBytes_),
      columns_(paddedBytes_),
      sums_(3 * static_cast<std::size_t>(bmp.width())) {}

std::uint8_t* WindowSums9::slot(int paddedY) {
    return ring_.data() + static_cast<std::size_t>(paddedY % kRing) * paddedBytes_;
}

const std::uint8_t* WindowSums9::build(int paddedY) {
    std::uint8_t* row = slot(paddedY);
    BuildPaddedRow(bmp_, kMargin, paddedY, row);
    return row;
}

const std::uint8_t* WindowSums9::original() const {
    return ring_.data() + static_cast<std::size_t>((y_ + kMargin) % kRing) * paddedBytes_ +
           3 * kMargin;
}

void WindowSums9::advance(int y) {
    y_ = y;
    if (y == 0) {
        std::fill(columns_.begin(), columns_.end(), 0);
        for (int py = kFirst; py < kFirst + 9; ++py) {
            const std::uint8_t* row = build(py);
            for (std::size_t i = 0; i < paddedBytes_; ++i) columns_[i] += row[i];
        }
    } else {
        const std::uint8_t* entering = build(y + kFirst + 8);
        const std::uint8_t* leaving = slot(y + kFirst - 1);
        for (std::size_t i = 0; i < paddedBytes_; ++i)
            columns_[i] = static_cast<std::uint16_t>(columns_[i] + entering[i] - leaving[i]);
    }
    const std::size_t n = sums_.size();
    if (n == 0) return;
    const std::uint16_t* col = columns_.data() + 3 * kFirst;
    unsigned s[3] = {0, 0, 0};
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 3; ++c) s[c] += col[3 * k + c];
    for (std::size_t i = 0;; i += 3) {
        for (int c = 0; c < 3; ++c) sums_[i + c] = static_cast<std::uint16_t>(s[c]);
        if (i + 3 >= n) break;
        for (int c = 0; c < 3; ++c) s[c] += col[i + 27 + c] - col[i + c];
    }
}

}  // namespace mq
