// RetouchBrushWindow: the retouch-brush window. Its brush size, opacity and "X 2" are
// read by the result pane's strokes and by the brush cursor; its preview
// shows the tip at its size and opacity.
#pragma once

#include <functional>

#include "imaging/picture.h"
#include "windows/form_base.h"

class QCheckBox;
class QPushButton;
class QSlider;

namespace mq {

class PreviewPicture;

class RetouchBrushWindow final : public FormBase {
    Q_OBJECT
public:
    RetouchBrushWindow();

    // What the window needs of the others, linked at start-up: the main
    // window's top-left corner; the brush cursor taken off the result pane
    // (the hand meanwhile) and built again at the current size; and the end
    // of retouch mode when the window closes (the stop flag raised too).
    std::function<QPoint()> MainTopLeft;
    std::function<void()> DropCursor;
    std::function<void()> RebuildCursor;
    std::function<void()> EndRetouchMode;

    // The tip preview (both sliders' change, and the first showing).
    void TrackBarChange();
    void DoubleBoxClick();

    QSlider* SizeSlider;   // brush size 5..199
    QSlider* OpacitySlider;  // opacity in per cent 5..100
    QCheckBox* DoubleBox;    // "X 2"
    PreviewPicture* Image1;  // the tip at its size and opacity
    QPushButton* Button1;    // outside the client area: they only take the focus
    QPushButton* Button2;
    Bitmap TipPicture;       // the 200 x 200 tip picture
    bool FirstRun = false;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace mq
