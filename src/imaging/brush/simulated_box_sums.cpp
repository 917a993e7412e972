/*
 * The constructor sums every block of the painting through changed. After that, sum adds whole
 * blocks and reads only the columns at the box's two ends directly, so a caller must report every
 * change to the painting through changed before summing. The two bitmaps are held by reference and
 * must outlive this object.
 */
#include "imaging/brush/simulated_box_sums.h"

#include <algorithm>

namespace mq {

BoxDifferences::BoxDifferences(const Bitmap& painting, const Bitmap& src, VectorWidth vectors)
    : painting_(painting),
      src_(src),
      diff_(DiffRunFor(vectors)),
      blocksPerRow_((painting.width() + kBlock - 1) / kBlock),
      blocks_(static_cast<std::size_t>(blocksPerRow_) * painting.height()) {
    changed(0, 0, painting.width() - 1, painting.height() - 1);
}

std::int64_t BoxDifferences::run(int y, int from, int to) const {
    // Each pixel is three bytes, so columns from..to - 1 are 3·(to - from) bytes; an empty or
    // reversed range gives 0.
    return from < to ? diff_(painting_.row(y) + 3 * from, src_.row(y) + 3 * from, 3 * (to - from)) : 0;
}

std::int64_t BoxDifferences::sum(int left, int top, int right, int bottom) const {
    // Blocks first .. last - 1 lie inside the columns.
    const int first = (left + kBlock - 1) / kBlock, last = (right + 1) / kBlock;
    std::int64_t total = 0;
    for (int y = top; y <= bottom; ++y) {
        if (first >= last) {
            total += run(y, left, right + 1);
            continue;
        }
        const std::int32_t* row = blocks_.data() + static_cast<std::size_t>(y) * blocksPerRow_;
        total += run(y, left, first * kBlock) + run(y, last * kBlock, right + 1);
        for (int b = first; b < last; ++b) total += row[b];
    }
    return total;
}

void BoxDifferences::changed(int left, int top, int right, int bottom) {
    if (left > right || top > bottom) return;
    const int w = painting_.width();
    for (int y = top; y <= bottom; ++y) {
        std::int32_t* row = blocks_.data() + static_cast<std::size_t>(y) * blocksPerRow_;
        // Every block the box touches is summed again in full, and the last block of a row stops
        // at the painting's width. A block is at most 64·3·255 = 48960, which fits in 32 bits.
        for (int b = left / kBlock; b <= right / kBlock; ++b)
            row[b] = static_cast<std::int32_t>(run(y, b * kBlock, std::min(w, (b + 1) * kBlock)));
    }
}

}  // namespace mq
