/*
 * Sets up the wait window as a fully transparent, application-modal dialog, and hands Escape to
 * ForwardKey whenever one is set.
 */
#include "automation/wait_window.h"

#include <QKeyEvent>

namespace mq {

WaitWindow::WaitWindow()
    : FormBase(QStringLiteral("Form15"), QString(), QSize(52, 65), Qt::Dialog) {
    // An x of -100 puts the 52-pixel-wide window wholly past the screen's left edge.
    move(-100, y());
    setWindowOpacity(0.0);
    setWindowModality(Qt::ApplicationModal);
}

void WaitWindow::ShowWait() {
    show();
    activateWindow();
}

void WaitWindow::EndWait() { hide(); }

void WaitWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && ForwardKey) {
        ForwardKey(*event);
        return;
    }
    FormBase::keyPressEvent(event);
}

}  // namespace mq
