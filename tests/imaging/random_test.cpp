/*
 * Pins RandomGenerator to exact values. Each draw first advances the 32-bit seed to seed ×
 * 134775813 + 1, wrapping mod 2^32. Then next(n) returns the high 32 bits of seed × n, and
 * nextReal returns seed / 2^32.
 */
#include "imaging/random.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(Random, SeedSequenceIsTheLinearCongruence) {
    RandomGenerator r(0);
    r.next(10);
    EXPECT_EQ(r.seed(), 1u);
    r.next(10);
    EXPECT_EQ(r.seed(), 134775814u);
    r.setSeed(0xFFFFFFFFu);
    r.next(10);
    EXPECT_EQ(r.seed(), 0xFFFFFFFFu * 134775813u + 1u);
}

TEST(Random, BoundedDrawTakesTheHighWordOfSeedTimesN) {
    RandomGenerator r(1969);
    const std::uint32_t next = 1969u * 134775813u + 1u;
    EXPECT_EQ(r.next(1000), int((std::uint64_t(next) * 1000) >> 32));
    r.setSeed(0x7FFFFFFFu);  // next seed is 0x7FFFFFFF * 134775813 + 1
    const std::uint32_t s = 0x7FFFFFFFu * 134775813u + 1u;
    // With n = 256, the high word of seed × 256 is just the seed's top byte.
    EXPECT_EQ(r.next(256), int(s >> 24));
}

TEST(Random, ZeroAndOneGiveZeroAndStillAdvance) {
    RandomGenerator r(1969);
    // Bounds 0 and 1 both return 0 yet still advance the seed.
    EXPECT_EQ(r.next(0), 0);
    EXPECT_EQ(r.seed(), 1969u * 134775813u + 1u);
    const std::uint32_t before = r.seed();
    EXPECT_EQ(r.next(1), 0);
    EXPECT_NE(r.seed(), before);
}

TEST(Random, RealDrawIsNewSeedOverTwoToThe32) {
    RandomGenerator r(5);
    const double v = r.nextReal();
    EXPECT_DOUBLE_EQ(v, (5u * 134775813u + 1u) / 4294967296.0);
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
}

TEST(Random, DrawsStayInRange) {
    RandomGenerator r(42);
    for (int i = 0; i < 10000; ++i) {
        const int v = r.next(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
}

}  // namespace
}  // namespace mq
