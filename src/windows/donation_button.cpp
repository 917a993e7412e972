/*
 * Paints a donation picture button into a new transparent 136 x 60 image: a gold rounded pill with
 * a darker rim, with its caption centred in bold italic navy.
 */
#include "windows/donation_button.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace mq {

QImage MakeDonationButton(const QString& caption) {
    QImage image(136, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gold(0, 8, 0, 52);
    gold.setColorAt(0, QColor(255, 226, 140));
    gold.setColorAt(0.5, QColor(255, 196, 57));
    gold.setColorAt(1, QColor(240, 160, 20));
    p.setBrush(gold);
    p.setPen(QPen(QColor(190, 120, 10), 1.5));
    // The radius of 22 is half the pill's 44 px height, so both ends are full semicircles; the
    // caption below is centred in this same rectangle.
    p.drawRoundedRect(QRectF(4, 8, 128, 44), 22, 22);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(20, 40, 90));
    p.drawText(QRect(4, 8, 128, 44), Qt::AlignCenter, caption);
    return image;
}

}  // namespace mq
