// MainWindow's splitter and keyboard: the splitter strip is dragged, double-
// clicked to centre it or sent to either edge with the arrow keys; the
// window sees every key first (numeric-pad zoom, Escape, Insert, End), also
// while one of its controls has the focus.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "automation/batch_window.h"
#include "mainwindow/main_window.h"
#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "windows/product_name.h"

namespace mq {
namespace {

bool IsZoomKey(const QKeyEvent& key, int which) {
    return key.key() == which && key.modifiers().testFlag(Qt::KeypadModifier);
}

}  // namespace

void MainWindow::buildSplitter() {
    ResizeImage = new MouseArea(QStringLiteral("ResizeImage"), this);
    ResizeImage->setCursor(Qt::SplitHCursor);
    ResizeImage->setAttribute(Qt::WA_StyledBackground);
    ResizeImage->lower();  // its top end lies under the toolbar
    ResizeImage->OnMouseMove = [this](QMouseEvent& e) {
        ResizeImageMouseMove(int(e.position().x()), e.buttons());
    };
    ResizeImage->OnMouseUp = [this](QMouseEvent& e) { ResizeImageMouseUp(int(e.position().x())); };
    ResizeImage->OnDblClick = [this] { ResizeImageDblClick(); };
}

void MainWindow::ResizeImageMouseMove(int x, Qt::MouseButtons buttons) {
    if (!buttons.testFlag(Qt::LeftButton)) return;
    SourcePane->repaintNow();
    ResultPane->repaintNow();
    if (x < 0) {
        SourcePane->showGuideLines({SourcePane->width() + x});
    } else {
        ResultPane->showGuideLines({x - 8});
    }
}

void MainWindow::ResizeImageMouseUp(int x) {
    SplitterOffset = SplitterOffset == kSplitterDoubleClick
                         ? 0
                         : SplitterReleaseOffset(width(), ResizeImage->x(), x);
    FormResize();
}

void MainWindow::ResizeImageDblClick() { SplitterOffset = kSplitterDoubleClick; }

void MainWindow::SweepSplitter(PaneBox& pane, const std::vector<int>& lines, int pairOffset) {
    for (const int x : lines) pane.showGuideLines({x, x + pairOffset});
    pane.repaintNow();
}

void MainWindow::FormKeyDown(QKeyEvent& event) {
    if (ZoomKeyDown) return;
    if (!Busy && (IsZoomKey(event, Qt::Key_Plus) || IsZoomKey(event, Qt::Key_Minus))) {
        ZoomKeyDown = true;
        ZoomDirection = event.key() == Qt::Key_Plus ? kZoomIn : kZoomOut;
        AccelTimer.setInterval(0);
        Timer3.setInterval(25);
    }
    if (event.key() == Qt::Key_Escape && Busy) AskToStopRun();
    if (event.key() == Qt::Key_Insert && !Busy) CycleStyle();
}

void MainWindow::FormKeyUp(QKeyEvent& event) {
    // Releasing a zoom key always ends the held zoom, also during a run,
    // so that no later key is swallowed.
    if (IsZoomKey(event, Qt::Key_Plus) || IsZoomKey(event, Qt::Key_Minus)) {
        ZoomKeyDown = false;
        Timer3.setInterval(0);
    }
    const int reach = width() / 2 - 10;
    switch (event.key()) {
    case Qt::Key_Right:
        SweepSplitter(*ResultPane, RightSweepLines(SplitterOffset, width(), ResultPane->width()), -1);
        SplitterOffset = -reach;
        FormResize();
        Pump();
        break;
    case Qt::Key_Left:
        SweepSplitter(*SourcePane, LeftSweepLines(SplitterOffset, width()), 1);
        SplitterOffset = reach;
        FormResize();
        Pump();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        SplitterOffset = 0;
        FormResize();
        break;
    case Qt::Key_End:
        LongFileNames = !LongFileNames;
        program.asker.tell(LongFileNames ? QStringLiteral("Long filenames ON")
                                         : QStringLiteral("Long filenames OFF"),
                           kProductName, AskIcon::Information);
        break;
    default:
        break;
    }
}

void MainWindow::AskToStopRun() {
    if (program.forms.batch && program.forms.batch->isVisible()) return;
    const QAction* cancel = findChild<QAction*>(QStringLiteral("Canceloperation1"));
    if (!program.asker.askOkCancel(program.messages.StopProcessMsg, cancel->text(), AskIcon::Question))
        return;
    program.run.CancelRequested = true;
    if (program.forms.panel) program.forms.panel->show();
    emit StopAsked();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* target = qobject_cast<QWidget*>(watched);
        // Each key once: at the widget it is sent to first, which is this
        // window's own focus widget (or the window itself without one), also
        // when the program's focus widget has been left elsewhere, as a
        // closed menu leaves it.
        QWidget* focus = focusWidget();
        if (!target || target->window() != this || target != (focus ? focus : this)) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        if (key.isAutoRepeat() && type == QEvent::KeyRelease) return false;
        if (target == SkinEdit1 && type == QEvent::KeyPress &&
            (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape)) {
            SkinEdit1KeyPress(key.key());
            return true;
        }
        type == QEvent::KeyPress ? FormKeyDown(key) : FormKeyUp(key);
        return false;
    }
    return ToolbarEvent(watched, event);
}

}  // namespace mq
