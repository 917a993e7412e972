/*
 * Lays a translucent white child widget over its parent window. The widget swallows mouse clicks
 * and can show a bar of moving blocks in its centre. An event filter on the parent keeps the veil
 * sized to the parent while it is visible. A 60 ms timer steps through 24 animation frames and
 * repaints only the bar.
 */
#include "windows/busy_veil.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mq {
namespace {

constexpr int kBarWidth = 220;
constexpr int kBarHeight = 15;
constexpr int kFrames = 24;

}  // namespace

BusyVeil::BusyVeil(QWidget& over) : QWidget(&over) {
    setObjectName(QStringLiteral("BusyVeil"));
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::WaitCursor);
    // Filtering the parent's events lets the veil follow its resizes.
    over.installEventFilter(this);
    animation_.setInterval(60);
    connect(&animation_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        update(busyPictureRect());
    });
    hide();
}

void BusyVeil::cover(int alpha, bool busyPicture) {
    // An out-of-range alpha, such as 300, is held to 255.
    alpha_ = std::clamp(alpha, 0, 255);
    busyPicture_ = busyPicture;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    if (busyPicture_) {
        animation_.start();
    } else {
        animation_.stop();
    }
    // repaint draws at once rather than queuing a paint, so the veil appears even if long work
    // blocks the event loop right after.
    repaint();
}

QRect BusyVeil::busyPictureRect() const {
    return {width() / 2 - kBarWidth / 2, height() / 2 - kBarHeight / 2, kBarWidth, kBarHeight};
}

void BusyVeil::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 255, alpha_));
    if (!busyPicture_) return;
    const QRect bar = busyPictureRect();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(245, 245, 245));
    p.drawRoundedRect(QRectF(bar).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    // A run of blocks travelling along the bar.
    const int block = 14;
    for (int i = 0; i < 4; ++i) {
        // The travel is 220 - 14 - 6 = 200. At frame 23, block 0 sits at 191, while block 1 gives
        // (24 * 200 / 24 + 6) mod 200 = 6 and wraps to the start.
        const int x = bar.left() + 3 + ((frame_ + i) * (kBarWidth - block - 6) / kFrames + i * 6) %
                                          (kBarWidth - block - 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 130, 200, 90 + 40 * i));
        p.drawRoundedRect(QRectF(x, bar.top() + 3, block, kBarHeight - 6), 3, 3);
    }
}

bool BusyVeil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    // Returning false lets the parent still receive every event.
    return false;
}

// Accepting the mouse events keeps clicks from reaching the widgets under the veil.
void BusyVeil::mousePressEvent(QMouseEvent* event) { event->accept(); }
void BusyVeil::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void BusyVeil::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace mq
