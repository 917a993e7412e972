#include "mainwindow/window_placement.h"

namespace mq {
namespace {

// How much of a window must stay on the desktop to be reached with the mouse.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 30;

}  // namespace

QRect DefaultWindowBounds(const QRect& monitor) {
    const int width = monitor.width() * 95 / 100;
    const int height = monitor.height() * 95 / 100;
    return QRect(monitor.left() + monitor.width() / 2 - width / 2,
                 monitor.top() + monitor.height() / 2 - height / 2, width, height);
}

QRect FitWindowToDesktop(const QRect& window, const QRect& desktop) {
    QRect fitted = window;
    if (fitted.left() + fitted.width() > desktop.left() + desktop.width()) {
        fitted.setLeft(desktop.left());
        fitted.setWidth(desktop.width());
    } else if (fitted.left() + fitted.width() < desktop.left() + kGrabWidth) {
        fitted.moveLeft(desktop.left());
    }
    if (fitted.top() + fitted.height() > desktop.top() + desktop.height()) {
        fitted.setTop(desktop.top());
        fitted.setHeight(desktop.height());
    } else if (fitted.top() + fitted.height() < desktop.top() + kGrabHeight) {
        fitted.moveTop(desktop.top());
    }
    return fitted;
}

}  // namespace mq
