#include "imaging/region/dirty_rows.h"

#include <cstring>

#include "imaging/ops/bytes_at_most.h"

namespace mq {

DirtyRows::DirtyRows(const Bitmap& bmp) : spans_(static_cast<std::size_t>(bmp.height()), kEmpty) {
    // A pixel is not white when one of its bytes is below 255.
    for (int y = 0; y < bmp.height(); ++y) {
        const ColumnRange dark = PixelsWithAByteAtMost(bmp.row(y), bmp.width(), 254);
        if (!dark.empty()) mark(y, dark.lo, dark.hi);
    }
}

void DirtyRows::clear(Bitmap& bmp, int xa, int ya, int xb, int yb) {
    for (int y = ya; y <= yb; ++y) {
        Span& s = spans_[static_cast<std::size_t>(y)];
        const int left = std::max(s.left, xa), right = std::min(s.right, xb);
        if (left > right) continue;
        std::memset(bmp.pixel(left, y), 255, static_cast<std::size_t>(right - left + 1) * 3);
        // What stays possibly written: the span's parts outside the box.
        if (xa <= s.left && xb >= s.right) s = kEmpty;
        else if (xa <= s.left) s.left = xb + 1;
        else if (xb >= s.right) s.right = xa - 1;
    }
}

}  // namespace mq
