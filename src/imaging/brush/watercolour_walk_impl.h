// The body of WalkSweep (watercolour_walk.h), kept inline so the step test
// is folded into the loop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imaging/ops/hls.h"

namespace mq {

namespace walk_detail {

inline int ColourDiff(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The carried colour with its saturation raised by 2 % on the 0..240 scale.
inline void RaiseSaturation(std::uint8_t* c) {
    const Hls hls = ColorRGBToHLS(PackColour(c[2], c[1], c[0]));
    const std::uint32_t rgb = ColorHLSToRGB(hls.hue, hls.luminance, std::min(hls.saturation * 102 / 100, 240));
    c[2] = static_cast<std::uint8_t>(rgb & 0xff);
    c[1] = static_cast<std::uint8_t>(rgb >> 8 & 0xff);
    c[0] = static_cast<std::uint8_t>(rgb >> 16 & 0xff);
}

}  // namespace walk_detail

template <class AfterStep>
bool WalkSweep(Bitmap& dst, WalkState& walk, const WalkSettings& settings, RandomGenerator& random,
               AfterStep&& afterStep) {
    using namespace walk_detail;
    const int w = dst.width(), h = dst.height();
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(dst.stride());
    std::uint8_t* const bits = dst.bits();
    const auto at = [&](int x, int y) { return bits + y * stride + 3 * x; };
    // Neighbour offsets in the order l = -1..1, within it m = -1..1, without (0, 0).
    std::ptrdiff_t offset[8];
    int stepOfX[8], stepOfY[8];
    for (int l = -1, k = 0; l <= 1; ++l)
        for (int m = -1; m <= 1; ++m) {
            if (l == 0 && m == 0) continue;
            offset[k] = m * stride + 3 * l;
            stepOfX[k] = l;
            stepOfY[k] = m;
            ++k;
        }
    const int tolerance = settings.tolerance;
    const int averageAbove = tolerance / 5 + 5, paintUpTo = tolerance + 15;
    const std::uint64_t steps = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) + 1;

    walk.stepX = -100;
    for (std::uint64_t j = 0; j < steps; ++j) {
        // Move on, or jump to a random inner pixel.
        if (walk.bestDiff > 3 && walk.bestDiff < tolerance) {
            walk.x += walk.stepX;
            walk.y += walk.stepY;
        } else {
            walk.x = random.next(w - 2) + 1;
            walk.y = random.next(h - 2) + 1;
        }
        if (walk.x < 1 || walk.x > w - 2 || walk.y < 1 || walk.y > h - 2) {
            walk.x = random.next(w - 2) + 1;
            walk.y = random.next(h - 2) + 1;
        }
        std::uint8_t* const p = at(walk.x, walk.y);
        std::uint8_t carried[3] = {p[0], p[1], p[2]};
        if (j % static_cast<std::uint64_t>(settings.saturationEvery) == 0) RaiseSaturation(carried);

        // The most similar neighbour, by a small random margin.
        walk.bestDiff = 500;
        walk.stepX = -100;
        int chosen = -1;
        for (int k = 0; k < 8; ++k) {
            const int diff = ColourDiff(p + offset[k], p);
            const int r = random.next(3);
            if (diff <= walk.bestDiff - r && diff > 3) {
                walk.bestDiff = diff;
                chosen = k;
            }
        }
        if (chosen >= 0) {
            walk.stepX = stepOfX[chosen];
            walk.stepY = stepOfY[chosen];
        }

        if (walk.bestDiff <= paintUpTo) {
            std::uint8_t* const n = p + offset[chosen];
            if (walk.bestDiff > averageAbove) {
                const int lift = static_cast<int>(j % 8) / 5;
                for (int c = 0; c < 3; ++c)
                    carried[c] = static_cast<std::uint8_t>(std::min((carried[c] + n[c]) / 2 + lift, 255));
                std::copy(carried, carried + 3, p);
            }
            std::copy(carried, carried + 3, n);
        }
        if (!afterStep(j)) return false;
    }
    return true;
}

}  // namespace mq
