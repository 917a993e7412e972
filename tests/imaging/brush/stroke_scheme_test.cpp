// The run values of the random brush strokes and the pencil strokes, and
// the size schedule they share.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/brush/pencil_strokes.h"
#include "imaging/brush/random_strokes.h"
#include "support/case_name.h"

namespace mq {
namespace {

// Collects the schedule from start, stepping with NextStrokeSize, and returns once a size falls
// below minSize + 5, keeping that last size: Sizes(6, 0) pushes 6 and 5, then 4, which is below 5,
// so it returns {6, 5, 4}.
std::vector<int> Sizes(int start, int minSize) {
    std::vector<int> sizes;
    for (int size = start;; size = NextStrokeSize(size)) {
        sizes.push_back(size);
        if (size < minSize + 5) return sizes;
    }
}

TEST(StrokeSizes, ShrinkByATenthDownToOneAttemptBelowTheStopSize) {
    // Each expected size is the one before times 9/10, rounded down: 206 to 185 to 166. The list
    // ends at 13, the first size below 10 + 5.
    EXPECT_EQ(Sizes(206, 10), (std::vector<int>{206, 185, 166, 149, 134, 120, 108, 97, 87, 78, 70, 63, 56, 50,
                                                 45, 40, 36, 32, 28, 25, 22, 19, 17, 15, 13}));
    // The pencil's stop size here is its first slider, 0, so its schedule ends at 4, the first
    // size below 0 + 5.
    const std::vector<int> pencil = Sizes(PencilStrokeScheme(100, 100, {0, 200, 20, 100, 200}).startSize, 0);
    EXPECT_EQ(std::vector<int>(pencil.end() - 4, pencil.end()), (std::vector<int>{7, 6, 5, 4}));
    EXPECT_EQ(Sizes(6, 0), (std::vector<int>{6, 5, 4}));
}

// Expected run values for one picture size, set of arguments, settings and frame flag.
struct RandomCase {
    const char* name;
    int width, height;
    RandomStrokeArguments args;
    RandomStrokeSettings settings;
    bool frame;
    int startSize, minSize;
    std::int64_t budget;
    int tolerance, multiplier;
};

class RandomSchemeTest : public testing::TestWithParam<RandomCase> {};

TEST_P(RandomSchemeTest, TakesItsRunValuesFromTheArguments) {
    const RandomCase c = GetParam();
    // The frame flag alone decides the first phase, the edge layer and the canvas. With a frame
    // the canvas is the settings' frameFill; without one it is near-white.
    const StrokeScheme s = RandomStrokeScheme(c.width, c.height, c.args, c.settings, c.frame);
    EXPECT_EQ(s.startSize, c.startSize);
    EXPECT_EQ(s.minSize, c.minSize);
    EXPECT_EQ(s.budget, c.budget);
    EXPECT_EQ(s.pickTolerance, c.tolerance);
    EXPECT_EQ(s.multiplier, c.multiplier);
    EXPECT_EQ(s.firstPhase, !c.frame);
    EXPECT_EQ(s.drawEdges, !c.frame);
    EXPECT_EQ(s.canvas, c.frame ? c.settings.frameFill : (Rgb{255, 255, 251}));
}

// Positional settings: kDoubled sets only the first flag, kMax only the second, and kFrame only
// the frame fill.
constexpr RandomStrokeSettings kPlain{};
constexpr RandomStrokeSettings kDoubled{true, false, {}, {}};
constexpr RandomStrokeSettings kMax{false, true, {}, {}};
constexpr RandomStrokeSettings kFrame{false, false, {10, 20, 30}, {}};

// The cap case expects 700,000,000, where 12,000,000 x 100 div 2 x 4 would give 2,400,000,000.
// With kMax the expected budget is three times that capped value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RandomSchemeTest,
    testing::Values(
        // 6 MP: 3,000,000 x 50 div 2 x 4.
        RandomCase{"defaults", 3000, 2000, {10, 200, 50, 30, 190}, kPlain, false, 206, 10, 300000000, 6, 894},
        RandomCase{"capped", 3000, 2000, {10, 200, 100, 30, 190}, kPlain, false, 206, 10, 600000000, 6, 894},
        RandomCase{"cap", 6000, 4000, {10, 200, 100, 30, 190}, kPlain, false, 206, 10, 700000000, 6, 894},
        RandomCase{"max_after_the_cap", 6000, 4000, {10, 200, 100, 30, 190}, kMax, false, 206, 10, 2100000000,
                   6, 894},
        RandomCase{"doubled_255", 100, 100, {0, 255, 10, 30, 255}, kDoubled, false, 499, 0, 50000 / 3 * 4, 0,
                   1024},
        RandomCase{"min_above_max", 100, 100, {90, 40, 10, 30, 0}, kPlain, false, 46, 40, 200000, 25, 514},
        RandomCase{"no_sizes", 100, 100, {0, 0, 10, 30, 190}, kPlain, false, 6, 0, 200000, 6, 894},
        RandomCase{"frame_top", 1000, 60, {40, 150, 40, 0, 190}, kFrame, true, 156, 40, 2400000, 6, 894},
        // The largest picture, 32768 x 15001, passes 32 bits before the cap.
        RandomCase{"largest", 32768, 15001, {10, 200, 100, 30, 190}, kPlain, false, 206, 10, 700000000, 6, 894}),
    test::CaseName{});

struct PencilCase {
    const char* name;
    EffectParameters params;
    int width, height;
    int startSize, minSize;
    std::int64_t budget;
    int tolerance, multiplier;
};

class PencilSchemeTest : public testing::TestWithParam<PencilCase> {};

// In all four cases the expected start size is P2 + 6 (200 gives 206) and the expected stop size
// is P1.
TEST_P(PencilSchemeTest, TakesItsRunValuesFromTheSliders) {
    const PencilCase c = GetParam();
    const StrokeScheme s = PencilStrokeScheme(c.width, c.height, c.params);
    EXPECT_EQ(s.startSize, c.startSize);
    EXPECT_EQ(s.minSize, c.minSize);
    EXPECT_EQ(s.budget, c.budget);
    EXPECT_EQ(s.pickTolerance, c.tolerance);
    EXPECT_EQ(s.multiplier, c.multiplier);
    EXPECT_FALSE(s.firstPhase);
    EXPECT_EQ(s.firstCounter, 0);
    EXPECT_EQ(s.canvas, (Rgb{255, 255, 240}));
    EXPECT_EQ(s.edgeStrength, c.params.P4);
}

// The cap case expects a budget of 5,000,000,000, which is above 2^32, so the budget has to be
// held in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Sliders, PencilSchemeTest,
    testing::Values(
        // 6 MP: 3,000,000 x 20 div 3 x 2.
        PencilCase{"defaults", {0, 200, 20, 100, 200}, 3000, 2000, 206, 0, 40000000, 5, 940},
        PencilCase{"equal_sizes", {120, 120, 20, 100, 0}, 100, 100, 126, 120, 200000, 25, 640},
        PencilCase{"precise", {0, 50, 20, 100, 255}, 100, 100, 56, 0, 200000, 0, 1022},
        PencilCase{"cap", {0, 255, 100, 100, 200}, 32768, 15001, 261, 0, 5000000000LL, 5, 940}),
    test::CaseName{});

}  // namespace
}  // namespace mq
