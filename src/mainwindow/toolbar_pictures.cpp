/*
 * Supplies the toolbar's pictures: icons looked up by theme name at 32 pixels, plus two pictures
 * painted with QPainter, a glowing rounded hover square and a strip of mirrored, faded icon
 * bottoms. UseFallbackIconTheme has to run before ToolbarIcon so that lookups can reach the
 * fallback theme.
 */
#include "mainwindow/toolbar_pictures.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace mq {
namespace {

constexpr int kIconSide = 32;
constexpr int kHighlightSide = 48;
const char kFallbackTheme[] = "Adwaita";

}  // namespace

void UseFallbackIconTheme() {
    // The fallback theme is always registered, so icons that the desktop theme lacks are sought
    // there.
    QIcon::setFallbackThemeName(QString::fromLatin1(kFallbackTheme));
    const QString desktop = QIcon::themeName();
    // Without a desktop theme (or with the bare base theme) the names are
    // looked up in the installed theme directly.
    if (desktop.isEmpty() || desktop == QStringLiteral("hicolor"))
        QIcon::setThemeName(QString::fromLatin1(kFallbackTheme));
}

QPixmap ToolbarIcon(const QString& themeName) {
    const QIcon icon = QIcon::fromTheme(themeName);
    // A name that no theme knows gives a null icon, and then a null pixmap that callers can test
    // with isNull.
    if (icon.isNull()) return {};
    return icon.pixmap(kIconSide, kIconSide);
}

QPixmap HighlightPicture() {
    QPixmap picture(kHighlightSide, kHighlightSide);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(kHighlightSide / 2.0, kHighlightSide / 2.0, kHighlightSide / 2.0);
    glow.setColorAt(0.0, QColor(255, 255, 255, 120));
    glow.setColorAt(0.7, QColor(190, 215, 255, 60));
    glow.setColorAt(1.0, QColor(190, 215, 255, 0));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(glow);
    // The inset of 2.5 puts the one-pixel pen on pixel centres, so the outline stays whole inside
    // the 48-pixel square.
    p.drawRoundedRect(QRectF(2.5, 2.5, kHighlightSide - 5, kHighlightSide - 5), 8, 8);
    return picture;
}

QPixmap ReflectionStrip(const std::vector<PlacedIcon>& icons, int origin, int width, int height,
                        QColor tint) {
    // A zero or negative size still yields a 1 x 1 pixmap, so painting on it stays valid.
    QPixmap strip(std::max(width, 1), std::max(height, 1));
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (const PlacedIcon& icon : icons) {
        if (icon.picture.isNull()) continue;
        const QImage mirrored = icon.picture.toImage().mirrored(false, true);
        // Flipped upside down, the icon's bottom rows come first; only the top `height` rows of
        // the flipped copy, at most 32 wide, are drawn, at the icon's left less `origin`.
        p.drawImage(QPoint(icon.left - origin, 0), mirrored, QRect(0, 0, kIconSide, height));
    }
    // Fade the mirrored rows out downwards and tint them with the style.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // DestinationIn keeps what was drawn and scales its alpha by the gradient's, from 110 at the
    // top to 0 at the bottom.
    QLinearGradient fade(0, 0, 0, height);
    fade.setColorAt(0.0, QColor(0, 0, 0, 110));
    fade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(strip.rect(), fade);
    // SourceAtop lays the tint only where the strip already has pixels, so the gaps between icons
    // stay clear.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    tint.setAlpha(70);
    p.fillRect(strip.rect(), tint);
    return strip;
}

}  // namespace mq
