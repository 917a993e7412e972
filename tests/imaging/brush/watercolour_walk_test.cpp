// The walk against the steps as the painter states them, made one draw after
// the other: pictures, the walk's state and the generator's seed agree after
// whole and stopped sweeps, for every vector width the processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/brush/watercolour_walk.h"
#include "imaging/ops/hls.h"
#include "support/small_photo.h"

namespace mq {
namespace {

// `steps` steps of a sweep, each draw taken from the generator in turn.
void ReferenceSteps(Bitmap& b, WalkState& walk, const WalkSettings& s, RandomGenerator& random,
                    std::uint64_t steps) {
    // Sizes of the whole picture; the walk may stand only on inner pixels, columns 1 .. w - 2 and
    // rows 1 .. h - 2.
    const int w = b.width(), h = b.height();
    // A jump takes two draws, x then y, each landing on an inner pixel; on a picture 3 wide,
    // next(1) gives 0, so x is always 1.
    const auto jump = [&] {
        walk.x = random.next(w - 2) + 1;
        walk.y = random.next(h - 2) + 1;
    };
    // Each call starts with stepX at -100, so even when the carried bestDiff says go on, the first
    // move leaves the inner pixels and the border check jumps: each sweep's first step takes
    // exactly one jump.
    walk.stepX = -100;
    for (std::uint64_t j = 0; j < steps; ++j) {
        // The walk goes on only when the last best neighbour differed by 4 .. tolerance - 1;
        // otherwise it jumps.
        if (walk.bestDiff > 3 && walk.bestDiff < s.tolerance) {
            walk.x += walk.stepX;
            walk.y += walk.stepY;
        } else {
            jump();
        }
        // A move past the inner border jumps instead; after a jump the walk is already inside, so
        // a step never jumps twice.
        if (walk.x < 1 || walk.x > w - 2 || walk.y < 1 || walk.y > h - 2) jump();
        std::uint8_t* p = b.pixel(walk.x, walk.y);
        // c is a copy that gets the saturation boost and the averaging; the differences below are
        // still measured from p's unchanged bytes.
        int c[3] = {p[0], p[1], p[2]};
        // j counts from 0 within this call, so each sweep boosts saturation on its first step,
        // then every saturationEvery steps; saturation rises by 2 % and is capped at 240.
        if (j % static_cast<std::uint64_t>(s.saturationEvery) == 0) {
            const Hls hls = ColorRGBToHLS(PackColour(c[2], c[1], c[0]));
            const std::uint32_t rgb = ColorHLSToRGB(hls.hue, hls.luminance, std::min(hls.saturation * 102 / 100, 240));
            c[2] = static_cast<int>(rgb & 0xff), c[1] = static_cast<int>(rgb >> 8 & 0xff);
            c[0] = static_cast<int>(rgb >> 16 & 0xff);
        }
        // 500 with stepX -100 means no neighbour chosen yet; a neighbour differing by more than
        // 500 can never be chosen.
        walk.bestDiff = 500;
        walk.stepX = -100;
        for (int l = -1; l <= 1; ++l)
            for (int m = -1; m <= 1; ++m) {
                if (l == 0 && m == 0) continue;
                const std::uint8_t* n = b.pixel(walk.x + l, walk.y + m);
                const int diff = std::abs(n[0] - p[0]) + std::abs(n[1] - p[1]) + std::abs(n[2] - p[2]);
                // Every neighbour costs one draw whatever its difference, so each step takes eight
                // draws here plus two for a jump; with r of 0 a later neighbour wins a tie,
                // otherwise it must be r smaller, and differences of 3 or less are never chosen.
                const int r = random.next(3);
                if (diff <= walk.bestDiff - r && diff > 3) {
                    walk.bestDiff = diff;
                    walk.stepX = l;
                    walk.stepY = m;
                }
            }
        // Beyond tolerance + 15 nothing is painted; with the tolerances used here, at most 255, an
        // unchosen 500 always ends the step here, so the neighbour below is one that was chosen.
        if (walk.bestDiff > s.tolerance + 15) continue;
        std::uint8_t* n = b.pixel(walk.x + walk.stepX, walk.y + walk.stepY);
        // With tolerance 0 the limit is 5: a difference of 4 or 5 only carries c to the neighbour,
        // and 6 .. 15 averages both pixels.
        if (walk.bestDiff > s.tolerance / 5 + 5) {
            // The average gains 1 when j % 8 is 5, 6 or 7, e.g. j = 13 gives 5 / 5 = 1; the min
            // keeps it within a byte.
            for (int ch = 0; ch < 3; ++ch) c[ch] = std::min((c[ch] + n[ch]) / 2 + static_cast<int>(j % 8) / 5, 255);
            for (int ch = 0; ch < 3; ++ch) p[ch] = static_cast<std::uint8_t>(c[ch]);
        }
        // The neighbour always takes c, averaged or carried.
        for (int ch = 0; ch < 3; ++ch) n[ch] = static_cast<std::uint8_t>(c[ch]);
    }
}

enum class Kind { Photo, Noise, Faint };

// A photograph-like picture the walk mostly goes on in, full-range noise it
// mostly jumps in, or faint noise where neighbours differ by 0 .. 8.
Bitmap Picture(Kind kind, int w, int h) {
    if (kind == Kind::Photo) return test::SmallPhoto(w, h);
    Bitmap b(w, h);
    // Seeded from the size, so each case gets the same picture on every run; faint bytes lie in
    // 120 .. 128.
    RandomGenerator g(static_cast<std::uint32_t>(w * 31 + h));
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < 3 * w; ++i)
            b.row(y)[i] = static_cast<std::uint8_t>(kind == Kind::Noise ? g.next(256) : 120 + g.next(9));
    return b;
}

struct WalkCase {
    const char* name;
    Kind kind;
    int w, h;
    // Both go to WalkSettingsOf; p1 becomes the tolerance.
    int p1, p3;
};

class WalkSweepTest : public testing::TestWithParam<WalkCase> {
protected:
    // Three whole sweeps, the walk carried from one to the next.
    void expectSweepsAsReference(VectorWidth width) {
        const WalkCase& c = GetParam();
        Bitmap fast = Picture(c.kind, c.w, c.h), slow = fast;
        WalkSettings settings = WalkSettingsOf(c.p1, c.p3);
        settings.vectors = width;
        WalkState a, b;
        RandomGenerator ra(77), rb(77);
        // A whole sweep is w * h + 1 steps, the count the reference is given.
        const std::uint64_t steps = static_cast<std::uint64_t>(c.w) * c.h + 1;
        for (int sweep = 0; sweep < 3; ++sweep) {
            // Events every 100 steps that never ask to stop, so the sweep must finish.
            ASSERT_TRUE(WalkSweep(fast, a, settings, ra, false, {100, [] { return false; }}));
            ReferenceSteps(slow, b, settings, rb, steps);
            ASSERT_EQ(fast, slow) << "sweep " << sweep;
            EXPECT_EQ(ra.seed(), rb.seed());
            EXPECT_EQ(std::tie(a.x, a.y, a.stepX, a.stepY, a.bestDiff), std::tie(b.x, b.y, b.stepX, b.stepY, b.bestDiff));
        }
    }
};

TEST_P(WalkSweepTest, EveryVectorWidthWalksAsTheReference) {
    for (const VectorWidth width : UsableVectorWidths()) {
        SCOPED_TRACE(static_cast<int>(width));
        expectSweepsAsReference(width);
    }
}

// Pictures three wide or three high have one inner column or row, so every jump lands on it.
INSTANTIATE_TEST_SUITE_P(Pictures, WalkSweepTest,
                         testing::Values(WalkCase{"photo_defaults", Kind::Photo, 41, 29, 90, 25},
                                         WalkCase{"photo_largest", Kind::Photo, 33, 17, 255, 100},
                                         WalkCase{"photo_tolerance_0", Kind::Photo, 20, 20, 0, 0},
                                         WalkCase{"noise", Kind::Noise, 37, 23, 90, 25},
                                         WalkCase{"faint", Kind::Faint, 29, 31, 30, 10},
                                         WalkCase{"three_by_three", Kind::Faint, 3, 3, 90, 25},
                                         WalkCase{"three_rows", Kind::Photo, 50, 3, 90, 25},
                                         WalkCase{"three_columns", Kind::Photo, 3, 45, 90, 25}),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// Events are handled after every `every`-th step with the state handed
// back; a stop seen there ends the sweep after one step more.
TEST(WalkSweep, HandlesEventsEveryNStepsAndEndsOneStepAfterAStop) {
    for (const VectorWidth width : UsableVectorWidths()) {
        for (const int every : {1, 7, 100}) {
            Bitmap fast = test::SmallPhoto(30, 20), slow = fast;
            WalkSettings settings = WalkSettingsOf(90, 25);
            settings.vectors = width;
            WalkState a, b;
            RandomGenerator ra(5), rb(5);
            int calls = 0;
            const bool finished = WalkSweep(fast, a, settings, ra, false, {every, [&] {
                                                ++calls;
                                                // The state of the steps so far is handed back.
                                                WalkState r;
                                                RandomGenerator rr(5);
                                                Bitmap ref = test::SmallPhoto(30, 20);
                                                // Each call replays calls * every steps from a fresh
                                                // picture and generator to check the state handed
                                                // back.
                                                ReferenceSteps(ref, r, settings, rr, static_cast<std::uint64_t>(calls) * every);
                                                EXPECT_EQ(ra.seed(), rr.seed());
                                                EXPECT_EQ(a.x, r.x);
                                                EXPECT_EQ(a.y, r.y);
                                                // Stopping on the third call leaves one step more,
                                                // hence 3 * every + 1 steps for the reference below.
                                                return calls == 3;
                                            }});
            EXPECT_FALSE(finished);
            EXPECT_EQ(calls, 3);
            ReferenceSteps(slow, b, settings, rb, 3ull * every + 1);
            EXPECT_EQ(fast, slow) << every;
            EXPECT_EQ(ra.seed(), rb.seed()) << every;
        }
    }
}

TEST(WalkSweep, AWholeSweepHandlesEventsAfterEveryHundredthStep) {
    Bitmap b = test::SmallPhoto(21, 10);  // 211 steps
    WalkState walk;
    RandomGenerator random(9);
    int calls = 0;
    EXPECT_TRUE(WalkSweep(b, walk, WalkSettingsOf(90, 25), random, false, {100, [&] {
                              ++calls;
                              return false;
                          }}));
    // Events follow steps 100 and 200 of the 211; none follows the last.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace mq
