// The span flood fill behind the canvas's surface fill, over any test of
// which pixels belong to the surface: each seed on an explicit stack fills
// its whole row span and pushes one seed for every run of surface pixels
// above and below it. No recursion, so no area is too large.
#pragma once

#include <vector>

#include "imaging/canvas24.h"

namespace mq {

// Fills the edge-connected area of the pixels of a w x h picture for which
// surface(x, y) holds, starting from (x, y), which must lie inside the
// picture. fill(y, left, right) fills the span from left to right of row y,
// both included; its pixels must no longer hold `surface` afterwards.
template <class Surface, class Fill>
void FloodSpans(int w, int h, int x, int y, Surface&& surface, Fill&& fill) {
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
        const Point seed = stack.back();
        stack.pop_back();
        if (!surface(seed.x, seed.y)) continue;
        int left = seed.x, right = seed.x;
        while (left > 0 && surface(left - 1, seed.y)) --left;
        while (right + 1 < w && surface(right + 1, seed.y)) ++right;
        fill(seed.y, left, right);
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int i = left; i <= right; ++i) {
                if (!surface(i, ny)) continue;
                stack.push_back({i, ny});
                while (i + 1 <= right && surface(i + 1, ny)) ++i;
            }
        }
    }
}

}  // namespace mq
