/*
 * Builds the free-pixel bit sets from the destination: each exact-white pixel sets its bit in both
 * the row words and the column words, and every other bit stays zero.
 */
#include "imaging/region/free_pixels.h"

namespace mq {

// Word counts round up, so a width of 65 takes 2 words per row, with only bit 0 of the second in
// use.
FreePixels::FreePixels(const Bitmap& dst)
    : rowWords_((dst.width() + kBits - 1) / kBits),
      columnWords_((dst.height() + kBits - 1) / kBits),
      rows_(static_cast<std::size_t>(rowWords_) * dst.height()),
      columns_(static_cast<std::size_t>(columnWords_) * dst.width()) {
    for (int y = 0; y < dst.height(); ++y) {
        const std::uint8_t* p = dst.row(y);
        for (int x = 0; x < dst.width(); ++x, p += 3) {
            if (p[0] != 255 || p[1] != 255 || p[2] != 255) continue;
            rows_[rowOffset(y) + x / kBits] |= Word{1} << (x % kBits);
            columns_[columnOffset(x) + y / kBits] |= Word{1} << (y % kBits);
        }
    }
}

}  // namespace mq
