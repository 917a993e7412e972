// The host of a run in the main window: it runs the event loop on the
// program's clock, once an interval has passed since it last did, and the
// result pane refreshed many times between two such pumps repaints once, at
// most once a frame.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>

#include "mainwindow/main_window.h"
#include "mainwindow/program_host.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

// Counts the events of one kind delivered to the object it watches.
class EventCounter final : public QObject {
public:
    EventCounter(QObject& watched, QEvent::Type type) : type_(type) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type_) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

class RunHost : public ::testing::Test, public test::ProgramFixture {};

TEST_F(RunHost, PumpsTheEventsOnceAnIntervalOfTheProgramsClockHasPassed) {
    QObject target;
    EventCounter keys(target, QEvent::KeyPress);
    ProgramHost host(main());
    host.pump();
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    for (int i = 0; i < 100; ++i) host.pump();
    EXPECT_EQ(keys.count, 0);
    loop.advance(ClockedPump::kIntervalMs);
    host.pump();
    EXPECT_EQ(keys.count, 1);
}

TEST_F(RunHost, ManyRefreshesBetweenTwoPumpsRepaintTheResultPaneOnce) {
    main().show();
    QCoreApplication::processEvents();
    EventCounter paints(*main().ResultPane, QEvent::Paint);
    ProgramHost host(main());
    for (int i = 0; i < 50; ++i) host.refreshResult();
    EXPECT_EQ(paints.count, 0);
    host.pump();
    EXPECT_EQ(paints.count, 1);
}

// Whatever changes in the window between two frames paints at the next
// one: a bar moving at every pump paints once a frame, a change still held
// back when the run ends paints after it, and a paint asked for at once
// between two pumps is not held back.
TEST_F(RunHost, TheWindowPaintsAtMostOnceAFrame) {
    main().show();
    QProgressBar& bar = *main().ProgressBar1;
    bar.show();
    QCoreApplication::processEvents();
    EventCounter paints(bar, QEvent::Paint);
    const auto move = [&bar](int percent) {  // as the progress display moves it
        bar.setUpdatesEnabled(false);
        bar.setValue(percent);
        bar.setUpdatesEnabled(true);
    };
    {
        ProgramHost host(main());
        for (int pump = 0; pump < 9; ++pump) {  // 9 pumps 10 ms apart: 80 ms
            if (pump > 0) loop.advance(ClockedPump::kIntervalMs);
            move(10 * pump + 1);
            host.pump();
        }
        EXPECT_EQ(paints.count, 3);  // at 0, 40 and 80 ms
        loop.advance(ClockedPump::kIntervalMs);
        move(95);
        host.pump();
        EXPECT_EQ(paints.count, 3);
        bar.repaint();
        EXPECT_EQ(paints.count, 4);
        loop.advance(ClockedPump::kIntervalMs);
        move(97);
        host.pump();
        EXPECT_EQ(paints.count, 4);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 5);
}

// An engine refreshing at every real pump repaints the pane once a frame;
// the refresh still waiting when the run ends repaints after it.
TEST_F(RunHost, RefreshesRepaintTheResultPaneAtMostOnceAFrame) {
    main().show();
    QCoreApplication::processEvents();
    EventCounter paints(*main().ResultPane, QEvent::Paint);
    {
        ProgramHost host(main());
        for (int pump = 0; pump < 8; ++pump) {  // 8 pumps 10 ms apart: 70 ms
            if (pump > 0) loop.advance(ClockedPump::kIntervalMs);
            host.refreshResult();
            host.pump();
        }
        EXPECT_EQ(paints.count, 2);  // at 0 and 40 ms
        loop.advance(ClockedPump::kIntervalMs);
        host.refreshResult();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 3);
}

}  // namespace
}  // namespace mq
