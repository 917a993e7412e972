#include "mainwindow/window_placement.h"

#include <algorithm>

#include "windows/screen_fit.h"

namespace mq {
namespace {

// Stored numbers are brought within this distance of the origin first, so
// that no sum of them can overflow.
constexpr int kFar = 1 << 24;

// A frame reaching past the area's far edge along one axis starts at the
// area's near edge and takes its length.
void SpanWhenPastFarEdge(int& start, int& length, int areaStart, int areaLength) {
    if (static_cast<long long>(start) + length <= static_cast<long long>(areaStart) + areaLength) return;
    start = areaStart;
    length = areaLength;
}

}  // namespace

QRect DefaultWindowBounds(const QRect& monitor) {
    const int width = monitor.width() * 95 / 100;
    const int height = monitor.height() * 95 / 100;
    return QRect(monitor.left() + monitor.width() / 2 - width / 2,
                 monitor.top() + monitor.height() / 2 - height / 2, width, height);
}

QRect FitWindowToScreens(const StoredBounds& window, const QList<QRect>& areas, const QMargins& frame,
                         QSize minimum, QSize usual) {
    const bool possibleSize = window.width >= std::max(minimum.width(), 1) && window.height >= std::max(minimum.height(), 1);
    const QSize size = possibleSize ? QSize(window.width, window.height) : usual;
    const QRect client(std::clamp(window.left, -kFar, kFar), std::clamp(window.top, -kFar, kFar),
                       std::clamp(size.width(), 1, kFar), std::clamp(size.height(), 1, kFar));
    const QRect area = AreaHolding(client.marginsAdded(frame), areas);
    if (area.isEmpty()) return client;
    int left = client.left() - frame.left(), top = client.top() - frame.top();
    int width = client.width() + frame.left() + frame.right(), height = client.height() + frame.top() + frame.bottom();
    SpanWhenPastFarEdge(left, width, area.left(), area.width());
    SpanWhenPastFarEdge(top, height, area.top(), area.height());
    const QSize minimumFrame = minimum.grownBy(frame);
    return KeepWhole(QRect(left, top, width, height), area, minimumFrame).marginsRemoved(frame);
}

}  // namespace mq
