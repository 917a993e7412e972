/*
 * Sets up the name, caption and size every window shares. Adds centring on the screen, a painted
 * background colour, and a stay-on-top switch that keeps a shown window shown.
 */
#include "windows/form_base.h"

#include <QGuiApplication>
#include <QScreen>

#include "windows/screen_fit.h"

namespace mq {

FormBase::FormBase(const QString& name, const QString& caption, QSize clientSize,
                   Qt::WindowFlags flags)
    : QWidget(nullptr, flags) {
    setObjectName(name);
    setWindowTitle(caption);
    resize(clientSize);
}

void FormBase::centreOnScreen() {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return;
    // Takes the larger of the current size and the size hint, so a window not yet laid out still
    // centres at the size it will show; the rectangle then goes through KeepWhole against the free
    // area.
    const QSize shown = size().expandedTo(minimumSizeHint());
    const QRect area = where->availableGeometry();
    const QPoint centred = area.center() - QPoint(shown.width() / 2, shown.height() / 2);
    move(KeepWhole(QRect(centred, shown), area).topLeft());
}

void FormBase::fillBackground(const QColor& colour) {
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, colour);
    setPalette(back);
}

void FormBase::setStayOnTop(bool on) {
    if (stayOnTop() == on) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides a shown window
    if (shown) show();
}

}  // namespace mq
