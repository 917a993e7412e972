/*
 * Builds the frames window's controls with their ranges and starting values, lays them out in a
 * form, and keeps the stored frame style in step with the style list. The constructor makes each
 * control before the layout places it; the hidden fourth number box gets no row and only carries
 * its value. OK just closes the window, so the values stay in the controls for whoever reads them
 * later, and FormActivate has to run before the style list is read.
 */
#include "tools/U_controls2.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "windows/colour_swatch.h"
#include "windows/named_control.h"

namespace mq {
namespace {

// The range is set before the value because QSpinBox starts at 0..99; setting 150 first would be
// clamped to 99.
QSpinBox* MakeNumber(QWidget* parent, const char* name, int min, int max, int value) {
    auto* box = MakeNamed<QSpinBox>(name, parent);
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

// A colour-offset slider covering -255..255, starting at 0 (no offset).
QSlider* MakeOffset(QWidget* parent, const char* name) {
    auto* slider = MakeNamed<QSlider>(name, Qt::Horizontal, parent);
    slider->setRange(-255, 255);
    slider->setValue(0);
    return slider;
}

}  // namespace

TForm5::TForm5()
    : FormBase(QStringLiteral("Form5"), QStringLiteral("Frames"), QSize(347, 320), Qt::Dialog) {
    ComboBox1 = MakeNamed<QComboBox>("ComboBox1", this);
    ComboBox1->addItems({QStringLiteral("Solid frame"), QStringLiteral("Lined frame"),
                         QStringLiteral("Realistic frame"), QStringLiteral("Colored frame"),
                         QStringLiteral("Horizontal triptych"), QStringLiteral("Brushstrokes")});
    UpDown1 = MakeNumber(this, "UpDown1", 0, 1000, 150);
    UpDown2 = MakeNumber(this, "UpDown2", 1, 12, 1);
    UpDown3 = MakeNumber(this, "UpDown3", 1, 5, 1);
    UpDown4 = MakeNumber(this, "UpDown4", 1, 5, 1);
    // Hidden and given no layout row below; it keeps a value only.
    UpDown4->hide();
    UpDown5 = MakeNumber(this, "UpDown5", 0, 500, 75);
    TrackBar1 = MakeOffset(this, "TrackBar1");
    TrackBar2 = MakeOffset(this, "TrackBar2");
    TrackBar3 = MakeOffset(this, "TrackBar3");
    Shape1 = new ColourSwatch(QStringLiteral("Shape1"), 0x000000, this);
    Shape2 = new ColourSwatch(QStringLiteral("Shape2"), 0xFFFFFF, this);
    Label1 = MakeNamed<QLabel>("Label1", QStringLiteral("Frame style"), this);
    Label2 = MakeNamed<QLabel>("Label2", QStringLiteral("Margin size"), this);
    Label3 = MakeNamed<QLabel>("Label3", QStringLiteral("Fill colour"), this);
    Label4 = MakeNamed<QLabel>("Label4", QStringLiteral("Line colour"), this);
    Label5 = MakeNamed<QLabel>("Label5", QStringLiteral("Panel distance"), this);
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("OK"), this);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    // The style list takes the spare width, with the picture-frame and coloured-frame numbers
    // beside it on one row.
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(ComboBox1, 1);
    styleRow->addWidget(UpDown2);
    styleRow->addWidget(UpDown3);
    auto* form = new QFormLayout(this);
    form->addRow(Label1, styleRow);
    form->addRow(Label3, Shape1);
    form->addRow(Label4, Shape2);
    form->addRow(Label2, UpDown1);
    form->addRow(Label5, UpDown5);
    // The three offset sliders take full-width rows with no label.
    form->addRow(TrackBar1);
    form->addRow(TrackBar2);
    form->addRow(TrackBar3);
    form->addRow(Button1);
}

void TForm5::FormActivate(int& frameStyle) {
    ComboBox1->setCurrentIndex(frameStyle);
    // Reading the index back leaves frameStyle equal to what the list really holds when the stored
    // style falls outside 0..5.
    frameStyle = ComboBox1->currentIndex();
}

}  // namespace mq
