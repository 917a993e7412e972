// TForm9: the text window. Its text, position preset, position scroll bars
// and font are what the settings file stores for the text tool; the fields
// hold the stored values until the window puts them into its controls.
#pragma once

#include <QColor>
#include <QFont>

#include "windows/form_base.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollBar;

namespace mq {

class TForm9 final : public FormBase {
    Q_OBJECT
public:
    TForm9();

    // Puts the stored colour, preset and size into the controls and sets
    // the position ranges for a result picture of resultSize: from -150 %
    // of the text's size up to the picture's size.
    void FormActivate(QSize resultSize);

    QLineEdit* Edit1;       // the text
    QComboBox* ComboBox1;   // position preset 0..9
    QCheckBox* CheckBox1;   // "Add shadow"
    QScrollBar* ScrollBar1; // x
    QScrollBar* ScrollBar2; // y
    QFont DialogFont;       // the font dialog's font
    QColor DialogFontColor = Qt::white;

    // -1 = not set; the window's own defaults then apply.
    int TextColor = -1;
    int TextPosition = -1;
    int UserTextX = -1;
    int UserTextY = -1;
    int TextSize = -1;
};

}  // namespace mq
