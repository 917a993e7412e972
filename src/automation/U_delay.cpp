/*
 * A helper window that is moved off screen to the left, made fully transparent and made
 * application-modal. While it is shown, the rest of the program takes no input, yet Escape can
 * still be passed on through ForwardKey.
 */
#include "automation/U_delay.h"

#include <QKeyEvent>

namespace mq {

TForm15::TForm15()
    : FormBase(QStringLiteral("Form15"), QString(), QSize(52, 65), Qt::Dialog) {
    // x = -100 puts the 52-pixel-wide window entirely off the left edge, while y stays as it is.
    move(-100, y());
    setWindowOpacity(0.0);
    setWindowModality(Qt::ApplicationModal);
}

void TForm15::ShowWait() {
    show();
    // Activation gives this window the keyboard, so Escape reaches keyPressEvent below.
    activateWindow();
}

void TForm15::EndWait() { hide(); }

void TForm15::keyPressEvent(QKeyEvent* event) {
    // Escape is forwarded only when a ForwardKey handler is set; every other key, and Escape
    // without a handler, goes to the base class.
    if (event->key() == Qt::Key_Escape && ForwardKey) {
        ForwardKey(*event);
        return;
    }
    FormBase::keyPressEvent(event);
}

}  // namespace mq
