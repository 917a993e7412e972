// The two widgets of a picture pane: the paint box that fills the pane and
// paints it (background, shadow and the picture, composed in one working
// picture and drawn once), and the picture component above it, which holds
// the full-size picture, answers the mouse and is placed and sized in pane
// coordinates (negative when a larger picture is scrolled). The picture
// component paints nothing itself: what shows through it is the paint box.
#pragma once

#include <functional>
#include <vector>

#include <QWidget>

class QPainter;

#include "imaging/picture.h"
#include "mainwindow/mouse_area.h"
#include "mainwindow/pane_render.h"

namespace mq {

class PaneImage final : public MouseArea {
    Q_OBJECT
public:
    PaneImage(const QString& name, QWidget* parent);

    // The picture at 100 %, shown stretched to the component's size.
    Bitmap Picture;
};

// How the window wants its panes painted at the moment.
struct PaneLook {
    bool darkStyle = true;
    int windowWidth = 0;
    bool shadow = true;
};

class PaneBox final : public QWidget {
    Q_OBJECT
public:
    // `stepped`: the source pane's shadow steps back diagonally.
    PaneBox(const QString& name, const PaneImage& image, bool stepped,
            std::function<PaneLook()> look, QWidget* parent);

    // Draws one-pixel vertical lines over the pane until its next paint
    // (the splitter's feedback); the pane is repainted at once.
    void showGuideLines(std::vector<int> xs);
    // Repaints at once, without guide lines.
    void repaintNow();

    // The scene the next paint shows.
    PaneScene scene() const;

    std::function<void()> OnMouseEnter;
    // Paints over the pane once its picture is drawn (the crop selection).
    std::function<void(QPainter&)> OnPaintOver;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    const PaneImage& image_;
    bool stepped_;
    std::function<PaneLook()> look_;
    PaneComposer composer_;
    std::vector<int> guideLines_;
};

}  // namespace mq
