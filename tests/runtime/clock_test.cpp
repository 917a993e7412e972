#include "runtime/clock.h"

#include <gtest/gtest.h>

#include "support/fake_loop.h"

namespace mq {
namespace {

TEST(DelayTest, PumpsEveryMillisecondUntilTheTimeHasPassed) {
    test::FakeLoop loop;
    int pumps = 0;
    Delay(10, loop, [&] { ++pumps; });
    EXPECT_EQ(loop.nowMs(), 10);
    EXPECT_EQ(pumps, 10);
}

TEST(DelayTest, TimersFireWhileItWaits) {
    test::FakeLoop loop;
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

}  // namespace
}  // namespace mq
