/*
 * Renders the about banner. MakeBannerStrip paints a flat white strip holding the splash picture
 * and two lines of text. DrawBannerFrame then maps 361 of the strip's columns onto a cylinder
 * through a cosine table that is computed once and shared, and it darkens them towards the edges.
 * The strip must exist before any frame is drawn from it.
 */
#include "windows/about_banner.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <QFont>
#include <QPainter>

#include "windows/bitmap_image.h"

namespace mq {
namespace {

// This is the cylinder's axis in the output: 117 ± 112 covers columns 5..229 of the 235-wide
// frame.
constexpr int kCylinderCentre = 117;
// 3780 dots per metre is about 96 dpi, which fixes how point sizes turn into pixels.
constexpr int kDotsPerMeter96Dpi = 3780;

void DrawStripText(QPainter& p, QPoint at, int pointSize, QColor colour, const QString& text,
                   bool opaque) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(pointSize);
    p.setFont(font);
    p.setPen(colour);
    p.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(Qt::white);
    p.drawText(QRect(at, QSize(kBannerStripWidth - at.x(), kBannerHeight - at.y())),
               Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

const std::array<int, 361>& CylinderTable() {
    static const std::array<int, 361> table = [] {
        std::array<int, 361> t{};
        for (int k = 0; k <= 360; ++k) {
            // 0.008726646 is about pi/360, so k = 0 gives 112 and k = 360 gives -112.
            t[k] = static_cast<int>(std::floor(112.0 * std::cos(k * 0.008726646)));
        }
        return t;
    }();
    return table;
}

Bitmap MakeBannerStrip(const QImage& splashPicture, const QString& versionText) {
    Bitmap strip(kBannerStripWidth, kBannerHeight);  // white
    // The QImage shares the strip's pixels, so the painter draws straight into the strip that is
    // returned.
    QImage canvas = BitmapImage(strip);
    canvas.setDotsPerMeterX(kDotsPerMeter96Dpi);
    canvas.setDotsPerMeterY(kDotsPerMeter96Dpi);
    QPainter p(&canvas);
    p.drawImage(250, 0, splashPicture);
    DrawStripText(p, QPoint(535, 82), 11, Qt::red, versionText, true);
    DrawStripText(p, QPoint(640, 40), 15, QColor(128, 128, 128),
                  QStringLiteral("Pencil, ink and paint from your photographs"), false);
    return strip;
}

void DrawBannerFrame(const Bitmap& strip, int C, Bitmap& frame) {
    if (strip.width() != kBannerStripWidth || strip.height() != kBannerHeight ||
        frame.width() != kBannerFrameWidth || frame.height() != kBannerHeight) {
        throw std::invalid_argument("banner pictures must be 1225 x 110 and 235 x 110");
    }
    if (C < 0 || C >= kBannerStripWidth) throw std::invalid_argument("banner frame out of range");
    const std::array<int, 361>& T = CylinderTable();
    for (int y = 0; y < kBannerHeight; ++y) {
        const std::uint8_t* from = strip.row(y);
        std::uint8_t* to = frame.row(y);
        for (int k = 360; k >= 0; --k) {
            // Example: C = 1000 and k = 0 give 1360 mod 1225 = 135, so late frames wrap round to
            // the strip's start.
            const int P = (C + 360 - k) % kBannerStripWidth;
            const int X = kCylinderCentre + T[k];
            // The shade is 0 near the axis and 56 at the edges (|T| = 112); the clamp below keeps
            // channels from dropping under 0.
            const int shade = std::abs(T[k]) / 2;
            for (int channel = 0; channel < 3; ++channel) {
                const int value = from[P * 3 + channel] - shade;
                to[X * 3 + channel] = static_cast<std::uint8_t>(value < 0 ? 0 : value);
            }
        }
    }
}

}  // namespace mq
