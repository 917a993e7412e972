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

void FramesWindow::ConnectControls() {
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    for (QSlider* slider : {TrackBar1, TrackBar2, TrackBar3})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { TrackBarChange(slider); });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1Changing(); });
    connect(UpDown2, &QSpinBox::valueChanged, this, [this] { UpDown2Changing(); });
    connect(UpDown3, &QSpinBox::valueChanged, this, [this] { UpDown3Changing(); });
    connect(UpDown4, &QSpinBox::valueChanged, this, [this] { UpDown4Click(); });
    connect(UpDown5, &QSpinBox::valueChanged, this, [this] { UpDown5Changing(); });
    for (QObject* watched : {static_cast<QObject*>(Shape1), static_cast<QObject*>(Shape2),
                             static_cast<QObject*>(Image2), static_cast<QObject*>(UpDown1),
                             static_cast<QObject*>(UpDown2), static_cast<QObject*>(UpDown3),
                             static_cast<QObject*>(UpDown5)})
        watched->installEventFilter(this);
}

bool FramesWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && program.forms.pictures)
        FormActivate(program.forms.pictures->StoredFrameStyle());
    return FormBase::event(event);
}

bool FramesWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Shape1) Shape1MouseDown();
        else if (watched == Shape2) Shape2MouseDown();
        else if (watched == Image2) Image2Click();
        if (watched == Shape1 || watched == Shape2 || watched == Image2) return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (watched == UpDown1) UpDown1MouseUp();
        else if (watched == UpDown2) UpDown2MouseUp();
        else if (watched == UpDown3) UpDown3MouseUp();
    }
    if (type == QEvent::KeyPress && (watched == UpDown1 || watched == UpDown5)) {
        if (EditKeyPress(static_cast<QKeyEvent*>(event)->key())) return true;
        // The field takes the key itself here, so that a change it makes is
        // known to come from typing.
        typing_ = true;
        watched->event(event);
        typing_ = false;
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void FramesWindow::ShowControlsOfStyle(int style) {
    const bool lined = style == 1, realistic = style == kRealisticStyle, coloured = style == kColouredStyle;
    const bool triptych = style == 4;
    Label4->setVisible(lined);
    Shape2->setVisible(lined);
    Image2->setVisible(lined);
    UpDown2->setVisible(realistic);
    UpDown3->setVisible(coloured);
    for (QWidget* w : {static_cast<QWidget*>(TrackBar1), static_cast<QWidget*>(TrackBar2),
                       static_cast<QWidget*>(TrackBar3), static_cast<QWidget*>(Shape3),
                       static_cast<QWidget*>(Shape4), static_cast<QWidget*>(Shape5)})
        w->setVisible(coloured);
    Label5->setVisible(triptych);
    UpDown5->setVisible(triptych);
}

void FramesWindow::ComboBox1Change() {
    if (program.forms.pictures) program.forms.pictures->StoredFrameStyle() = ComboBox1->currentIndex();
    ShowControlsOfStyle(ComboBox1->currentIndex());
    Timer1.setInterval(200);
}

void FramesWindow::PickColour(ColourSwatch* swatch, int& stored) {
    ColorDialogColor = stored;
    if (const std::optional<int> chosen = ChooseColour(stored)) {
        ColorDialogColor = *chosen;
        stored = *chosen;
    }
    swatch->setColour(ColorDialogColor);
    Timer1.setInterval(200);
}

void FramesWindow::Shape1MouseDown() { PickColour(Shape1, StoredFill()); }
void FramesWindow::Shape2MouseDown() { PickColour(Shape2, StoredLine()); }

void FramesWindow::Image2Click() {
    const int fill = Shape1->colour(), line = Shape2->colour();
    StoredFill() = line;
    StoredLine() = fill;
    Shape1->setColour(line);
    Shape2->setColour(fill);
    Timer1.setInterval(50);
}

void FramesWindow::TrackBarChange(QSlider* slider) {
    const QString value = QString::number(slider->value());
    slider->setToolTip(value);
    Timer1.setInterval(200);
    if (slider->isVisible()) QToolTip::showText(QCursor::pos(), value, slider);
    Pump();
}

void FramesWindow::UpDown1Changing() {
    if (typing_) return;
    if (ComboBox1->currentIndex() != kBrushStyle) Timer1.setInterval(300);
}

void FramesWindow::UpDown1MouseUp() {
    if (ComboBox1->currentIndex() == kBrushStyle) Timer1.setInterval(100);
}

void FramesWindow::UpDown2Changing() { Timer1.setInterval(300); }

void FramesWindow::UpDown2MouseUp() { NameFrameInList(kRealisticStyle, program.messages.RealisticFrameText, UpDown2); }

void FramesWindow::UpDown3Changing() { Timer1.setInterval(300); }

void FramesWindow::UpDown3MouseUp() { NameFrameInList(kColouredStyle, program.messages.ColoredFrameText, UpDown3); }

void FramesWindow::NameFrameInList(int style, const QString& text, const QSpinBox* number) {
    if (ComboBox1->currentIndex() != style) return;
    ComboBox1->setItemText(style, text + QStringLiteral(" ") + QString::number(number->value()));
    ComboBox1->setCurrentIndex(style);
}

void FramesWindow::UpDown4Click() { Timer1.setInterval(300); }

void FramesWindow::UpDown5Changing() {
    if (!typing_) Timer1.setInterval(300);
}

bool FramesWindow::EditKeyPress(int key) {
    Timer1.setInterval(500);
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The typed value counts before the window closes.
    UpDown1->interpretText();
    UpDown5->interpretText();
    close();
    return true;
}

}  // namespace mq
