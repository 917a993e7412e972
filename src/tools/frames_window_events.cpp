// The frames window's handlers: which controls each style shows, the colour
// swatches and their dialog, the arrows, the offset sliders and the number
// fields, each re-arming the corner preview after its own pause.
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolTip>

#include "runtime/idle.h"
#include "tools/frames_window.h"
#include "windows/colour_swatch.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

namespace mq {

namespace {

constexpr int kRealisticStyle = 2, kColouredStyle = 3, kBrushStyle = 5;

}  // namespace

// Wires each control to its handler. The event filter adds the mouse presses, mouse releases and
// key presses that the signals do not report, for the two swatches, Image2 and four of the spin
// boxes. StoredFrameSpin is not filtered, so only its value changes reach a handler.
void FramesWindow::ConnectControls() {
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    connect(StyleBox, &QComboBox::currentIndexChanged, this, [this] { StyleBoxChange(); });
    // The three sliders share one handler, which is told which slider moved so it can label that
    // slider's own tooltip.
    for (QSlider* slider : {RedSlider, GreenSlider, BlueSlider})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { TrackBarChange(slider); });
    connect(MarginSpin, &QSpinBox::valueChanged, this, [this] { MarginSpinChanging(); });
    connect(PictureFrameSpin, &QSpinBox::valueChanged, this, [this] { PictureFrameSpinChanging(); });
    connect(ColourFrameSpin, &QSpinBox::valueChanged, this, [this] { ColourFrameSpinChanging(); });
    connect(StoredFrameSpin, &QSpinBox::valueChanged, this, [this] { StoredFrameSpinClick(); });
    connect(PanelDistanceSpin, &QSpinBox::valueChanged, this, [this] { PanelDistanceSpinChanging(); });
    for (QObject* watched : {static_cast<QObject*>(FillSwatch), static_cast<QObject*>(LineSwatch),
                             static_cast<QObject*>(Image2), static_cast<QObject*>(MarginSpin),
                             static_cast<QObject*>(PictureFrameSpin), static_cast<QObject*>(ColourFrameSpin),
                             static_cast<QObject*>(PanelDistanceSpin)})
        watched->installEventFilter(this);
}

// Each time the window becomes active, and only if the pictures window exists, FormActivate is
// given that window's stored frame style; the event then goes on to the base class.
bool FramesWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && program.forms.pictures)
        FormActivate(program.forms.pictures->StoredFrameStyle());
    return FormBase::event(event);
}

bool FramesWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A left press on a swatch or on Image2 runs its handler and is swallowed there, so the widget
    // itself never sees the press.
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == FillSwatch) FillSwatchMouseDown();
        else if (watched == LineSwatch) LineSwatchMouseDown();
        else if (watched == Image2) Image2Click();
        if (watched == FillSwatch || watched == LineSwatch || watched == Image2) return true;
    }
    // Releases are not swallowed, so the spin box still finishes its own click after the handler
    // has run.
    if (type == QEvent::MouseButtonRelease) {
        if (watched == MarginSpin) MarginSpinMouseUp();
        else if (watched == PictureFrameSpin) PictureFrameSpinMouseUp();
        else if (watched == ColourFrameSpin) ColourFrameSpinMouseUp();
    }
    if (type == QEvent::KeyPress && (watched == MarginSpin || watched == PanelDistanceSpin)) {
        // A true result means Enter was pressed and the window is already closing, so the key goes
        // no further.
        if (EditKeyPress(static_cast<QKeyEvent*>(event)->key())) return true;
        // The field takes the key itself here, so that a change it makes is
        // known to come from typing.
        typing_ = true;
        // The key goes straight to the spin box while typing_ is set. The spin box's valueChanged
        // fires during this call, which is how the Changing handlers see typing_ and skip their
        // 300 ms pause in favour of the 500 ms one that EditKeyPress set. Returning true stops the
        // key from being delivered a second time.
        watched->event(event);
        typing_ = false;
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

// Each group of controls is visible only under its own style index (1, 2, 3 or 4). Any other
// index, the brush style among them, hides every group listed here.
void FramesWindow::ShowControlsOfStyle(int style) {
    const bool lined = style == 1, realistic = style == kRealisticStyle, coloured = style == kColouredStyle;
    const bool triptych = style == 4;
    Label4->setVisible(lined);
    LineSwatch->setVisible(lined);
    Image2->setVisible(lined);
    PictureFrameSpin->setVisible(realistic);
    ColourFrameSpin->setVisible(coloured);
    for (QWidget* w : {static_cast<QWidget*>(RedSlider), static_cast<QWidget*>(GreenSlider),
                       static_cast<QWidget*>(BlueSlider), static_cast<QWidget*>(Shape3),
                       static_cast<QWidget*>(Shape4), static_cast<QWidget*>(Shape5)})
        w->setVisible(coloured);
    Label5->setVisible(triptych);
    PanelDistanceSpin->setVisible(triptych);
}

void FramesWindow::StyleBoxChange() {
    // StoredFrameStyle() is assigned to, so the choice is written back into the pictures window
    // before the controls are switched.
    if (program.forms.pictures) program.forms.pictures->StoredFrameStyle() = StyleBox->currentIndex();
    ShowControlsOfStyle(StyleBox->currentIndex());
    Timer1.setInterval(200);
}

// The dialog opens on the stored colour. If it returns nothing, the stored value is left alone and
// the swatch is set back to it; a chosen colour goes both into the swatch and into the stored
// value behind `stored`.
void FramesWindow::PickColour(ColourSwatch* swatch, int& stored) {
    ColorDialogColor = stored;
    if (const std::optional<int> chosen = ChooseColour(stored)) {
        ColorDialogColor = *chosen;
        stored = *chosen;
    }
    swatch->setColour(ColorDialogColor);
    Timer1.setInterval(200);
}

void FramesWindow::FillSwatchMouseDown() { PickColour(FillSwatch, StoredFill()); }
void FramesWindow::LineSwatchMouseDown() { PickColour(LineSwatch, StoredLine()); }

// The swap reads both colours from the swatches rather than from the stored values, then writes
// each colour to the other side in both places. It uses a shorter 50 ms pause.
void FramesWindow::Image2Click() {
    const int fill = FillSwatch->colour(), line = LineSwatch->colour();
    StoredFill() = line;
    StoredLine() = fill;
    FillSwatch->setColour(line);
    LineSwatch->setColour(fill);
    Timer1.setInterval(50);
}

void FramesWindow::TrackBarChange(QSlider* slider) {
    const QString value = QString::number(slider->value());
    slider->setToolTip(value);
    Timer1.setInterval(200);
    // The tooltip is only shown live while the slider is visible; the setToolTip call above keeps
    // the value for hovering either way.
    if (slider->isVisible()) QToolTip::showText(QCursor::pos(), value, slider);
    Pump();
}

// Typed changes are skipped because EditKeyPress has already set a 500 ms pause. Under the brush
// style a change arms nothing; only the mouse release does, at 100 ms, so the brush-stroke preview
// waits until the click ends.
void FramesWindow::MarginSpinChanging() {
    if (typing_) return;
    if (StyleBox->currentIndex() != kBrushStyle) Timer1.setInterval(300);
}

void FramesWindow::MarginSpinMouseUp() {
    if (StyleBox->currentIndex() == kBrushStyle) Timer1.setInterval(100);
}

void FramesWindow::PictureFrameSpinChanging() { Timer1.setInterval(300); }

void FramesWindow::PictureFrameSpinMouseUp() { NameFrameInList(kRealisticStyle, program.messages.RealisticFrameText, PictureFrameSpin); }

void FramesWindow::ColourFrameSpinChanging() { Timer1.setInterval(300); }

void FramesWindow::ColourFrameSpinMouseUp() { NameFrameInList(kColouredStyle, program.messages.ColoredFrameText, ColourFrameSpin); }

// Only acts while `style` is the current item. It renames that item to the message text followed
// by the number, e.g. text plus " 7". Setting the same index again does not change the index, so
// StyleBoxChange does not run.
void FramesWindow::NameFrameInList(int style, const QString& text, const QSpinBox* number) {
    if (StyleBox->currentIndex() != style) return;
    StyleBox->setItemText(style, text + QStringLiteral(" ") + QString::number(number->value()));
    StyleBox->setCurrentIndex(style);
}

void FramesWindow::StoredFrameSpinClick() { Timer1.setInterval(300); }

void FramesWindow::PanelDistanceSpinChanging() {
    if (!typing_) Timer1.setInterval(300);
}

// Every key, Enter included, sets a 500 ms pause first. For Return or Enter, interpretText commits
// any half-typed text in both fields to their values before close().
bool FramesWindow::EditKeyPress(int key) {
    Timer1.setInterval(500);
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The typed value counts before the window closes.
    MarginSpin->interpretText();
    PanelDistanceSpin->interpretText();
    close();
    return true;
}

}  // namespace mq
