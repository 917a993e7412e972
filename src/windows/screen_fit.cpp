#include "windows/screen_fit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mq {
namespace {

// Room for a title bar and borders while the window manager has not yet
// framed a window.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

long long Overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// One axis: the length bounded by the area's (but not below the minimum),
// the start moved so that the far end lies inside the area, then so that the
// near end does.
void KeepSide(int& start, int& length, int areaStart, int areaLength, int minimum) {
    length = std::max(std::min(length, areaLength), minimum);
    start = std::min<long long>(start, static_cast<long long>(areaStart) + areaLength - length);
    start = std::max(start, areaStart);
}

}  // namespace

QRect AreaHolding(const QRect& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return QRect();
    const auto most = std::max_element(areas.begin(), areas.end(), [&frame](const QRect& a, const QRect& b) {
        return Overlap(frame, a) < Overlap(frame, b);
    });
    return Overlap(frame, *most) > 0 ? *most : areas.front();
}

QRect KeepWhole(const QRect& frame, const QRect& area, QSize minimum) {
    int left = frame.left(), top = frame.top(), width = frame.width(), height = frame.height();
    KeepSide(left, width, area.left(), area.width(), std::max(minimum.width(), 1));
    KeepSide(top, height, area.top(), area.height(), std::max(minimum.height(), 1));
    return QRect(left, top, width, height);
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) areas << screen->availableGeometry();
    }
    return areas;
}

QMargins FrameMargins(const QWidget& window) {
    if (!window.isVisible()) return kFrameAllowance;
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

QPoint WholePlace(const QRect& frame) {
    const QRect area = AreaHolding(frame, ScreenAreas());
    return area.isEmpty() ? frame.topLeft() : KeepWhole(frame, area).topLeft();
}

void MoveWhole(QWidget& window, QPoint wanted) {
    window.move(WholePlace(QRect(wanted, window.frameGeometry().size())));
}

}  // namespace mq
