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

// The generator's seed `draws` draws later, as an affine map of the seed.
struct SeedAhead {
    std::uint32_t mul = 1, add = 0;
    explicit SeedAhead(int draws) {
        for (int i = 0; i < draws; ++i) {
            mul *= 134775813u;
            add = add * 134775813u + 1u;
        }
    }
    std::uint32_t operator()(std::uint32_t seed) const { return seed * mul + add; }
};

inline int DrawFrom(std::uint32_t seed, int n) {
    return static_cast<int>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * seed) >> 32);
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
    const std::uint64_t saturationEvery = static_cast<std::uint64_t>(settings.saturationEvery);
    // Where the next two steps land should they jump: their rows are fetched
    // ahead, since a jump lands anywhere in the picture.
    const SeedAhead nextX(9), nextY(10), afterNextX(19), afterNextY(20);
    const auto prefetch = [&](std::uint32_t seed, const SeedAhead& ax, const SeedAhead& ay) {
        const std::uint8_t* p = at(DrawFrom(ax(seed), w - 2) + 1, DrawFrom(ay(seed), h - 2) + 1);
        __builtin_prefetch(p - stride);
        __builtin_prefetch(p);
        __builtin_prefetch(p + stride);
    };

    // The walk's state in locals, so that the pixel writes need not reload it.
    int x = walk.x, y = walk.y, stepX = -100, stepY = walk.stepY, bestDiff = walk.bestDiff;
    const auto keep = [&walk, &x, &y, &stepX, &stepY, &bestDiff] {
        walk.x = x, walk.y = y, walk.stepX = stepX, walk.stepY = stepY, walk.bestDiff = bestDiff;
    };
    for (std::uint64_t j = 0; j < steps; ++j) {
        // Move on, or jump to a random inner pixel.
        if (bestDiff > 3 && bestDiff < tolerance) {
            x += stepX;
            y += stepY;
        } else {
            x = random.next(w - 2) + 1;
            y = random.next(h - 2) + 1;
        }
        if (x < 1 || x > w - 2 || y < 1 || y > h - 2) {
            x = random.next(w - 2) + 1;
            y = random.next(h - 2) + 1;
        }
        if (w > 64 && h > 64) {
            prefetch(random.seed(), nextX, nextY);
            prefetch(random.seed(), afterNextX, afterNextY);
        }
        std::uint8_t* const p = at(x, y);
        std::uint8_t carried[3] = {p[0], p[1], p[2]};
        if (j % saturationEvery == 0) RaiseSaturation(carried);

        // The most similar neighbour, by a small random margin.
        bestDiff = 500;
        stepX = -100;
        int chosen = -1;
        // The eight differences first (independent loads), then the choice
        // without branches: which neighbour wins is a coin toss the branch
        // predictor cannot learn.
        int diffs[8];
        for (int k = 0; k < 8; ++k) diffs[k] = ColourDiff(p + offset[k], p);
        for (int k = 0; k < 8; ++k) {
            const int diff = diffs[k];
            const int r = random.next(3);
            const int take = -static_cast<int>((diff <= bestDiff - r) & (diff > 3));
            bestDiff ^= (bestDiff ^ diff) & take;
            chosen ^= (chosen ^ k) & take;
        }
        if (chosen >= 0) {
            stepX = stepOfX[chosen];
            stepY = stepOfY[chosen];
        }

        if (bestDiff <= paintUpTo) {
            std::uint8_t* const n = p + offset[chosen];
            if (bestDiff > averageAbove) {
                const int lift = static_cast<int>(j % 8) / 5;
                for (int c = 0; c < 3; ++c)
                    carried[c] = static_cast<std::uint8_t>(std::min((carried[c] + n[c]) / 2 + lift, 255));
                std::copy(carried, carried + 3, p);
            }
            std::copy(carried, carried + 3, n);
        }
        keep();
        if (!afterStep(j)) return false;
    }
    return true;
}

}  // namespace mq
