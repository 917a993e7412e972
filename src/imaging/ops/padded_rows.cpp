/*
 * Builds rows of a picture widened by a margin on each side and keeps the most recent ones in a
 * ring, built on demand in ascending order.
 */
#include "imaging/ops/padded_rows.h"

#include <algorithm>
#include <cstring>

namespace mq {

int PaddedSourceIndex(int padded, int size, int margin) {
    if (padded >= margin && padded < margin + size) return padded - margin;
    // Margin 5 on 100 rows: padded 3 gives row 3, padded 7 gives row 2, padded 106 gives -1, a
    // white row.
    if (padded < size && padded < margin) return padded;
    return -1;
}

void BuildPaddedRow(const Bitmap& bmp, int margin, int paddedY, std::uint8_t* out) {
    const std::size_t w = static_cast<std::size_t>(bmp.width());
    const std::size_t m = static_cast<std::size_t>(margin);
    const int y = PaddedSourceIndex(paddedY, bmp.height(), margin);
    std::memset(out, 255, 3 * (w + 2 * m));
    if (y < 0) return;
    const std::uint8_t* src = bmp.row(y);
    std::memcpy(out, src, 3 * std::min(w, m));
    std::memcpy(out + 3 * m, src, 3 * w);
}

PaddedRowRing::PaddedRowRing(const Bitmap& bmp, int margin, int slots, int first)
    : bmp_(bmp),
      margin_(margin),
      slots_(slots),
      bytes_(3 * (static_cast<std::size_t>(bmp.width()) + 2 * margin)),
      ring_(static_cast<std::size_t>(slots) * bytes_),
      built_(first) {}

std::uint8_t* PaddedRowRing::slot(int y) {
    return ring_.data() + static_cast<std::size_t>(y % slots_) * bytes_;
}

const std::uint8_t* PaddedRowRing::row(int y) {
    // Slot y mod slots is reused, so a row more than slots behind the last one built has been
    // overwritten.
    for (; built_ <= y; ++built_) BuildPaddedRow(bmp_, margin_, built_, slot(built_));
    return slot(y);
}

}  // namespace mq
