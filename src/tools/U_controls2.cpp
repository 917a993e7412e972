#include "tools/U_controls2.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "windows/colour_swatch.h"

namespace mq {
namespace {

QSpinBox* MakeNumber(QWidget* parent, const char* name, int min, int max, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

QSlider* MakeOffset(QWidget* parent, const char* name) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(-255, 255);
    slider->setValue(0);
    return slider;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TForm5::TForm5()
    : FormBase(QStringLiteral("Form5"), QStringLiteral("Frames"), QSize(347, 320), Qt::Dialog) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Solid frame"), QStringLiteral("Lined frame"),
                         QStringLiteral("Realistic frame"), QStringLiteral("Colored frame"),
                         QStringLiteral("Horizontal triptych"), QStringLiteral("Brushstrokes")});
    UpDown1 = MakeNumber(this, "UpDown1", 0, 1000, 150);
    UpDown2 = MakeNumber(this, "UpDown2", 1, 12, 1);
    UpDown3 = MakeNumber(this, "UpDown3", 1, 5, 1);
    UpDown4 = MakeNumber(this, "UpDown4", 1, 5, 1);
    UpDown4->hide();
    UpDown5 = MakeNumber(this, "UpDown5", 0, 500, 75);
    TrackBar1 = MakeOffset(this, "TrackBar1");
    TrackBar2 = MakeOffset(this, "TrackBar2");
    TrackBar3 = MakeOffset(this, "TrackBar3");
    Shape1 = new ColourSwatch(QStringLiteral("Shape1"), 0x000000, this);
    Shape2 = new ColourSwatch(QStringLiteral("Shape2"), 0xFFFFFF, this);
    Label1 = MakeLabel(this, "Label1", "Frame style");
    Label2 = MakeLabel(this, "Label2", "Margin size");
    Label3 = MakeLabel(this, "Label3", "Fill colour");
    Label4 = MakeLabel(this, "Label4", "Line colour");
    Label5 = MakeLabel(this, "Label5", "Panel distance");
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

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
    form->addRow(TrackBar1);
    form->addRow(TrackBar2);
    form->addRow(TrackBar3);
    form->addRow(Button1);
}

void TForm5::FormActivate(int& frameStyle) {
    ComboBox1->setCurrentIndex(frameStyle);
    frameStyle = ComboBox1->currentIndex();
}

}  // namespace mq
