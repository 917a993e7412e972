/*
 * Builds the brush cursor: its side comes from the zoom and the brush size, and its picture is a
 * two-ring circle with a centre cross, with the hot spot in the middle.
 */
#include "panel/brush_cursor.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>

namespace mq {

int BrushCursorSide(int zoom, int size, bool doubled) {
    // Example: zoom 100 and size 30 give 3000 / 120 = 25, so the side is 26, or 52 when doubled.
    const int side = std::clamp(zoom * size / 120, 16, 250) + 1;
    return doubled ? 2 * side : side;
}

QImage BrushCursorPicture(int side) {
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::white);
    // Without antialiasing an outlined ellipse spans width + 1 pixels, so side - 1 fills the
    // square exactly.
    p.drawEllipse(0, 0, side - 1, side - 1);
    p.setPen(Qt::black);
    p.drawEllipse(1, 1, side - 3, side - 3);
    const int c = side / 2;
    p.drawLine(c, c - 3, c, c + 3);  // the end points (c, c + 4), (c + 4, c) are not drawn
    p.drawLine(c - 3, c, c + 3, c);
    return picture;
}

QCursor MakeBrushCursor(int side) {
    return QCursor(QPixmap::fromImage(BrushCursorPicture(side)), side / 2, side / 2);
}

}  // namespace mq
