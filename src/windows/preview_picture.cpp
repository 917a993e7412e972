/*
 * Shows the widget's own Bitmap unscaled in a fixed square and passes left presses, every mouse
 * move and left releases to the window's callbacks. The free helpers draw into such bitmaps: a
 * stretched copy and an outline drawn with a square pen.
 */
#include "windows/preview_picture.h"

#include <algorithm>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "imaging/canvas24.h"

namespace mq {

PreviewPicture::PreviewPicture(QWidget* parent, int side) : QWidget(parent), Picture(side, side) {
    setFixedSize(side, side);
    Picture.fill(255);
}

void PreviewPicture::paintEvent(QPaintEvent*) {
    // The QImage wraps the bitmap's bytes without copying them, read as BGR rows with the bitmap's
    // stride.
    const QImage shown(Picture.bits(), Picture.width(), Picture.height(),
                       static_cast<qsizetype>(Picture.stride()), QImage::Format_BGR888);
    QPainter(this).drawImage(0, 0, shown);
}

void PreviewPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnMouseDown) {
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    }
}

void PreviewPicture::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnMouseUp) OnMouseUp();
}

void StretchInto(Bitmap& into, const Bitmap& from, int left, int top, int right, int bottom) {
    if (from.empty()) return;
    Canvas24(into).stretchDraw({left, top, right, bottom}, from);
}

void DrawOutline(Bitmap& into, int left, int top, int right, int bottom, int penWidth) {
    Canvas24 canvas(into);
    // a and b are the pen's extent around each corner point: for penWidth 3, a = -1 and b = 2; for
    // penWidth 4, a = -2 and b = 2.
    const int a = -(penWidth / 2);  // the pen's square around each point
    const int b = a + penWidth;
    const Rgb black{0, 0, 0};
    canvas.fillRect({left + a, top + a, right + b, top + b}, black);
    canvas.fillRect({left + a, bottom + a, right + b, bottom + b}, black);
    canvas.fillRect({left + a, top + a, left + b, bottom + b}, black);
    canvas.fillRect({right + a, top + a, right + b, bottom + b}, black);
}

}  // namespace mq
