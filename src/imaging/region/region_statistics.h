// What the region pass measures of a region: the mean source colour of its
// marked pixels and the box it paints.
#pragma once

#include <algorithm>

#include "imaging/canvas24.h"
#include "imaging/picture.h"

namespace mq {

// An inclusive box of pixels; empty while left > right.
struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;

    void add(int y, int xa, int xb) {
        left = std::min(left, xa), right = std::max(right, xb);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    PixelBox within(const PixelBox& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    // An empty box lies inside any other.
    bool inside(const PixelBox& o) const {
        return left > right || (left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom);
    }
};

struct RegionStatistics {
    int r = 0, g = 0, b = 0;  // the channel sums div the pixel count, which starts at 1
    Point least, greatest;    // the painting box, both corners included
};

// The pixels of `work` of colour `marker` inside `box` (which lies in the
// picture), with their colours from `src`. The painting box is what a visit
// column by column, top to bottom, makes of it: least x starts at W and
// least y at H, the greatest at 1 (kept inside the picture), and a pixel
// that lowers a least edge does not raise the greatest.
RegionStatistics MeasureRegion(const Bitmap& src, const Bitmap& work, Rgb marker, const PixelBox& box);

}  // namespace mq
