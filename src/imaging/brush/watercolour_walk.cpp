// The walk is one long chain of steps, each starting where the one before
// chose to go, so its speed is the length of that chain and the number of
// instructions in a step. The step's eight draws come from the seed at the
// step's start through eight independent affine maps rather than one after
// the other; the neighbours' differences are table lookups; a neighbour's
// bound is its difference moved down by 4 (wrapping those of 3 or less far
// beyond any best) plus its margin, without a lookup; the neighbour is
// chosen by a compare and two conditional moves each, since which one wins
// is a coin toss no branch predictor learns; the position moves as one
// number and the carried colour stays in registers, as does the colour just
// painted into the pixel a step goes on to, so that the step does not wait
// for those bytes to come back from memory; and the rows the next step may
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

// The carried colour, as blue, green and red.
struct Carried {
    int b, g, r;
};

// The carried colour with its saturation raised by 2 % on the 0..240 scale.
Carried RaiseSaturation(Carried c) {
    const Hls hls = ColorRGBToHLS(PackColour(c.r, c.g, c.b));
    const std::uint32_t rgb = ColorHLSToRGB(hls.hue, hls.luminance, std::min(hls.saturation * 102 / 100, 240));
    return {static_cast<int>(rgb >> 16 & 0xff), static_cast<int>(rgb >> 8 & 0xff), static_cast<int>(rgb & 0xff)};
}

// Neighbour k becomes the best when `bound` <= best (unsigned), taking
// `value` and its step.
[[gnu::always_inline]] inline void TakeIfWithin(std::uint64_t bound, std::uint64_t value, const std::int64_t& step,
                                                std::uint64_t& best, std::int64_t& bestStep) {
#if defined(__x86_64__)
    asm("cmpq %[bound], %[best]\n\t"
        "cmovaeq %[value], %[best]\n\t"
        "cmovaeq %[step], %[bestStep]"
        : [best] "+r"(best), [bestStep] "+r"(bestStep)
        : [bound] "r"(bound), [value] "r"(value), [step] "m"(step)
        : "cc");
#else
    const bool take = bound <= best;
    best = take ? value : best;
    bestStep = take ? step : bestStep;
#endif
}

// The position x + (y shl 32) as one number, which a step moves by one
// addition: x is at least 1 before a step that moves (a horizontal step of
// -100 always ends in a jump), so a step of -1 never borrows from y.
constexpr std::int64_t PackPosition(int x, int y) { return static_cast<std::int64_t>(y) * (std::int64_t{1} << 32) + x; }
constexpr int XOf(std::int64_t position) { return static_cast<int>(position & 0xFFFFFFFF); }
constexpr int YOf(std::int64_t position) { return static_cast<int>(position >> 32); }

// The step to neighbour (l, m) packed as (offset shl 8) + (m + 1) shl 4 +
// l + 1, never 0; what its low byte moves the position by.
constexpr int StepXOf(std::int64_t step) { return static_cast<int>(step & 15) - 1; }
constexpr int StepYOf(std::int64_t step) { return static_cast<int>(step >> 4 & 15) - 1; }
constexpr std::array<std::int64_t, 0x23> kPositionMove = [] {
    std::array<std::int64_t, 0x23> t{};
    for (int l = -1; l <= 1; ++l)
        for (int m = -1; m <= 1; ++m) t[static_cast<std::size_t>((m + 1) * 16 + l + 1)] = PackPosition(l, m);
    return t;
}();

// A sweep between two runs of steps.
struct Cursor {
    std::uint8_t* bits;
    std::ptrdiff_t stride;
    int w, h;
    const WalkSettings& settings;
    std::int64_t position;
    int stepX, stepY, bestDiff;
    std::ptrdiff_t move;         // the bytes from a pixel to the one (stepX, stepY) away
    std::int64_t positionMove;   // and the position's
    std::uint32_t seed;
    std::uint64_t done = 0;  // the steps made

    Cursor(Bitmap& dst, const WalkState& walk, const WalkSettings& s, std::uint32_t seed)
        : bits(dst.bits()), stride(static_cast<std::ptrdiff_t>(dst.stride())), w(dst.width()), h(dst.height()),
          settings(s), position(PackPosition(walk.x, walk.y)), stepX(-100), stepY(walk.stepY),
          bestDiff(walk.bestDiff), move(3 * stepX + stepY * stride), positionMove(PackPosition(stepX, stepY)),
          seed(seed) {}

    void keep(WalkState& walk, RandomGenerator& random) const {
        walk = {XOf(position), YOf(position), stepX, stepY, bestDiff};
        random.setSeed(seed);
    }
};

// Makes `count` steps (at least one). Neighbour k lies at l = -1..1, within
// it m = -1..1, without (0, 0).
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
    const auto jump = [&](std::uint32_t& seed, std::int64_t& position) {
        seed = seed * 134775813u + 1u;
        const int x = DrawFrom(seed, w - 2) + 1;
        seed = seed * 134775813u + 1u;
        const int y = DrawFrom(seed, h - 2) + 1;
        position = PackPosition(x, y);
        return bits + y * stride + 3 * x;
    };

    std::int64_t position = c.position, positionMove = c.positionMove;
    std::int64_t chosen = 0;  // the last step chosen here, 0 before any
    int bestDiff = c.bestDiff;
    std::ptrdiff_t move = c.move;
    std::uint32_t seed = c.seed;
    std::uint8_t* p = bits + YOf(position) * stride + 3 * XOf(position);
    std::uint64_t j = c.done;
    int sinceSaturation = static_cast<int>(j % static_cast<std::uint64_t>(saturationEvery));
    std::int64_t bestStep = 0;
    // The colour last painted into the pixel the walk went to, and where:
    // a step that goes on starts there and reads it from here rather than
    // wait for the bytes just written.
    Carried painted{0, 0, 0};
    const std::uint8_t* paintedAt = nullptr;
    for (const std::uint64_t end = j + count; j < end; ++j) {
        // Move on, or jump to a random inner pixel; outside 1 .. W - 2 or
        // 1 .. H - 2 (one unsigned compare each), jump.
        if (bestDiff > 3 && bestDiff < tolerance) {
            position += positionMove;
            p += move;
        } else {
            p = jump(seed, position);
        }
        if (static_cast<unsigned>(XOf(position) - 1) > innerRight ||
            static_cast<unsigned>(YOf(position) - 1) > innerBottom)
            p = jump(seed, position);
        // The rows two above and two below, where the next step may reach.
        __builtin_prefetch(p - 2 * stride - 6);
        __builtin_prefetch(p - 2 * stride + 8);
        __builtin_prefetch(p + 2 * stride - 6);
        __builtin_prefetch(p + 2 * stride + 8);
        const Carried here = p == paintedAt ? painted : Carried{p[0], p[1], p[2]};
        Carried carried = here;
        if (sinceSaturation == 0) carried = RaiseSaturation(carried);
        if (++sinceSaturation == saturationEvery) sinceSaturation = 0;

        // The most similar neighbour, by a small random margin: neighbour k
        // is taken when diff <= best - Random(3) and diff > 3. With e = diff
        // - 4 as an unsigned 32-bit number, which is over 2^32 - 5 for a
        // diff of 3 or less, in 64 bits, and best - 4 kept, that is e +
        // Random(3) <= best - 4. |n - c| of a channel is a lookup at n in the
        // table moved by the centre's value.
        const std::uint8_t* const dist[3] = {kDistance.data() + 255 - here.b, kDistance.data() + 255 - here.g,
                                             kDistance.data() + 255 - here.r};
        int margin[8];
        Margins::draw(seed, margin);
        seed = kNeighbourDraws[7](seed);
        const std::uint8_t* const up = p - stride;
        const std::uint8_t* const down = p + stride;
        const std::uint8_t* const neighbours[8] = {up - 3, p - 3, down - 3, up, down, up + 3, p + 3, down + 3};
        std::uint64_t best = 500 - 4;
        bestStep = 0;  // none
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            const std::uint8_t* const n = neighbours[k];
            const std::uint64_t e = static_cast<std::uint32_t>(dist[0][n[0]] + dist[1][n[1]] + dist[2][n[2]] - 4);
            TakeIfWithin(e + static_cast<std::uint32_t>(margin[k]), e, packedStep[k], best, bestStep);
        }
        bestDiff = static_cast<int>(best) + 4;
        if (bestStep != 0) {
            chosen = bestStep;
            move = static_cast<std::ptrdiff_t>(bestStep >> 8);
            positionMove = kPositionMove[static_cast<std::size_t>(bestStep & 0xFF)];
        }

        // Paint: only ever with a neighbour chosen, since 500 is beyond
        // any tolerance.
        if (bestDiff <= paintUpTo) {
            std::uint8_t* const n = p + move;
            if (bestDiff > averageAbove) {
                const int lift = (j & 7) >= 5 ? 1 : 0;
                carried = {std::min((carried.b + n[0]) / 2 + lift, 255), std::min((carried.g + n[1]) / 2 + lift, 255),
                           std::min((carried.r + n[2]) / 2 + lift, 255)};
                p[0] = static_cast<std::uint8_t>(carried.b);
                p[1] = static_cast<std::uint8_t>(carried.g);
                p[2] = static_cast<std::uint8_t>(carried.r);
            }
            n[0] = static_cast<std::uint8_t>(carried.b);
            n[1] = static_cast<std::uint8_t>(carried.g);
            n[2] = static_cast<std::uint8_t>(carried.r);
            painted = carried;
            paintedAt = n;
        }
    }
    c.position = position, c.bestDiff = bestDiff;
    c.stepX = bestStep != 0 ? StepXOf(bestStep) : -100;
    if (chosen != 0) c.stepY = StepYOf(chosen);
    c.move = move, c.positionMove = positionMove;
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
