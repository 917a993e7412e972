/*
 * Checks IntervalTimer against a fake loop whose clock moves only when advanced, so every firing
 * time is exact. Each test builds a timer from a starting interval, an enabled flag and the loop,
 * and attaches a handler. It then changes the interval or the enabled state between advances and
 * compares the recorded firing times. Together the tests fix when a change restarts the count,
 * when it leaves the count running, and how a change made inside the handler sets the next wait.
 */
#include "runtime/interval_timer.h"

#include <gtest/gtest.h>

#include "support/fake_loop.h"

namespace mq {
namespace {

class IntervalTimerTest : public ::testing::Test {
protected:
    // Records the fake clock's time at every firing.
    void track(IntervalTimer& timer) {
        // The handler reads the fake clock at the moment of firing, so each entry is an absolute
        // time: a 400 ms interval set at time 0 records 400.
        timer.OnTimer = [this] { fired.push_back(loop.nowMs()); };
    }

    test::FakeLoop loop;
    std::vector<std::int64_t> fired;
};

TEST_F(IntervalTimerTest, SameIntervalOnAPendingTimerDoesNotRestartIt) {
    IntervalTimer timer(0, true, loop);
    track(timer);
    timer.setInterval(400);
    loop.advance(300);
    // The same value on a pending timer keeps the count that began at 0, so it fires at 400. A
    // restart would have moved the firing to 300 + 400 = 700, which the next 100 ms never reaches.
    timer.setInterval(400);
    loop.advance(100);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), 400);
}

TEST_F(IntervalTimerTest, DifferentIntervalRestartsTheCount) {
    IntervalTimer timer(0, true, loop);
    track(timer);
    timer.setInterval(500);
    loop.advance(300);
    // A new value restarts from now, giving 300 + 200 = 500 rather than 200. The advance then ends
    // at 550, so 500 is the only firing.
    timer.setInterval(200);
    loop.advance(250);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{500}));
}

TEST_F(IntervalTimerTest, IntervalZeroDisarms) {
    IntervalTimer timer(100, true, loop);
    track(timer);
    loop.advance(50);
    // This lands halfway through the first 100 ms wait. Zero cancels the pending firing and leaves
    // armed() false.
    timer.setInterval(0);
    loop.advance(1000);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(timer.armed());
}

TEST_F(IntervalTimerTest, RepeatsUntilItsHandlerSetsZero) {
    IntervalTimer timer(0, true, loop);
    int firings = 0;
    timer.OnTimer = [&] {
        // Setting zero inside the handler stops the repeats after the firings at 100, 200 and 300,
        // while the loop still runs on to 1000.
        if (++firings == 3) timer.setInterval(0);
    };
    timer.setInterval(100);
    loop.advance(1000);
    EXPECT_EQ(firings, 3);
    EXPECT_EQ(loop.nowMs(), 1000);
}

TEST_F(IntervalTimerTest, HandlerChangingTheIntervalSetsTheNextWait) {
    IntervalTimer timer(0, true, loop);
    timer.OnTimer = [&] {
        fired.push_back(loop.nowMs());
        // Each new wait counts from the firing: 100, then 100 + 200 = 300, then 300 + 300 = 600.
        // The next would fall at 600 + 400 = 1000, past 700.
        timer.setInterval(timer.interval() + 100);  // lengthened step by step
    };
    timer.setInterval(100);
    loop.advance(700);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{100, 300, 600}));
}

TEST_F(IntervalTimerTest, DisabledTimerKeepsItsIntervalAndStartsAfreshWhenEnabled) {
    IntervalTimer timer(25, false, loop);
    track(timer);
    loop.advance(100);
    EXPECT_TRUE(fired.empty());
    // Enabling at 100 starts a fresh 25 ms wait from that moment, so the one firing falls at 125.
    timer.setEnabled(true);
    timer.setEnabled(true);  // already enabled: no restart
    loop.advance(30);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{125}));
}

}  // namespace
}  // namespace mq
