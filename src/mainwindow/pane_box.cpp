/*
 * Each paint builds a scene from the window's look callback and the picture component's geometry,
 * and the composer turns it into a frame that is drawn in one call. The window's overlay is
 * painted next, then any pending guide lines are drawn once.
 */
#include "mainwindow/pane_box.h"

#include <QImage>
#include <QPainter>

#include "windows/bitmap_image.h"

namespace mq {

PaneImage::PaneImage(const QString& name, QWidget* parent) : MouseArea(name, parent) {
    setMouseTracking(true);
}

PaneBox::PaneBox(const QString& name, const PaneImage& image, bool stepped,
                 std::function<PaneLook()> look, QWidget* parent)
    : QWidget(parent), image_(image), stepped_(stepped), look_(std::move(look)) {
    setObjectName(name);
    // The composed frame covers the whole widget, so Qt need not clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PaneScene PaneBox::scene() const {
    const PaneLook look = look_();
    PaneScene scene;
    scene.darkStyle = look.darkStyle;
    scene.windowWidth = look.windowWidth;
    scene.shadow = look.shadow;
    scene.steppedShadow = stepped_;
    // A hidden picture component leaves scene.picture null, so only the background is composed and
    // no shadow is cast.
    if (!image_.isHidden()) {
        scene.picture = &image_.Picture;
        const QRect at = image_.geometry();
        scene.placed = {at.x(), at.y(), at.width(), at.height()};
    }
    return scene;
}

void PaneBox::showGuideLines(std::vector<int> xs) {
    guideLines_ = std::move(xs);
    repaint();
}

void PaneBox::repaintNow() { showGuideLines({}); }

void PaneBox::paintEvent(QPaintEvent*) {
    // A pane with no area composes and paints nothing.
    if (width() <= 0 || height() <= 0) return;
    const PaneFrame& frame = composer_.compose(scene(), width(), height());
    QPainter painter(this);
    painter.drawImage(0, 0, BitmapImage(frame));
    if (OnPaintOver) OnPaintOver(painter);
    if (guideLines_.empty()) return;
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (const int x : guideLines_) painter.drawLine(x, 0, x, height());
    // The lines are cleared once drawn, so they show for this paint only.
    guideLines_.clear();
}

void PaneBox::enterEvent(QEnterEvent*) {
    if (OnMouseEnter) OnMouseEnter();
}

}  // namespace mq
