// Where a picture may hold other pixels than white: one span of columns per
// row, widened by every write and narrowed by every clearing, so that
// whitening a large box touches only the pixels that may need it.
#pragma once

#include <algorithm>
#include <vector>

#include "imaging/picture.h"

namespace mq {

class DirtyRows {
public:
    // The spans of the pixels of `bmp` that are not white.
    explicit DirtyRows(const Bitmap& bmp);

    // Row y is written from `left` to `right`, both included.
    void mark(int y, int left, int right) {
        Span& s = spans_[static_cast<std::size_t>(y)];
        s.left = std::min(s.left, left);
        s.right = std::max(s.right, right);
    }

    // Whites the pixels of `bmp` from column xa to xb and row ya to yb, all
    // included and inside the picture.
    void clear(Bitmap& bmp, int xa, int ya, int xb, int yb);

private:
    struct Span {
        int left, right;  // empty when left > right
    };
    static constexpr Span kEmpty{1 << 30, -1};
    std::vector<Span> spans_;
};

}  // namespace mq
