/*
 * Draws the splash window's banner and emblem with QPainter into new images on each call, with no
 * state shared between the two. The banner is an opaque dark vertical gradient; its right part,
 * from x 150, gets pencil hatching, which a translucent horizontal gradient then dims, and a title
 * with an underline goes on top. The emblem starts fully transparent and gets a shaded disc, a
 * curved vein and a centred bold letter, so only the disc shows when it is blended onto the
 * banner.
 */
#include "windows/splash_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace mq {
namespace {

// Pencil hatching across the banner: thin, slightly slanted grey lines.
void DrawHatching(QPainter& p, const QRect& area) {
    // The clip and pen set here end at restore, so the caller's later fills and text are not
    // clipped to the area.
    p.save();
    p.setClipRect(area);
    // Each line's top lies half a height right of its foot, so starting a full height left of the
    // area makes the first lines already cross its left edge; the clip cuts off whatever falls
    // outside.
    for (int x = area.left() - area.height(); x < area.right(); x += 5) {
        // For the banner's area (left 150, height 124) x starts at 26: 26 * 37 = 962, 962 % 23 =
        // 19, so shade 59; for non-negative x the shade stays in 40..62.
        const int shade = 40 + (x * 37 % 23);
        p.setPen(QPen(QColor(shade, shade, shade + 6), 1));
        p.drawLine(x, area.bottom(), x + area.height() / 2, area.top());
    }
    p.restore();
}

}  // namespace

QImage MakeSplashPicture() {
    QImage image(414, 124, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 124);
    back.setColorAt(0, QColor(18, 20, 24));
    back.setColorAt(1, QColor(4, 4, 6));
    p.fillRect(image.rect(), back);
    // The hatching is drawn first, then the fade over the same rectangle: alpha 255 at its left
    // edge hides the hatching there, 150 in the middle lets most of it through, and 230 dims it
    // again at the right.
    DrawHatching(p, QRect(150, 0, 264, 124));
    QLinearGradient fade(150, 0, 414, 0);
    fade.setColorAt(0, QColor(8, 9, 12, 255));
    fade.setColorAt(0.5, QColor(8, 9, 12, 150));
    fade.setColorAt(1, QColor(8, 9, 12, 230));
    p.fillRect(QRect(150, 0, 264, 124), fade);

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(38);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(QColor(232, 232, 236));
    p.drawText(QRect(146, 18, 264, 56), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Marbeloquint"));
    p.setPen(QPen(QColor(120, 160, 190), 1.5));
    // The underline sits at y 74, the bottom edge of the title's box (18 + 56).
    p.drawLine(150, 74, 398, 74);
    return image;
}

QImage MakeSplashEmblem() {
    QImage image(124, 124, QImage::Format_ARGB32_Premultiplied);
    // A premultiplied format filled with transparent keeps everything outside the disc invisible
    // when the emblem is drawn onto the banner.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (46, 42) is above and left of the disc's centre (62, 62), so the light
    // side of the disc is at its upper left.
    QRadialGradient marble(46, 42, 70);
    marble.setColorAt(0, QColor(250, 250, 252));
    marble.setColorAt(0.55, QColor(150, 170, 190));
    marble.setColorAt(1, QColor(40, 50, 64));
    p.setBrush(marble);
    p.setPen(QPen(QColor(210, 215, 220), 2));
    p.drawEllipse(QRectF(8, 8, 108, 108));
    QPainterPath vein;
    vein.moveTo(22, 78);
    vein.cubicTo(44, 52, 70, 96, 104, 48);
    // Without clearing the brush, the vein path would be filled with the marble gradient instead
    // of only stroked.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 70, 84, 160), 2.5));
    p.drawPath(vein);
    QFont letter(QStringLiteral("DejaVu Serif"));
    letter.setPixelSize(56);
    letter.setBold(true);
    p.setFont(letter);
    p.setPen(QColor(20, 24, 30));
    p.drawText(QRect(8, 6, 108, 108), Qt::AlignCenter, QStringLiteral("M"));
    return image;
}

}  // namespace mq
