#include "imaging/region/region_statistics.h"

#include <cstdint>
#include <vector>

namespace mq {

namespace {

// The painting box from the top and bottom marked row of each column of
// the box (-1 where a column has none). Within a column only its top pixel
// can lower the least edges; the pixels below it can only raise the
// greatest, the bottom one most.
void PaintingBox(const std::vector<int>& top, const std::vector<int>& bottom, int left, int w, int h,
                 RegionStatistics& stats) {
    const auto extend = [](int& least, int& greatest, int v) {
        if (v < least) least = v;
        else if (v > greatest) greatest = v;
    };
    stats.least = {w, h};
    stats.greatest = {1, 1};
    for (std::size_t i = 0; i < top.size(); ++i) {
        if (top[i] < 0) continue;
        const int x = left + static_cast<int>(i);
        extend(stats.least.x, stats.greatest.x, x);
        extend(stats.least.y, stats.greatest.y, top[i]);
        if (bottom[i] == top[i]) continue;
        extend(stats.least.x, stats.greatest.x, x);
        extend(stats.least.y, stats.greatest.y, bottom[i]);
    }
    // A picture one pixel wide or high has no column or row 1.
    stats.greatest = {std::min(stats.greatest.x, w - 1), std::min(stats.greatest.y, h - 1)};
}

}  // namespace

RegionStatistics MeasureRegion(const Bitmap& src, const Bitmap& work, Rgb marker, const PixelBox& box) {
    std::int64_t sumR = 0, sumG = 0, sumB = 0, count = 1;
    // The box is read row by row, which the sums allow; the painting box
    // follows from each column's first and last marked row.
    std::vector<int> top(static_cast<std::size_t>(std::max(box.right - box.left + 1, 0)), -1), bottom = top;
    for (int y = box.top; y <= box.bottom; ++y) {
        const std::uint8_t* s = src.row(y);
        const std::uint8_t* wk = work.row(y);
        for (int x = box.left; x <= box.right; ++x) {
            const std::uint8_t* p = wk + 3 * x;
            if (p[0] != marker.b || p[1] != marker.g || p[2] != marker.r) continue;
            sumR += s[3 * x + 2];
            sumG += s[3 * x + 1];
            sumB += s[3 * x];
            ++count;
            const auto i = static_cast<std::size_t>(x - box.left);
            if (top[i] < 0) top[i] = y;
            bottom[i] = y;
        }
    }
    RegionStatistics stats{static_cast<int>(sumR / count), static_cast<int>(sumG / count),
                           static_cast<int>(sumB / count), {}, {}};
    PaintingBox(top, bottom, box.left, work.width(), work.height(), stats);
    return stats;
}

}  // namespace mq
