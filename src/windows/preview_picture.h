// A square preview picture (the settings panel's 200 x 200 one, the source
// modification window's 150 x 150 one): a 24-bit picture of its own, shown
// pixel for pixel, with the mouse handed to the window.
#pragma once

#include <functional>

#include <QWidget>

#include "imaging/picture.h"

namespace mq {

class PreviewPicture final : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget* parent, int side = 200);

    Bitmap Picture;

    std::function<void(int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Stretches the whole of `from` into the rectangle (left, top) .. (right,
// bottom), end excluded, of `into` (nearest pixel).
void StretchInto(Bitmap& into, const Bitmap& from, int left, int top, int right, int bottom);

// Draws the closed outline through the four corners with a square pen.
void DrawOutline(Bitmap& into, int left, int top, int right, int bottom, int penWidth);

}  // namespace mq
