// TForm5: the frames window. It holds the settings of the frame that a run
// adds: style, margin, colours, frame numbers, colour offsets and the
// triptych's panel distance, in its controls, where the settings file and
// the frame step read them.
#pragma once

#include "windows/form_base.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace mq {

class ColourSwatch;

class TForm5 final : public FormBase {
    Q_OBJECT
public:
    TForm5();

    // Puts the main window's frame style into the style list and takes the
    // list's index back, so the controls hold the stored values also when
    // the window was never opened.
    void FormActivate(int& frameStyle);

    QComboBox* ComboBox1;  // frame style 0..5
    QSpinBox* UpDown1;     // margin 0..1000 (its field Edit1)
    QSpinBox* UpDown2;     // picture-frame number 1..12
    QSpinBox* UpDown3;     // coloured-frame number 1..5
    QSpinBox* UpDown4;     // 1..5, stored only, never shown
    QSpinBox* UpDown5;     // triptych panel distance 0..500 (its field Edit2)
    QSlider* TrackBar1;    // red offset -255..255
    QSlider* TrackBar2;    // green offset
    QSlider* TrackBar3;    // blue offset
    ColourSwatch* Shape1;  // fill colour
    ColourSwatch* Shape2;  // line colour
    int ColorDialogColor = 0xFFFFFF;  // the colour dialog's colour
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;  // OK
};

}  // namespace mq
