#include "textdraw/anti_alias_text.h"

#include <algorithm>

#include <QFontMetrics>
#include <QImage>

#include "textdraw/doubled_text.h"

namespace mq {
namespace {

// Qt's text layout holds positions in 26.6 fixed point, 2^25 pixels either
// way; a doubled text may use half of that, so that positions shifted by the
// part of the text left of the canvas stay inside it too.
constexpr long long kWidestDoubledText = 1LL << 24;
// The check measures the text in pieces this long (UTF-16 units), each far
// too short to overflow the layout, and adds their widths in 64 bits.
constexpr qsizetype kMeasuredPiece = 256;
// A text whose doubled rectangle takes at most this many bytes is doubled
// whole, as it always was; a larger one glyph by glyph where it meets the
// canvas, which gives the same pixels without drawing what lies elsewhere.
constexpr long long kWholeDoubledBytes = 4LL << 20;

long long PiecewiseWidth(const QFontMetrics& metrics, const QString& text) {
    long long width = 0;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(text.size(), from + kMeasuredPiece);
        if (to < text.size() && text[to].isLowSurrogate()) ++to;  // a surrogate pair stays whole
        width += metrics.horizontalAdvance(text.sliced(from, to - from));
        from = to;
    }
    return width;
}

}  // namespace

TextTooWideError::TextTooWideError(const QFont& font)
    : std::runtime_error(QStringLiteral("The text is too long to be drawn at %1 %2: shorten it or choose a "
                                        "smaller size.")
                             .arg(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize())
                             .arg(font.pointSizeF() > 0 ? QStringLiteral("points") : QStringLiteral("pixels"))
                             .toStdString()) {}

bool TextFits(const QFont& font, const QString& text) {
    const QImage device = CanvasImage(1, 1);
    return PiecewiseWidth(QFontMetrics(DoubledCanvasFont(font), &device), text) <= kWidestDoubledText;
}

QSize TextExtent(const QFont& font, const QString& text) {
    if (!TextFits(font, text)) throw TextTooWideError(font);
    const QImage device = CanvasImage(1, 1);
    const QFontMetrics metrics(CanvasFont(font), &device);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

int RightWidth(const QFont& font, const QString& text) {
    const bool onlyItalic = font.italic() && !font.bold() && !font.underline() && !font.strikeOut();
    return TextExtent(font, onlyItalic ? text + QStringLiteral(" ") : text).width();
}

void WriteAntiAlias(Bitmap& canvas, const QFont& font, const QColor& colour, int X, int Y,
                    const QString& Text) {
    const QSize extent = TextExtent(font, Text);
    const long long doubledBytes = 16LL * (extent.width() + 10) * extent.height();
    if (doubledBytes <= kWholeDoubledBytes) WriteWholeDoubled(canvas, font, colour, X, Y, Text, extent);
    else WriteReachingGlyphs(canvas, font, colour, X, Y, Text, extent);
}

}  // namespace mq
