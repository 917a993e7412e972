/*
 * Tests Delay, which waits a number of milliseconds while calling a pump once per millisecond;
 * timers on the same clock fire during the wait. A clock whose 32-bit tick count wraps checks that
 * the wait still ends on time.
 */
#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/fake_loop.h"

namespace mq {
namespace {

TEST(DelayTest, PumpsEveryMillisecondUntilTheTimeHasPassed) {
    test::FakeLoop loop;
    int pumps = 0;
    // Ten pumps for ten milliseconds: one per millisecond, with the clock ending exactly at 10.
    Delay(10, loop, [&] { ++pumps; });
    EXPECT_EQ(loop.nowMs(), 10);
    EXPECT_EQ(pumps, 10);
}

TEST(DelayTest, TimersFireWhileItWaits) {
    test::FakeLoop loop;
    // The timer is enabled and fires every 250 ms, so a 1000 ms wait must see four firings.
    IntervalTimer timer(250, true, loop);
    int firings = 0;
    timer.OnTimer = [&] { ++firings; };
    Delay(1000, loop, [] {});
    EXPECT_EQ(firings, 4);
}

TEST(DelayTest, ZeroReturnsAtOnce) {
    test::FakeLoop loop;
    int pumps = 0;
    Delay(0, loop, [&] { ++pumps; });
    EXPECT_EQ(pumps, 0);
}

// A system tick count of 32 bits that starts 100 ms before it wraps to 0.
class WrappingTicks final : public Clock {
public:
    std::int64_t nowMs() const override { return static_cast<std::uint32_t>(0xFFFFFF9Cu + elapsed); }
    int millisecondOfSecond() const override { return 0; }
    // Only sleeping moves this clock, so elapsed counts exactly what Delay slept.
    void sleepMs(int ms) override { elapsed += static_cast<std::uint32_t>(ms); }
    std::uint32_t elapsed = 0;
};

TEST(DelayTest, ATickCountWrappingDuringTheWaitEndsItOnTime) {
    WrappingTicks ticks;
    int pumps = 0;
    // The wrap comes 100 ms into the wait. The wait must still stop at 250 ms rather than end
    // early or run on.
    Delay(250, ticks, [&] { ++pumps; });
    EXPECT_EQ(ticks.elapsed, 250u);
    EXPECT_EQ(pumps, 250);
}

}  // namespace
}  // namespace mq
