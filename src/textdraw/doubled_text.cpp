#include "textdraw/doubled_text.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace mq {
namespace {

// 96 dots per inch, as dots per metre (Qt rounds it back to 96).
constexpr int kDotsPerMetre = 3780;
// The glyph drawing covers this many doubled columns at a time, plus the
// whole glyphs that reach them.
constexpr int kBandColumns = 1024;
// Room around a glyph's box for the rounding of its outline.
constexpr int kGlyphSlack = 2;

// The part of the text's rectangle (X, Y, W, H) on the canvas, in canvas
// pixels; empty when the text misses the canvas.
struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

Area OnCanvas(const Bitmap& canvas, int X, int Y, int W, int H) {
    return {std::max(X, 0), std::max(Y, 0),
            static_cast<int>(std::min<long long>(static_cast<long long>(X) + W, canvas.width())),
            static_cast<int>(std::min<long long>(static_cast<long long>(Y) + H, canvas.height()))};
}

QImage DoubledImage(int width, int height) {
    QImage big = CanvasImage(width, height);
    if (big.isNull()) throw std::bad_alloc();
    return big;
}

// Big shows the canvas from (originX, originY) on, each pixel as a 2 x 2
// block; it receives the canvas's area. The rest of big is never read: the
// plain text pen covers pixels without reading them.
void DoubleArea(const Bitmap& canvas, const Area& area, int originX, int originY, QImage& big) {
    for (int y = area.top; y < area.bottom; ++y) {
        auto* upper = reinterpret_cast<QRgb*>(big.scanLine(2 * (y - originY))) + 2 * (area.left - originX);
        auto* lower = reinterpret_cast<QRgb*>(big.scanLine(2 * (y - originY) + 1)) + 2 * (area.left - originX);
        const std::uint8_t* p = canvas.pixel(area.left, y);
        for (int x = area.left; x < area.right; ++x, p += 3, upper += 2, lower += 2)
            upper[0] = upper[1] = lower[0] = lower[1] = qRgb(p[2], p[1], p[0]);
    }
}

// Every 2 x 2 block of big over the canvas's area, averaged per channel
// (truncating), goes back to the canvas.
void AverageBack(const QImage& big, const Area& area, int originX, int originY, Bitmap& canvas) {
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* upper =
            reinterpret_cast<const QRgb*>(big.constScanLine(2 * (y - originY))) + 2 * (area.left - originX);
        const auto* lower =
            reinterpret_cast<const QRgb*>(big.constScanLine(2 * (y - originY) + 1)) + 2 * (area.left - originX);
        std::uint8_t* p = canvas.pixel(area.left, y);
        for (int x = area.left; x < area.right; ++x, p += 3, upper += 2, lower += 2) {
            const QRgb a = upper[0], b = upper[1], c = lower[0], d = lower[1];
            p[0] = static_cast<std::uint8_t>((qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) / 4);
            p[1] = static_cast<std::uint8_t>((qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) / 4);
            p[2] = static_cast<std::uint8_t>((qRed(a) + qRed(b) + qRed(c) + qRed(d)) / 4);
        }
    }
}

void PreparePainter(QPainter& painter, const QFont& doubled, const QColor& colour) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(doubled);
    painter.setPen(colour);
}

// A glyph of the laid-out line: its run, its place in the run and the
// columns its box covers on the doubled rectangle.
struct PlacedGlyph {
    int run;
    int index;
    double left, right;
};

// The line laid out as QPainter::drawText lays it out, in the doubled font
// with its baseline where drawText puts it: the glyph runs and every glyph's
// box.
class LaidOutLine {
public:
    LaidOutLine(const QString& text, const QFont& doubled) : layout_(text, doubled, &probe_) {
        QTextOption option = layout_.textOption();
        option.setTextDirection(QPainter(&probe_).layoutDirection());  // the direction drawText takes
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        const QTextLine line = layout_.createLine();
        layout_.endLayout();
        // drawText at (-2, ascent) puts the baseline at the primary font's ascent.
        origin_ = QPointF(-2, QFontMetrics(doubled, &probe_).ascent() - line.ascent());
        runs_ = layout_.glyphRuns();
        for (int r = 0; r < runs_.size(); ++r) {
            const QRawFont font = runs_[r].rawFont();
            const QList<quint32> indexes = runs_[r].glyphIndexes();
            const QList<QPointF> positions = runs_[r].positions();
            for (int i = 0; i < indexes.size(); ++i) {
                const QRectF box = font.boundingRect(indexes[i]).translated(origin_ + positions[i]);
                glyphs_.push_back({r, i, box.left(), box.right()});
            }
        }
    }

    // The glyphs that reach the doubled columns from .. to, and the columns
    // a picture needs to hold those glyphs whole, its left one even.
    struct Band {
        std::vector<const PlacedGlyph*> glyphs;
        int left = 0, right = 0;
    };
    Band band(int from, int to) const {
        Band b{{}, from, to};
        for (const PlacedGlyph& g : glyphs_) {
            if (g.right + kGlyphSlack < from || g.left - kGlyphSlack > to) continue;
            b.glyphs.push_back(&g);
            b.left = std::min(b.left, static_cast<int>(std::floor(g.left)) - kGlyphSlack);
            b.right = std::max(b.right, static_cast<int>(std::ceil(g.right)) + kGlyphSlack);
        }
        b.left &= ~1;  // whole canvas pixels
        return b;
    }
    // Draws the band's glyphs on a picture whose column 0 is the band's left
    // column of the doubled rectangle.
    void draw(QPainter& painter, const Band& b) const {
        for (std::size_t k = 0; k < b.glyphs.size();) {
            const int r = b.glyphs[k]->run;
            const QList<quint32> indexes = runs_[r].glyphIndexes();
            const QList<QPointF> positions = runs_[r].positions();
            QList<quint32> partIndexes;
            QList<QPointF> partPositions;
            for (; k < b.glyphs.size() && b.glyphs[k]->run == r; ++k) {
                partIndexes.push_back(indexes[b.glyphs[k]->index]);
                partPositions.push_back(positions[b.glyphs[k]->index]);
            }
            QGlyphRun part = runs_[r];
            part.setGlyphIndexes(partIndexes);
            part.setPositions(partPositions);
            painter.drawGlyphRun(origin_ - QPointF(b.left, 0), part);
        }
    }

private:
    QImage probe_ = CanvasImage(1, 1);
    QTextLayout layout_;
    QPointF origin_;
    QList<QGlyphRun> runs_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace

QImage CanvasImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    return image;
}

QFont CanvasFont(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont DoubledCanvasFont(const QFont& font) {
    QFont doubled = CanvasFont(font);
    if (doubled.pointSizeF() > 0) doubled.setPointSizeF(doubled.pointSizeF() * 2);
    else doubled.setPixelSize(doubled.pixelSize() * 2);
    return doubled;
}

void WriteWholeDoubled(Bitmap& canvas, const QFont& font, const QColor& colour, int X, int Y, const QString& Text,
                       QSize extent) {
    const int W = extent.width() + 10, H = extent.height();
    const Area area = OnCanvas(canvas, X, Y, W, H);
    if (area.empty()) return;
    QImage big = DoubledImage(2 * W, 2 * H);
    DoubleArea(canvas, area, X, Y, big);
    {
        const QFont doubled = DoubledCanvasFont(font);
        QPainter painter(&big);
        PreparePainter(painter, doubled, colour);
        painter.drawText(QPointF(-2, QFontMetrics(doubled, &big).ascent()), Text);
    }
    AverageBack(big, area, X, Y, canvas);
}

void WriteReachingGlyphs(Bitmap& canvas, const QFont& font, const QColor& colour, int X, int Y,
                         const QString& Text, QSize extent) {
    const int W = extent.width() + 10, H = extent.height();
    const Area area = OnCanvas(canvas, X, Y, W, H);
    if (area.empty()) return;
    const QFont doubled = DoubledCanvasFont(font);
    const LaidOutLine line(Text, doubled);
    // Bands of doubled columns of the text's rectangle, over the canvas.
    for (int from = 2 * (area.left - X); from < 2 * (area.right - X); from += kBandColumns) {
        const int to = std::min(from + kBandColumns, 2 * (area.right - X));
        const LaidOutLine::Band band = line.band(from, to);
        // Every row of the text, so that no glyph reaches far beyond the picture.
        QImage big = DoubledImage(band.right - band.left, 2 * H);
        const Area part{X + from / 2, area.top, X + to / 2, area.bottom};
        DoubleArea(canvas, part, X + band.left / 2, Y, big);
        {
            QPainter painter(&big);
            PreparePainter(painter, doubled, colour);
            line.draw(painter, band);
        }
        AverageBack(big, part, X + band.left / 2, Y, canvas);
    }
}

}  // namespace mq
