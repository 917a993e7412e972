// FramesWindow: the frames window. It holds the settings of the frame that a run
// adds: style, margin, colours, frame numbers, colour offsets and the
// triptych's panel distance, in its controls, where the settings file and
// the frame step read them, and shows a 200 x 200 preview of the framed
// source picture's top-left corner.
#pragma once

#include <functional>
#include <optional>

#include "imaging/finish/frame_tools.h"
#include "runtime/interval_timer.h"
#include "windows/form_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace mq {

class ColourSwatch;
class PreviewPicture;
struct ProgramContext;

class FramesWindow final : public FormBase {
    Q_OBJECT
public:
    explicit FramesWindow(ProgramContext& program);
    ~FramesWindow() override;

    // True when every character of `s` is a digit 0..9; the empty text too.
    static bool IsNumber(const QString& s);

    // Puts the main window's frame style into the style list and takes the
    // list's index back, so the controls hold the stored values also when
    // the window was never opened.
    void FormActivate(int& frameStyle);

    // The frame steps of a run's last step on the result picture, with the
    // window's frame numbers' pictures and colour offsets.
    void AddFrame(Bitmap& picture, int number);
    void AddColorFrame(Bitmap& picture, int number);
    // The window's values the finishing tools read besides the frame choice.
    FrameWindowValues Values() const;

    // The handlers of the window's controls.
    void StyleBoxChange();
    void FillSwatchMouseDown();
    void LineSwatchMouseDown();
    void Image2Click();
    void TrackBarChange(QSlider* slider);
    void MarginSpinChanging();
    void MarginSpinMouseUp();
    void PictureFrameSpinChanging();
    void PictureFrameSpinMouseUp();
    void ColourFrameSpinChanging();
    void ColourFrameSpinMouseUp();
    void StoredFrameSpinClick();
    void PanelDistanceSpinChanging();
    // A key pressed in the margin or panel-distance field; true when it was
    // Enter, which closes the window and is not passed on.
    bool EditKeyPress(int key);
    // The corner preview (frames_window_preview.cpp).
    void Timer1Timer();

    // The colour dialog: opened on `initial` (0x00BBGGRR), gives the chosen
    // colour, nothing when cancelled. Tests put their own in place.
    std::function<std::optional<int>(int initial)> ChooseColour;

    QComboBox* StyleBox;          // frame style 0..5
    QSpinBox* MarginSpin;         // margin 0..1000
    QLineEdit* Edit1;             // MarginSpin's field
    QSpinBox* PictureFrameSpin;   // picture-frame number 1..12
    QSpinBox* ColourFrameSpin;    // coloured-frame number 1..5
    QSpinBox* StoredFrameSpin;    // 1..5, stored only, never shown
    QSpinBox* PanelDistanceSpin;  // triptych panel distance 0..500
    QLineEdit* Edit2;             // PanelDistanceSpin's field
    QSlider* RedSlider;           // red offset -255..255
    QSlider* GreenSlider;         // green offset
    QSlider* BlueSlider;          // blue offset
    QLabel* Shape3;               // the red, green and blue markers
    QLabel* Shape4;
    QLabel* Shape5;
    ColourSwatch* FillSwatch;     // fill colour
    ColourSwatch* LineSwatch;     // line colour
    QLabel* Image2;               // swaps the two colours
    PreviewPicture* Image1;       // the 200 x 200 corner preview
    int ColorDialogColor = 0xFFFFFF;  // the colour dialog's colour
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;  // OK
    IntervalTimer Timer1;  // the one-shot preview timer
    bool FrameDialogClosing = false;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ConnectControls();
    // The colour dialog for one swatch and its stored colour.
    void PickColour(ColourSwatch* swatch, int& stored);
    int& StoredFill();
    int& StoredLine();
    void ShowControlsOfStyle(int style);
    // After the frame-number arrows of `style` are released: the list item
    // names the frame with its number.
    void NameFrameInList(int style, const QString& text, const QSpinBox* number);
    // The brush-stroke preview's strips (frames_window_preview.cpp).
    void PaintPreviewStrokes(int margin);

    ProgramContext& program;
    int fallbackFill_ = 0x000000;  // used while there is no settings panel
    int fallbackLine_ = 0xFFFFFF;
    bool typing_ = false;          // a key is being handled in a number field
};

}  // namespace mq
