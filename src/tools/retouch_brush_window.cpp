/*
 * A small retouch brush window with a size slider, an opacity slider and an X 2 box. Each slider
 * change redraws the tip preview and asks the owner to drop and rebuild its cursor through
 * optional callbacks. The first show positions the window next to the main window and draws the
 * preview; later shows skip that. The mouse wheel steps the size by 5, and closing ends retouch
 * mode.
 */
#include "tools/retouch_brush_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include "imaging/brush/retouch_stroke.h"
#include "windows/named_control.h"
#include "windows/preview_picture.h"

namespace mq {

namespace {

QSlider* MakeSlider(const char* name, int min, int max, int value, QWidget* parent) {
    auto* slider = MakeNamed<QSlider>(name, Qt::Horizontal, parent);
    slider->setRange(min, max);
    slider->setValue(value);
    slider->setFocusPolicy(Qt::NoFocus);  // the sliders never keep the focus
    return slider;
}

}  // namespace

RetouchBrushWindow::RetouchBrushWindow()
    : FormBase(QStringLiteral("Form13"), QStringLiteral("Retouch brush"), QSize(240, 330), Qt::Dialog) {
    // Size runs from 5 to 199 and starts at 99; opacity runs from 5 to 100 and starts at 100.
    SizeSlider = MakeSlider("TrackBar1", 5, 199, 99, this);
    OpacitySlider = MakeSlider("TrackBar2", 5, 100, 100, this);
    DoubleBox = MakeNamed<QCheckBox>("CheckBox1", QStringLiteral("X 2"), this);
    Image1 = MakeNamed<PreviewPicture>("Image1", this, 200);
    TipPicture = RetouchTipShape();
    Image1->Picture = Bitmap(200, 200);
    Button1 = MakeNamed<QPushButton>("Button1", this);
    Button2 = MakeNamed<QPushButton>("Button2", this);
    auto* frame = MakeNamed<QLabel>("Shape1", this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(18, 8, 204, 204);
    frame->lower();  // the frame around the preview, not over it
    Image1->setGeometry(20, 10, 200, 200);
    auto* sizeIcon = MakeNamed<QLabel>("Image2", QStringLiteral("\u25CF"), this);
    auto* opacityIcon = MakeNamed<QLabel>("Image3", QStringLiteral("\u25D0"), this);
    sizeIcon->setGeometry(14, 228, 20, 20);
    opacityIcon->setGeometry(14, 262, 20, 20);
    SizeSlider->setGeometry(38, 226, 190, 24);
    OpacitySlider->setGeometry(38, 260, 190, 24);
    DoubleBox->setGeometry(38, 296, 80, 22);
    // Both buttons sit outside the visible area; Button1 is given the focus after slider releases
    // and clicks, so no visible control keeps it.
    Button1->setGeometry(-100, -100, 10, 10);
    Button2->setGeometry(-100, -100, 10, 10);
    connect(SizeSlider, &QSlider::valueChanged, this, &RetouchBrushWindow::TrackBarChange);
    connect(OpacitySlider, &QSlider::valueChanged, this, &RetouchBrushWindow::TrackBarChange);
    for (QSlider* slider : {SizeSlider, OpacitySlider})
        connect(slider, &QSlider::sliderReleased, this, [this] { Button1->setFocus(); });
    connect(DoubleBox, &QCheckBox::clicked, this, &RetouchBrushWindow::DoubleBoxClick);
}

// The old cursor is dropped before the preview is rebuilt from the tip shape, and the new one is
// made afterwards.
void RetouchBrushWindow::TrackBarChange() {
    if (DropCursor) DropCursor();
    Image1->Picture = TipPreview(TipPicture, SizeSlider->value(), OpacitySlider->value());
    Image1->update();
    if (RebuildCursor) RebuildCursor();
}

// The X 2 box changes only the cursor; the preview picture is not redrawn.
void RetouchBrushWindow::DoubleBoxClick() {
    Button1->setFocus();
    if (DropCursor) DropCursor();
    if (RebuildCursor) RebuildCursor();
}

void RetouchBrushWindow::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    // FirstRun is set after the first show, so positioning, drawing and stay-on-top happen only
    // once.
    if (FirstRun) return;
    if (MainTopLeft) move(MainTopLeft() + QPoint(25, 140));
    TrackBarChange();
    FirstRun = true;
    Button1->setFocus();
    setStayOnTop(true);
}

void RetouchBrushWindow::wheelEvent(QWheelEvent* event) {
    const int size = SizeSlider->value();
    // Wheel up shrinks the size by 5 and wheel down grows it by 5, within 5..199; e.g. 8 goes to
    // 5. setValue triggers TrackBarChange.
    if (event->angleDelta().y() > 0) SizeSlider->setValue(size >= 10 ? size - 5 : 5);
    else if (event->angleDelta().y() < 0) SizeSlider->setValue(std::min(199, size + 5));
    event->accept();
}

// Closing ends retouch mode through the owner's callback before the base class handles the close.
void RetouchBrushWindow::closeEvent(QCloseEvent* event) {
    if (EndRetouchMode) EndRetouchMode();
    FormBase::closeEvent(event);
}

}  // namespace mq
