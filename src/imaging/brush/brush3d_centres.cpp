/*
 * Picks where 3-D brush attempts start and whether they paint. The constructor marks, in a bit
 * mask, the pixels whose edge strength can reach any threshold. Below level 1500, `draw` serves
 * centres from eight drawn ahead and redraws them whenever the generator is elsewhere. From level
 * 1500 on, it looks for an unpainted pixel in prefetched runs. Below level 1700 the mask settles
 * most attempts, and Src's gradient is read only for pixels that are set in it.
 */
#include "imaging/brush/brush3d_centres.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "imaging/ops/row_bands.h"
#include "imaging/ops/scharr_rows.h"

namespace mq {

namespace {

constexpr int kTries = 250;

// Asks for the cache lines of the bytes p .. p + 8.
void Prefetch9(const std::uint8_t* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(p + 8);
}

}  // namespace

// The three pixels from x - 1 sit at byte offsets 0, 3 and 6 of each row. gy is the top row minus
// the bottom row, and gx is the left column minus the right. Each component keeps its largest
// signed value over the channels: gx of -50, 20 and 10 gives 20.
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

StrokeCentres::StrokeCentres(const Bitmap& src, const Bitmap& dst, int p3, TileTeam& team)
    : src_(src),
      dst_(dst),
      p3_(p3),
      wordsPerRow_((static_cast<std::size_t>(src.width()) + 63) / 64),
      mayPaint_(wordsPerRow_ * src.height()) {
    // p3 = 20 gives 181.
    const int lowest = p3 > 0 ? 9 * p3 + 1 : 0;
    // Only rows 1 .. h - 2 and columns 1 .. w - 2 are marked, and the border bits stay clear. Each
    // band writes only its own rows' words, because rows start on whole words.
    RunRowBands(team, 1, src.height() - 1, [&](int y0, int y1) {
        ScharrRow gradients(src.width());
        for (int y = y0; y < y1; ++y) {
            std::uint64_t* row = mayPaint_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
            gradients.compute(src.row(y - 1), src.row(y), src.row(y + 1));
            for (int x = 1; x < src.width() - 1; ++x) {
                const ScharrGradient g = gradients.undivided(x);
                if (std::abs(g.gx) + std::abs(g.gy) >= lowest) row[x / 64] |= std::uint64_t{1} << (x % 64);
            }
        }
    });
}

bool StrokeCentres::paints(int x, int y, int threshold, Gradient& g) const {
    // With the bit clear, g is left as it was and Src is not read.
    if (!mayPaint(x, y)) return false;
    g = ScharrAt(src_, x, y);
    return std::abs(g.gx) + std::abs(g.gy) >= threshold;
}

AttemptCentre StrokeCentres::draw(int level, RandomGenerator& random) {
    AttemptCentre c{};
    int threshold;
    if (level < 1500) {
        // The buffer is refilled when it is used up or when the generator no longer stands where
        // the next entry was drawn from.
        if (next_ == kAhead || ahead_[next_].seedBefore != random.seed()) drawAhead(random.seed());
        const Ahead& a = ahead_[next_++];
        // The generator moves past exactly this attempt's x, y and threshold draws.
        random.setSeed(a.seedAfter);
        c.x = a.x, c.y = a.y, threshold = a.threshold;
    } else {
        tryUnpainted(random, c.x, c.y);
        threshold = 10 * p3_ - random.next(p3_);
    }
    // From level 1700 every attempt paints and its gradient is read unconditionally.
    if (level < 1700) {
        c.paints = paints(c.x, c.y, threshold, c.g);
    } else {
        c.paints = true;
        c.g = ScharrAt(src_, c.x, c.y);
    }
    return c;
}

void StrokeCentres::drawAhead(std::uint32_t seed) {
    RandomGenerator ahead(seed);
    const int w = dst_.width(), h = dst_.height();
    for (Ahead& a : ahead_) {
        a.seedBefore = ahead.seed();
        a.x = ahead.next(w - 2) + 1;
        a.y = ahead.next(h - 2) + 1;
        a.threshold = 10 * p3_ - ahead.next(p3_);
        a.seedAfter = ahead.seed();
        // Only centres that may paint have their three rows of 9 bytes prefetched, because the
        // others never read Src.
        if (mayPaint(a.x, a.y))
            for (int dy = -1; dy <= 1; ++dy) Prefetch9(src_.pixel(a.x - 1, a.y + dy));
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
    // 250 tries make 15 runs of 16 and then one run of 10.
    for (int done = 0; done < kTries; done += kRun) {
        const int n = std::min(kRun, kTries - done);
        // The run is drawn from a copy. A hit moves the real generator only past that try's draws.
        RandomGenerator ahead = random;
        for (int i = 0; i < n; ++i) {
            tries[i].x = ahead.next(w - 2) + 1;
            tries[i].y = ahead.next(h - 2) + 1;
            tries[i].seedAfter = ahead.seed();
            __builtin_prefetch(dst_.pixel(tries[i].x, tries[i].y) + 2);
        }
        for (int i = 0; i < n; ++i) {
            x = tries[i].x, y = tries[i].y;
            // Byte 2 is red, and 255 marks the pixel unpainted.
            if (dst_.pixel(x, y)[2] == 255) {
                random.setSeed(tries[i].seedAfter);
                return;
            }
        }
        // No try in the run was unpainted, so all its draws are taken. After the last run, x and y
        // keep its final try.
        random = ahead;
    }
}

}  // namespace mq
