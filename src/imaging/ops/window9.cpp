/*
 * Keeps the 9 x 9 window sums in two running layers: nine-row sums per padded byte column, slid
 * down one row per call, then nine-column sums slid across the row. advance must be called with y
 * = first_ first and then each following row in turn.
 */
#include "imaging/ops/window9.h"

#include <algorithm>

namespace mq {
namespace {

constexpr int kMargin = 9;
constexpr int kRing = 10;  // the nine rows of a window and the one entering next
constexpr int kFirst = 5;  // padded offset of a window's first row and column

}  // namespace

WindowSums9::WindowSums9(const Bitmap& bmp, int first)
    : rows_(bmp, kMargin, kRing, first + kFirst),
      columns_(3 * (static_cast<std::size_t>(bmp.width()) + 2 * kMargin)),
      sums_(3 * static_cast<std::size_t>(bmp.width())),
      first_(first) {}

void WindowSums9::advance(int y) {
    const std::size_t paddedBytes = columns_.size();
    if (y == first_) {
        std::fill(columns_.begin(), columns_.end(), 0);
        for (int py = y + kFirst; py < y + kFirst + 9; ++py) {
            const std::uint8_t* row = rows_.row(py);
            for (std::size_t i = 0; i < paddedBytes; ++i) columns_[i] += row[i];
        }
    } else {
        // From row y - 1 to y, padded row y + 13 enters and y + 4 leaves; a column sum reaches at
        // most 9 x 255 = 2295, so uint16 holds it.
        const std::uint8_t* entering = rows_.row(y + kFirst + 8);
        const std::uint8_t* leaving = rows_.row(y + kFirst - 1);
        for (std::size_t i = 0; i < paddedBytes; ++i)
            columns_[i] = static_cast<std::uint16_t>(columns_[i] + entering[i] - leaving[i]);
    }
    original_ = rows_.row(y + kMargin) + 3 * kMargin;
    const std::size_t n = sums_.size();
    if (n == 0) return;
    // Pixel 0's window starts at padded column 5, 15 bytes in; each step right adds column x + 14,
    // 27 bytes on, and drops column x + 5. A sum stays below 81 x 255 = 20655.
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
