// The walk is one long chain of steps, each starting where the one before
// chose to go, so its speed is the length of that chain and the number of
// instructions in a step. The step's eight draws come from the seed at the
// step's start through eight independent affine maps rather than one after
// the other; the neighbours' differences are table lookups; the neighbour is
// chosen by a compare and two conditional moves each, since which one wins
// is a coin toss no branch predictor learns; and the rows the next step may
// reach are fetched ahead.
#include "imaging/brush/watercolour_walk.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/ops/hls.h"

namespace mq {

namespace {

// The generator's seed `draws` draws later, as an affine map of the seed.
struct SeedAhead {
    std::uint32_t mul = 1, add = 0;
    constexpr explicit SeedAhead(int draws) {
        for (int i = 0; i < draws; ++i) {
            mul *= 134775813u;
            add = add * 134775813u + 1u;
        }
    }
    constexpr std::uint32_t operator()(std::uint32_t seed) const { return seed * mul + add; }
};

// The maps from a seed to the seeds of the next 1 .. 8 draws.
constexpr std::array<SeedAhead, 8> kNeighbourDraws{SeedAhead(1), SeedAhead(2), SeedAhead(3), SeedAhead(4),
                                                   SeedAhead(5), SeedAhead(6), SeedAhead(7), SeedAhead(8)};

// Random(n) of the seed a draw leaves behind.
int DrawFrom(std::uint32_t seed, int n) {
    return static_cast<int>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * seed) >> 32);
}

// Random(3) of each of the next eight draws, one after the other.
struct PlainMargins {
    [[gnu::always_inline]] static void draw(std::uint32_t seed, int margin[8]) {
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) margin[k] = DrawFrom(kNeighbourDraws[k](seed), 3);
    }
};

// The same in the lanes of one vector: Random(3) is 1 from the seed
// 0x55555556 on and 2 from 0xAAAAAAAB on.
struct LaneMargins {
    using Lanes = std::uint32_t __attribute__((vector_size(32)));
    [[gnu::always_inline]] static void draw(std::uint32_t seed, int margin[8]) {
        constexpr Lanes mul = {kNeighbourDraws[0].mul, kNeighbourDraws[1].mul, kNeighbourDraws[2].mul,
                               kNeighbourDraws[3].mul, kNeighbourDraws[4].mul, kNeighbourDraws[5].mul,
                               kNeighbourDraws[6].mul, kNeighbourDraws[7].mul};
        constexpr Lanes add = {kNeighbourDraws[0].add, kNeighbourDraws[1].add, kNeighbourDraws[2].add,
                               kNeighbourDraws[3].add, kNeighbourDraws[4].add, kNeighbourDraws[5].add,
                               kNeighbourDraws[6].add, kNeighbourDraws[7].add};
        const Lanes seeds = seed * mul + add;
        // Each comparison gives 0 or all ones, that is 0 or -1.
        const Lanes r = 0u - (Lanes)(seeds > 0x55555555u) - (Lanes)(seeds > 0xAAAAAAAAu);
        std::memcpy(margin, &r, sizeof r);
    }
};

// |i - 255| for i = 0 .. 510.
constexpr std::array<std::uint8_t, 511> kDistance = [] {
    std::array<std::uint8_t, 511> t{};
    for (int i = 0; i < 511; ++i) t[i] = static_cast<std::uint8_t>(i < 255 ? 255 - i : i - 255);
    return t;
}();

// What a difference of 0 .. 765 must stay within for its neighbour to be
// taken, before the random margin: the difference itself, or beyond any
// best difference for 3 or less.
constexpr std::array<std::int16_t, 766> kBoundOf = [] {
    std::array<std::int16_t, 766> t{};
    for (int d = 0; d < 766; ++d) t[d] = static_cast<std::int16_t>(d > 3 ? d : 1000);
    return t;
}();

// The carried colour with its saturation raised by 2 % on the 0..240 scale.
void RaiseSaturation(std::uint8_t* c) {
    const Hls hls = ColorRGBToHLS(PackColour(c[2], c[1], c[0]));
    const std::uint32_t rgb = ColorHLSToRGB(hls.hue, hls.luminance, std::min(hls.saturation * 102 / 100, 240));
    c[2] = static_cast<std::uint8_t>(rgb & 0xff);
    c[1] = static_cast<std::uint8_t>(rgb >> 8 & 0xff);
    c[0] = static_cast<std::uint8_t>(rgb >> 16 & 0xff);
}

// Neighbour k becomes the best when `bound` <= bestDiff, taking its
// difference and its step.
[[gnu::always_inline]] inline void TakeIfWithin(int bound, int diff, const std::int64_t& step, int& bestDiff,
                                                std::int64_t& bestStep) {
#if defined(__x86_64__)
    asm("cmpl %[bound], %[best]\n\t"
        "cmovgel %[diff], %[best]\n\t"
        "cmovgeq %[step], %[bestStep]"
        : [best] "+r"(bestDiff), [bestStep] "+r"(bestStep)
        : [bound] "r"(bound), [diff] "r"(diff), [step] "m"(step)
        : "cc");
#else
    const bool take = bound <= bestDiff;
    bestDiff = take ? diff : bestDiff;
    bestStep = take ? step : bestStep;
#endif
}

// A sweep between two runs of steps.
struct Cursor {
    std::uint8_t* bits;
    std::ptrdiff_t stride;
    int w, h;
    const WalkSettings& settings;
    int x, y, stepX, stepY, bestDiff;
    std::ptrdiff_t move;  // the bytes from a pixel to the one (stepX, stepY) away
    std::uint32_t seed;
    std::uint64_t done = 0;  // the steps made

    Cursor(Bitmap& dst, const WalkState& walk, const WalkSettings& s, std::uint32_t seed)
        : bits(dst.bits()), stride(static_cast<std::ptrdiff_t>(dst.stride())), w(dst.width()), h(dst.height()),
          settings(s), x(walk.x), y(walk.y), stepX(-100), stepY(walk.stepY), bestDiff(walk.bestDiff),
          move(3 * stepX + stepY * stride), seed(seed) {}

    void keep(WalkState& walk, RandomGenerator& random) const {
        walk = {x, y, stepX, stepY, bestDiff};
        random.setSeed(seed);
    }
};

// Makes `count` steps. Neighbour k lies at l = -1..1, within it m = -1..1,
// without (0, 0); its step is packed as (offset shl 8) + (m + 1) shl 4 +
// l + 1, never 0.
template <class Margins>
[[gnu::always_inline]] inline void MakeSteps(Cursor& c, std::uint64_t count) {
    const int w = c.w, h = c.h;
    const std::ptrdiff_t stride = c.stride;
    std::uint8_t* const bits = c.bits;
    std::int64_t packedStep[8];
    for (int l = -1, k = 0; l <= 1; ++l)
        for (int m = -1; m <= 1; ++m)
            if (l != 0 || m != 0) packedStep[k++] = (m * stride + 3 * l) * 256 + (m + 1) * 16 + l + 1;
    const int tolerance = c.settings.tolerance, saturationEvery = c.settings.saturationEvery;
    const int averageAbove = tolerance / 5 + 5, paintUpTo = tolerance + 15;
    const unsigned innerRight = static_cast<unsigned>(w - 3), innerBottom = static_cast<unsigned>(h - 3);
    const auto jump = [&](std::uint32_t& seed, int& x, int& y) {
        seed = seed * 134775813u + 1u;
        x = DrawFrom(seed, w - 2) + 1;
        seed = seed * 134775813u + 1u;
        y = DrawFrom(seed, h - 2) + 1;
        return bits + y * stride + 3 * x;
    };

    int x = c.x, y = c.y, stepX = c.stepX, stepY = c.stepY, bestDiff = c.bestDiff;
    std::ptrdiff_t move = c.move;
    std::uint32_t seed = c.seed;
    std::uint8_t* p = bits + y * stride + 3 * x;
    std::uint64_t j = c.done;
    int sinceSaturation = static_cast<int>(j % static_cast<std::uint64_t>(saturationEvery));
    for (const std::uint64_t end = j + count; j < end; ++j) {
        // Move on, or jump to a random inner pixel; outside 1 .. W - 2 or
        // 1 .. H - 2 (one unsigned compare each), jump.
        if (bestDiff > 3 && bestDiff < tolerance) {
            x += stepX;
            y += stepY;
            p += move;
        } else {
            p = jump(seed, x, y);
        }
        if (static_cast<unsigned>(x - 1) > innerRight || static_cast<unsigned>(y - 1) > innerBottom)
            p = jump(seed, x, y);
        // The rows two above and two below, where the next step may reach.
        __builtin_prefetch(p - 2 * stride - 6);
        __builtin_prefetch(p - 2 * stride + 8);
        __builtin_prefetch(p + 2 * stride - 6);
        __builtin_prefetch(p + 2 * stride + 8);
        std::uint8_t carried[3] = {p[0], p[1], p[2]};
        if (sinceSaturation == 0) RaiseSaturation(carried);
        if (++sinceSaturation == saturationEvery) sinceSaturation = 0;

        // The most similar neighbour, by a small random margin: neighbour k
        // is taken when diff <= bestDiff - Random(3) and diff > 3, which is
        // diff + Random(3) <= bestDiff once a difference of 3 or less is
        // made too large to be taken. |n - c| of a channel is a lookup at
        // n in the table moved by the centre's value.
        const std::uint8_t* const dist[3] = {kDistance.data() + 255 - p[0], kDistance.data() + 255 - p[1],
                                             kDistance.data() + 255 - p[2]};
        int margin[8];
        Margins::draw(seed, margin);
        seed = kNeighbourDraws[7](seed);
        const std::uint8_t* const up = p - stride;
        const std::uint8_t* const down = p + stride;
        const std::uint8_t* const neighbours[8] = {up - 3, p - 3, down - 3, up, down, up + 3, p + 3, down + 3};
        bestDiff = 500;
        std::int64_t bestStep = 0;  // none
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            const std::uint8_t* const n = neighbours[k];
            const int diff = dist[0][n[0]] + dist[1][n[1]] + dist[2][n[2]];
            TakeIfWithin(kBoundOf[diff] + margin[k], diff, packedStep[k], bestDiff, bestStep);
        }
        stepX = -100;
        if (bestStep != 0) {
            move = static_cast<std::ptrdiff_t>(bestStep >> 8);
            stepX = static_cast<int>(bestStep & 15) - 1;
            stepY = static_cast<int>(bestStep >> 4 & 15) - 1;
        }

        // Paint: only ever with a neighbour chosen, since 500 is beyond
        // any tolerance.
        if (bestDiff <= paintUpTo) {
            std::uint8_t* const n = p + move;
            if (bestDiff > averageAbove) {
                const int lift = (j & 7) >= 5 ? 1 : 0;
                for (int ch = 0; ch < 3; ++ch)
                    carried[ch] = static_cast<std::uint8_t>(std::min((carried[ch] + n[ch]) / 2 + lift, 255));
                for (int ch = 0; ch < 3; ++ch) p[ch] = carried[ch];
            }
            for (int ch = 0; ch < 3; ++ch) n[ch] = carried[ch];
        }
    }
    c.x = x, c.y = y, c.stepX = stepX, c.stepY = stepY, c.bestDiff = bestDiff;
    c.move = move;
    c.seed = seed;
    c.done = j;
}

void PlainSteps(Cursor& c, std::uint64_t count) { MakeSteps<PlainMargins>(c, count); }

[[gnu::target("avx2")]] void WideSteps(Cursor& c, std::uint64_t count) { MakeSteps<LaneMargins>(c, count); }

}  // namespace

bool WalkSweep(Bitmap& dst, WalkState& walk, const WalkSettings& settings, RandomGenerator& random,
               bool stopRequested, const WalkPace& pace) {
    // The margins fill eight lanes of 32 bits: wider vectors add nothing.
    void (*const makeSteps)(Cursor&, std::uint64_t) =
        std::min(settings.vectors, WidestVectors()) == VectorWidth::Bytes16 ? PlainSteps : WideSteps;
    Cursor cursor(dst, walk, settings, random.seed());
    const std::uint64_t steps = static_cast<std::uint64_t>(dst.width()) * static_cast<std::uint64_t>(dst.height()) + 1;
    const std::uint64_t every = static_cast<std::uint64_t>(std::max(pace.every, 1));
    while (cursor.done < steps) {
        if (stopRequested) {
            makeSteps(cursor, 1);
            cursor.keep(walk, random);
            return false;
        }
        makeSteps(cursor, std::min(every - cursor.done % every, steps - cursor.done));
        cursor.keep(walk, random);
        if (cursor.done % every == 0) {
            stopRequested = pace.handleEvents();
            cursor.seed = random.seed();
        }
    }
    return true;
}

}  // namespace mq
