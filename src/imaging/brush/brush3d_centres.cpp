#include "imaging/brush/brush3d_centres.h"

#include <algorithm>
#include <limits>

namespace mq {

namespace {

constexpr int kTries = 250;

// Asks for the cache lines of the bytes p .. p + 8.
void Prefetch9(const std::uint8_t* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(p + 8);
}

}  // namespace

Gradient ScharrAt(const Bitmap& src, int x, int y) {
    const std::uint8_t* up = src.pixel(x - 1, y - 1);
    const std::uint8_t* mid = src.pixel(x - 1, y);
    const std::uint8_t* down = src.pixel(x - 1, y + 1);
    Gradient g{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (int c = 0; c < 3; ++c) {
        const int gy = 3 * up[c] + 10 * up[c + 3] + 3 * up[c + 6] - 3 * down[c] - 10 * down[c + 3] - 3 * down[c + 6];
        const int gx = 3 * up[c] + 10 * mid[c] + 3 * down[c] - 3 * up[c + 6] - 10 * mid[c + 6] - 3 * down[c + 6];
        g.gx = std::max(g.gx, gx);
        g.gy = std::max(g.gy, gy);
    }
    return g;
}

AttemptCentre StrokeCentres::draw(int level, RandomGenerator& random) {
    if (level < 1500) {
        if (next_ == kAhead || ahead_[next_].seedBefore != random.seed()) drawAhead(random.seed());
        Ahead& a = ahead_[next_++];
        random.setSeed(a.seedAfter);
        a.centre.g = ScharrAt(src_, a.centre.x, a.centre.y);
        return a.centre;
    }
    AttemptCentre c{};
    tryUnpainted(random, c.x, c.y);
    c.g = ScharrAt(src_, c.x, c.y);
    c.threshold = 10 * p3_ - random.next(p3_);
    return c;
}

void StrokeCentres::drawAhead(std::uint32_t seed) {
    RandomGenerator ahead(seed);
    const int w = dst_.width(), h = dst_.height();
    for (Ahead& a : ahead_) {
        a.seedBefore = ahead.seed();
        a.centre.x = ahead.next(w - 2) + 1;
        a.centre.y = ahead.next(h - 2) + 1;
        a.centre.threshold = 10 * p3_ - ahead.next(p3_);
        a.seedAfter = ahead.seed();
        for (int dy = -1; dy <= 1; ++dy) Prefetch9(src_.pixel(a.centre.x - 1, a.centre.y + dy));
    }
    next_ = 0;
}

// The tries in runs whose pixels are fetched together; the first
// unpainted one ends them.
void StrokeCentres::tryUnpainted(RandomGenerator& random, int& x, int& y) const {
    constexpr int kRun = 16;
    const int w = dst_.width(), h = dst_.height();
    struct Try {
        int x, y;
        std::uint32_t seedAfter;
    };
    Try tries[kRun];
    for (int done = 0; done < kTries; done += kRun) {
        const int n = std::min(kRun, kTries - done);
        RandomGenerator ahead = random;
        for (int i = 0; i < n; ++i) {
            tries[i].x = ahead.next(w - 2) + 1;
            tries[i].y = ahead.next(h - 2) + 1;
            tries[i].seedAfter = ahead.seed();
            __builtin_prefetch(dst_.pixel(tries[i].x, tries[i].y) + 2);
        }
        for (int i = 0; i < n; ++i) {
            x = tries[i].x, y = tries[i].y;
            if (dst_.pixel(x, y)[2] == 255) {
                random.setSeed(tries[i].seedAfter);
                return;
            }
        }
        random = ahead;
    }
}

}  // namespace mq
