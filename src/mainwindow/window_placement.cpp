#include "mainwindow/window_placement.h"

#include <algorithm>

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

namespace {

// One side of the window along one axis of the desktop, in 64 bits so that
// stored values near the limits of an int cannot overflow: a window larger
// than the desktop takes the desktop's size, one reaching past its far edge
// starts at its near edge with the desktop's size, and one whose grabbable
// part lies before the near edge moves onto it.
void FitSide(long long& start, long long& length, int desktopStart, int desktopLength, int grab) {
    length = std::clamp<long long>(length, 1, desktopLength);
    if (start + length > static_cast<long long>(desktopStart) + desktopLength) {
        start = desktopStart;
        length = desktopLength;
    } else if (start + length < static_cast<long long>(desktopStart) + grab) {
        start = desktopStart;
    }
}

}  // namespace

QRect FitWindowToDesktop(const StoredBounds& window, const QRect& desktop) {
    long long left = window.left, top = window.top, width = window.width, height = window.height;
    FitSide(left, width, desktop.left(), desktop.width(), kGrabWidth);
    FitSide(top, height, desktop.top(), desktop.height(), kGrabHeight);
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

}  // namespace mq
