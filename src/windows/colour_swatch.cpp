/*
 * Converts between the settings file's 0x00BBGGRR colour values and Qt or Rgb colours, and paints
 * a fixed 28 x 20 swatch filled with one such value inside a light grey border.
 */
#include "windows/colour_swatch.h"

#include <QPainter>

#include "imaging/ops/hls.h"

namespace mq {

// Example: 0x0000FF gives red 255, green 0 and blue 0.
QColor ColourFromValue(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

Rgb RgbOfValue(int bgr) {
    return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
            static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
}

int ValueOfColour(const QColor& colour) {
    return static_cast<int>(PackColour(colour.red(), colour.green(), colour.blue()));
}

ColourSwatch::ColourSwatch(const QString& name, int colour, QWidget* parent)
    : QFrame(parent), colour_(colour) {
    setObjectName(name);
    setFixedSize(28, 20);
}

void ColourSwatch::setColour(int colour) {
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColourFromValue(colour_));
    p.setPen(QColor(200, 196, 196));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace mq
