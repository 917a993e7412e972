/*
 * Tests when an IdleGate's handler runs. The fixture's handler counts its runs and notes whether a
 * dialog or a message box was the active modal widget at the time; a test can add its own step
 * through onIdle. The handler is expected to run inside a modal dialog's event loop, but not
 * inside Pump, not while a MessageBoxAsker question is up, and not while a NoIdleScope is alive.
 */
#include "runtime/idle.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "support/qt_app.h"
#include "windows/message_asker.h"

namespace mq {
namespace {

// What the idle handler saw: how often it ran, and whether a modal window
// was up at the time.
struct IdleLog {
    int runs = 0;
    int insideDialog = 0;
    int insideMessageBox = 0;
};

class IdleTest : public ::testing::Test {
protected:
    IdleTest() {
        test::QtApp();
        // The gate is made after the application exists; its handler checks for a message box
        // first, because a message box is also a modal widget.
        gate = std::make_unique<IdleGate>([this] {
            ++log.runs;
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<QMessageBox*>(modal)) ++log.insideMessageBox;
            else if (modal) ++log.insideDialog;
            if (onIdle) onIdle();
        });
    }

    IdleLog log;
    std::function<void()> onIdle;
    std::unique_ptr<IdleGate> gate;
};

TEST_F(IdleTest, RunsInsideAModalDialogsLoop) {
    QDialog dialog;
    onIdle = [&] {
        // The dialog only closes from the idle handler, so an accepted result proves the handler
        // ran inside exec's loop.
        if (QApplication::activeModalWidget() == &dialog) dialog.accept();
    };
    QTimer::singleShot(5000, &dialog, &QDialog::reject);  // a guard, never reached when it works
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_GE(log.insideDialog, 1);
}

TEST_F(IdleTest, DoesNotRunInsidePump) {
    QObject target;
    int delivered = 0;
    for (int i = 0; i < 5; ++i) {
        // Five queued calls that Pump must deliver without the idle handler running between them.
        QMetaObject::invokeMethod(&target, [&] { ++delivered; }, Qt::QueuedConnection);
    }
    const int before = log.runs;
    Pump();
    EXPECT_EQ(delivered, 5);
    EXPECT_EQ(log.runs, before);
}

TEST_F(IdleTest, DoesNotRunInsidePumpWithinAModalLoop) {
    QDialog dialog;
    int runsDuringPump = -1;
    // A zero-delay timer runs its body inside exec's own loop, so the three Pump calls happen
    // within a modal loop.
    QTimer::singleShot(0, &dialog, [&] {
        const int before = log.runs;
        for (int i = 0; i < 3; ++i) Pump();
        runsDuringPump = log.runs - before;
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(runsDuringPump, 0);
}

TEST_F(IdleTest, DoesNotRunWhileAQuestionIsAsked) {
    MessageBoxAsker asker;
    // Answer the box once it is up, after the loop has emptied a few times.
    QTimer closer;
    closer.setInterval(20);
    int ticks = 0;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && ++ticks == 3) box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    EXPECT_TRUE(asker.askOkCancel(QStringLiteral("Stop?"), QStringLiteral("?"), AskIcon::Question));
    closer.stop();
    EXPECT_EQ(ticks, 3);
    // Although the loop stood idle while the box was up, the handler never ran inside it.
    EXPECT_EQ(log.insideMessageBox, 0);
}

TEST_F(IdleTest, NoIdleScopeKeepsItOutOfAModalLoopAndEndsWithIt) {
    QDialog dialog;
    {
        // While the scope lives, idle runs are kept out of the dialog's loop; once the scope ends,
        // active() must report false again.
        NoIdleScope noIdle;
        QTimer::singleShot(30, &dialog, &QDialog::accept);
        dialog.exec();
        EXPECT_EQ(log.insideDialog, 0);
    }
    EXPECT_FALSE(NoIdleScope::active());
}

}  // namespace
}  // namespace mq
