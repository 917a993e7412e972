/*
 * Draws smoothed text by supersampling with Qt's plain text output. WriteAntiAlias copies the
 * text's area of the canvas into a picture of twice the size (DoubleArea), draws the text there in
 * a font of twice the size, and averages each 2 x 2 block back (AverageBack). TextExtent and
 * RightWidth measure with the same fixed-dpi, unsmoothed, fully hinted font that drawing uses, so
 * measured sizes match the pixels drawn. Canvas pixels are three bytes in blue, green, red order.
 */
#include "text/anti_alias_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace mq {
namespace {

// 96 dots per inch, as dots per metre (Qt rounds it back to 96).
constexpr int kDotsPerMetre = 3780;

QImage CanvasImage(int width, int height) {
    // RGB32 has no alpha channel, matching the canvas's three channels.
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    return image;
}

// The font as the canvas draws it: plain pixels, full hinting.
QFont CanvasFont(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont DoubleSize(QFont font) {
    // A point-sized font doubles its point size; a pixel-sized one, whose pointSizeF is -1,
    // doubles its pixel size instead.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 2);
    else font.setPixelSize(font.pixelSize() * 2);
    return font;
}

// Big receives the canvas's W x H area at (X, Y), each pixel as a 2 x 2
// block; pixels outside the canvas are white.
void DoubleArea(const Bitmap& canvas, int X, int Y, QImage& big) {
    const int W = big.width() / 2, H = big.height() / 2;
    for (int y = 0; y < H; ++y) {
        auto* top = reinterpret_cast<QRgb*>(big.scanLine(2 * y));
        auto* bottom = reinterpret_cast<QRgb*>(big.scanLine(2 * y + 1));
        const int cy = Y + y;
        for (int x = 0; x < W; ++x) {
            const int cx = X + x;
            // Pixels outside the canvas are set to white so the whole doubled picture is defined;
            // AverageBack never writes them back.
            QRgb colour = qRgb(255, 255, 255);
            if (cx >= 0 && cy >= 0 && cx < canvas.width() && cy < canvas.height()) {
                const std::uint8_t* p = canvas.pixel(cx, cy);
                colour = qRgb(p[2], p[1], p[0]);
            }
            top[2 * x] = top[2 * x + 1] = bottom[2 * x] = bottom[2 * x + 1] = colour;
        }
    }
}

// Every 2 x 2 block of big, averaged per channel (truncating), goes back to
// the canvas at (X, Y) where the canvas has that pixel.
void AverageBack(const QImage& big, int X, int Y, Bitmap& canvas) {
    const int W = big.width() / 2, H = big.height() / 2;
    for (int y = 0; y < H; ++y) {
        const int cy = Y + y;
        if (cy < 0 || cy >= canvas.height()) continue;
        const auto* top = reinterpret_cast<const QRgb*>(big.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(big.constScanLine(2 * y + 1));
        for (int x = 0; x < W; ++x) {
            const int cx = X + x;
            if (cx < 0 || cx >= canvas.width()) continue;
            const QRgb a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            std::uint8_t* p = canvas.pixel(cx, cy);
            // The average truncates: a block of 255, 255, 0, 0 gives 127.
            p[0] = static_cast<std::uint8_t>((qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) / 4);
            p[1] = static_cast<std::uint8_t>((qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) / 4);
            p[2] = static_cast<std::uint8_t>((qRed(a) + qRed(b) + qRed(c) + qRed(d)) / 4);
        }
    }
}

}  // namespace

QSize TextExtent(const QFont& font, const QString& text) {
    // The 1 x 1 image only supplies the 96 dpi device the metrics use.
    const QImage device = CanvasImage(1, 1);
    const QFontMetrics metrics(CanvasFont(font), &device);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

int RightWidth(const QFont& font, const QString& text) {
    // Only a font that is italic and nothing else is measured with one blank appended, so its
    // width includes that blank's advance.
    const bool onlyItalic = font.italic() && !font.bold() && !font.underline() && !font.strikeOut();
    return TextExtent(font, onlyItalic ? text + QStringLiteral(" ") : text).width();
}

void WriteAntiAlias(Bitmap& canvas, const QFont& font, const QColor& colour, int X, int Y,
                    const QString& Text) {
    const QSize extent = TextExtent(font, Text);
    const int W = extent.width() + 10, H = extent.height();
    // With no height there is nothing to draw, and the function returns before any image is made.
    if (H <= 0) return;
    QImage big = CanvasImage(2 * W, 2 * H);
    DoubleArea(canvas, X, Y, big);
    {
        QPainter painter(&big);
        // Both hints are off so the doubled text is drawn in plain pixels; the smoothing comes
        // only from the averaging.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        const QFont doubled = CanvasFont(DoubleSize(font));
        painter.setFont(doubled);
        painter.setPen(colour);
        // x = -2 in doubled pixels is one canvas pixel left of X, and a baseline at the ascent
        // puts the text's top at Y.
        painter.drawText(QPointF(-2, QFontMetrics(doubled, &big).ascent()), Text);
    }
    // The painter's scope has closed, so the drawing is finished before big is read back.
    AverageBack(big, X, Y, canvas);
}

}  // namespace mq
