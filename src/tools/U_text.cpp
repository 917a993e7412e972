/*
 * Builds the add-text window's controls and, when activated, fills them from the stored text
 * settings and sizes the position scroll bars to the result picture. The stored fields use -1 for
 * unset, which FormActivate replaces with the window's defaults: white, bottom-right preset, 12
 * points. The x and y ranges come from the dialog font's measure of the current text, so
 * FormActivate has to run after the text and font are set.
 */
#include "tools/U_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QScrollBar>

#include "windows/colour_swatch.h"
#include "windows/named_control.h"

namespace mq {

TForm9::TForm9()
    : FormBase(QStringLiteral("Form9"), QStringLiteral("Add text"), QSize(390, 240), Qt::Dialog),
      DialogFont(QStringLiteral("Liberation Sans"), 12) {
    Edit1 = MakeNamed<QLineEdit>("Edit1", QStringLiteral("Marbeloquint"), this);
    ComboBox1 = MakeNamed<QComboBox>("ComboBox1", this);
    ComboBox1->addItems({QStringLiteral("User defined"), QStringLiteral("Top left"),
                         QStringLiteral("Top middle"), QStringLiteral("Top right"),
                         QStringLiteral("Middle left"), QStringLiteral("Middle"),
                         QStringLiteral("Midlle right"), QStringLiteral("Bottom left"),
                         QStringLiteral("Bottom middle"), QStringLiteral("Bottom right")});
    // Index 9 is the bottom-right preset, the default position.
    ComboBox1->setCurrentIndex(9);
    CheckBox1 = MakeNamed<QCheckBox>("CheckBox1", QStringLiteral("Add shadow"), this);
    CheckBox1->setChecked(true);
    ScrollBar1 = MakeNamed<QScrollBar>("ScrollBar1", Qt::Horizontal, this);
    ScrollBar2 = MakeNamed<QScrollBar>("ScrollBar2", Qt::Horizontal, this);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Enter text:"), Edit1);
    form->addRow(ComboBox1);
    form->addRow(CheckBox1);
    form->addRow(QStringLiteral("x ="), ScrollBar1);
    form->addRow(QStringLiteral("y ="), ScrollBar2);
}

void TForm9::FormActivate(QSize resultSize) {
    // ColourFromValue turns the stored integer colour into a QColor; -1 keeps white.
    DialogFontColor = TextColor == -1 ? QColor(Qt::white) : ColourFromValue(TextColor);
    ComboBox1->setCurrentIndex(TextPosition == -1 ? 9 : TextPosition);
    // Any size of 0 or less falls back to 12 points, so the font never gets a non-positive size.
    DialogFont.setPointSize(TextSize <= 0 ? 12 : TextSize);

    // Measured with the dialog font, not the line edit's own font, so the ranges follow the text
    // as it will be drawn.
    const QFontMetrics metrics(DialogFont);
    // Text 200 pixels wide on a 640-wide result: 200 * -150 / 100 = -300, so x runs from -300 to
    // 640.
    ScrollBar1->setRange(metrics.horizontalAdvance(Edit1->text()) * -150 / 100, resultSize.width());
    ScrollBar2->setRange(metrics.height() * -150 / 100, resultSize.height());
    // Stored positions apply only to the "User defined" preset (index 0), and only when they are 0
    // or more; they are set after the ranges so setValue clamps them to the new range.
    if (ComboBox1->currentIndex() == 0) {
        if (UserTextX >= 0) ScrollBar1->setValue(UserTextX);
        if (UserTextY >= 0) ScrollBar2->setValue(UserTextY);
    }
}

}  // namespace mq
