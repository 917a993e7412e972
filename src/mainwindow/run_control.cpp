// Stopping a run: the cancel command with its question, and the
// stop-at-percent marker in the status bar that stops a run when its
// progress reaches the marked percentage.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "automation/batch_window.h"
#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"

namespace mq {

namespace {

bool BatchShown(const Forms& forms) { return forms.batch && forms.batch->isVisible(); }

// The marker's mouse: press and release start and end a drag, a move drags
// it along the status bar.
class StopCursorMouse final : public QObject {
public:
    // The marker widget is the filter's Qt parent, so the filter is deleted together with the
    // marker.
    explicit StopCursorMouse(MainWindow& main) : QObject(main.StopCursor), main_(main) {}

protected:
    // Press, release and move are consumed and never reach the marker itself; every other event
    // passes on.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            main_.StopCursorMouseDown();
            return true;
        case QEvent::MouseButtonRelease:
            main_.StopCursorMouseUp();
            return true;
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // The global cursor position is mapped into Panel2's coordinates, so the x handed on
            // is measured along the status bar, not within the small marker.
            main_.StopCursorMouseMove(main_.Panel2->mapFromGlobal(move->globalPosition().toPoint()).x());
            return true;
        }
        default:
            return false;
        }
    }

private:
    MainWindow& main_;
};

}  // namespace

// Sets up the marker's drag handling and hand cursor, enables the cancel action found by its
// object name, connects it to Canceloperation1Click, and then wires the run panel.
void MainWindow::WireRunControls() {
    StopCursor->installEventFilter(new StopCursorMouse(*this));
    StopCursor->setCursor(Qt::PointingHandCursor);
    QAction* cancel = findChild<QAction*>(QStringLiteral("Canceloperation1"));
    cancel->setEnabled(true);
    connect(cancel, &QAction::triggered, this, [this] { Canceloperation1Click(); });
    WireRunPanel();
}

void MainWindow::Canceloperation1Click() {
    const Forms& forms = program.forms;
    bool stop = true;
    // While the batch window is shown, cancelling stops the run without asking.
    if (!BatchShown(forms)) {
        const QAction* cancel = findChild<QAction*>(QStringLiteral("Canceloperation1"));
        stop = program.asker.askOkCancel(program.messages.StopProcessMsg, cancel->text(), AskIcon::Question);
    }
    if (stop) {
        program.run.CancelRequested = true;
        ShowProgress(Progress(), 101, 100, 1, 1);
        if (!BatchShown(forms) && forms.panel) forms.panel->show();
        emit StopAsked();
        return;
    }
    // The user declined: the flag that PercentTimerTimer may have set is cleared, and the marker
    // goes back to 100 % at the right end. With a width of 500 the two candidates are 490 and 485,
    // so the marker sits at 485 and the edit at 505.
    program.run.CancelRequested = false;
    SetStopPercent(100);
    const int left = std::min(Panel2->width() * 100 / 100 - 10, Panel2->width() - 15);
    StopCursor->move(left, -2);
    StopCursor->raise();
    StopPercentEdit->move(left + 20, StopPercentEdit->y());
}

// Label3 holds text such as "37%"; dropping the last character gives 37. Nothing happens below the
// marked percentage or at "100%". Once the mark is reached, the cancel flag is set and the cancel
// command runs, with its question unless a batch is shown.
void MainWindow::PercentTimerTimer() {
    const QString shown = Label3->text();
    if (shown == QStringLiteral("100%")) return;
    const int percent = shown.left(shown.size() - 1).toInt();
    if (percent < StopPercentEdit->text().toInt()) return;
    program.run.CancelRequested = true;
    Canceloperation1Click();
}

void MainWindow::StopCursorMouseDown() { StopCursorDragging = true; }
void MainWindow::StopCursorMouseUp() { StopCursorDragging = false; }

// left is capped at width - 15 first and then raised to at least Panel2->x() - 5, so the lower
// bound wins if the two cross. With a width of 500 and a cursor at x 245, left is 235 and the stop
// percentage is (23500 + 1500) / 500 = 50.
void MainWindow::StopCursorMouseMove(int panelX) {
    if (!StopCursorDragging) return;
    int left = panelX - 10;
    if (left > Panel2->width() - 15) left = Panel2->width() - 15;
    if (left < Panel2->x() - 5) left = Panel2->x() - 5;
    StopCursor->move(left, StopCursor->y());
    StopPercentEdit->move(left + 20, StopPercentEdit->y());
    SetStopPercent((left * 100 + 1500) / Panel2->width());
}

}  // namespace mq
