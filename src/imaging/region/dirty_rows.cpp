#include "imaging/region/dirty_rows.h"

#include <cstring>

namespace mq {

DirtyRows::DirtyRows(const Bitmap& bmp) : spans_(static_cast<std::size_t>(bmp.height()), kEmpty) {
    for (int y = 0; y < bmp.height(); ++y) {
        const std::uint8_t* row = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x)
            if (row[3 * x] != 255 || row[3 * x + 1] != 255 || row[3 * x + 2] != 255) mark(y, x, x);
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
