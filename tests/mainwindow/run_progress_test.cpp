// The main window's progress display during a run: engines report far more
// often than the shown percentage moves, and the bar, its label and the
// taskbar entry hear only of a new percentage; the stop-at-percent figure
// taken at the run's start follows the marker when it moves meanwhile.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include "imaging/ops/progress.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

class TaskbarRecorder final : public TaskbarProgress {
public:
    void show(int percent) override { shown.push_back(percent); }
    void clear() override { ++cleared; }
    std::vector<int> shown;
    int cleared = 0;
};

// Counts the paints of the widget it watches.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

class RunProgress : public ::testing::Test, public test::ProgramFixture {
protected:
    RunProgress() {
        main().Taskbar = &taskbar;
        program->run.CancelRequested = false;  // as the idle handler leaves it before a run
    }
    void report(int step, int steps) { ShowProgress(main().Progress(), step, steps, 1, 1); }

    TaskbarRecorder taskbar;
    BusyGuard busy{program->run};
};

TEST_F(RunProgress, TheDisplayHearsOnlyOfANewPercentage) {
    // Two thousand rows pass every percentage from 0 to 100, each twenty
    // times or so: the display hears of each once.
    constexpr int kRows = 2000;
    std::vector<int> expected(101);
    std::iota(expected.begin(), expected.end(), 0);
    for (int y = 0; y < kRows; ++y) report(y, kRows);
    EXPECT_EQ(taskbar.shown, expected);
    EXPECT_EQ(main().ProgressBar1->value(), expected.back());
    EXPECT_EQ(main().Label3->text(), QString::number(expected.back()) + QLatin1Char('%'));
    report(101, 100);
    EXPECT_EQ(taskbar.cleared, 1);
}

// A second run that starts at the percentage the first one ended on shows
// it again: the bar was reset to 0 and the label hidden meanwhile.
TEST_F(RunProgress, EachRunShowsItsFirstPercentage) {
    for (int run = 0; run < 2; ++run) {
        report(0, 10);
        report(101, 100);
    }
    EXPECT_EQ(taskbar.shown, (std::vector<int>{0, 0}));
    EXPECT_EQ(main().Label3->text(), QStringLiteral("0%"));
}

// The marker moved during a run (the stop question answered Cancel puts it
// back to 100) is the figure the run's later steps compare with.
TEST_F(RunProgress, TheMarkerMovedDuringARunHoldsForItsLaterSteps) {
    main().StopPercentEdit->setText(QStringLiteral("100"));
    report(0, 100);
    report(30, 100);
    EXPECT_TRUE(asker.questions.isEmpty());
    main().SetStopPercent(40);
    asker.answers = {false};  // go on: the marker returns to 100
    report(45, 100);
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_EQ(main().StopPercentEdit->text(), QStringLiteral("100"));
    report(60, 100);
    EXPECT_EQ(asker.questions.size(), 1);
    EXPECT_FALSE(program->run.CancelRequested);
}

// On a shown window a new percentage paints the bar with the window's next
// repaint, when the run next lets the events in, not at once: a run shows a
// hundred percentages.
TEST_F(RunProgress, ANewPercentagePaintsTheBarWhenTheEventsAreNextHandled) {
    main().show();
    report(0, 100);
    QCoreApplication::processEvents();
    PaintCounter bar(*main().ProgressBar1);
    report(50, 100);
    EXPECT_EQ(bar.paints, 0);
    QCoreApplication::processEvents();
    EXPECT_GE(bar.paints, 1);
    EXPECT_EQ(main().ProgressBar1->value(), 50);
}

// The figure in the marker's label when a run starts is the one it stops at.
TEST_F(RunProgress, TheRunStopsAtTheMarkersFigureWhenItStarted) {
    main().StopPercentEdit->setText(QStringLiteral("25"));
    asker.answers = {true};
    report(0, 100);
    report(20, 100);
    EXPECT_FALSE(program->run.CancelRequested);
    report(25, 100);
    EXPECT_EQ(asker.questions.size(), 1);
    EXPECT_TRUE(program->run.CancelRequested);
}

}  // namespace
}  // namespace mq
