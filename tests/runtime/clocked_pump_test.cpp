// The run's pump on a fake clock: the first pump runs the event loop, pumps
// within the interval after it only read the clock, and the first pump once
// the interval has passed runs the loop again; an event posted meanwhile
// (a key of the user) waits for that pump and is not lost.
#include "runtime/clocked_pump.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "runtime/idle.h"
#include "support/fake_loop.h"
#include "support/qt_app.h"

namespace mq {
namespace {

TEST(ClockedPump, RunsTheLoopOnlyOnceAnIntervalHasPassed) {
    test::FakeLoop clock;
    int loops = 0;
    ClockedPump pump(clock, [&] { ++loops; });
    pump.pump();
    EXPECT_EQ(loops, 1);  // the first pump of a run is a real one
    for (int i = 0; i < 1000; ++i) pump.pump();
    clock.advance(ClockedPump::kIntervalMs - 1);
    pump.pump();
    EXPECT_EQ(loops, 1);
    clock.advance(1);
    pump.pump();
    pump.pump();
    EXPECT_EQ(loops, 2);
    clock.advance(5 * ClockedPump::kIntervalMs);  // a long stretch without pumps
    pump.pump();
    EXPECT_EQ(loops, 3);
}

// The interval counts from the end of the events' handling: a question
// asked from inside a pump does not make the next pump a real one.
TEST(ClockedPump, TheIntervalStartsWhenTheEventsAreHandled) {
    test::FakeLoop clock;
    int loops = 0;
    ClockedPump pump(clock, [&] {
        ++loops;
        clock.advance(300);
    });
    pump.pump();
    pump.pump();
    EXPECT_EQ(loops, 1);
}

// A clock whose fine reading stands still while its coarse one moves.
class CoarseOnlyClock final : public Clock {
public:
    std::int64_t nowMs() const override { return 0; }
    std::int64_t coarseNowMs() const override { return coarse; }
    int millisecondOfSecond() const override { return 0; }
    void sleepMs(int) override {}
    std::int64_t coarse = 0;
};

// Hundreds of thousands of pumps a run read the clock's cheap coarse
// reading, and go by it.
TEST(ClockedPump, GoesByTheClocksCoarseReading) {
    CoarseOnlyClock clock;
    int loops = 0;
    ClockedPump pump(clock, [&] { ++loops; });
    pump.pump();
    clock.coarse = ClockedPump::kIntervalMs;
    pump.pump();
    EXPECT_EQ(loops, 2);
}

// Records the keys delivered to it.
class KeyTarget final : public QObject {
public:
    int keys = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::event(e);
        ++keys;
        return true;
    }
};

TEST(ClockedPump, AKeyPostedDuringARunIsSeenByTheNextRealPump) {
    test::QtApp();
    test::FakeLoop clock;
    ClockedPump pump(clock, Pump);
    KeyTarget target;
    pump.pump();
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    pump.pump();
    EXPECT_EQ(target.keys, 0);
    clock.advance(ClockedPump::kIntervalMs);
    pump.pump();
    EXPECT_EQ(target.keys, 1);
}

}  // namespace
}  // namespace mq
