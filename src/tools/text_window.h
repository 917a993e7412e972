// TextWindow: the text window. It writes one line of text onto the result
// picture: live while the window is open, drawn over a saved copy of the
// area beneath it, made permanent (with an undo step) by OK and removed by
// closing. The text, position preset, position scroll bars and font are what
// the settings file stores for the text tool; the -1 fields hold "not set"
// until the window puts the stored values into its controls.
#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QFont>
#include <QSize>

#include "imaging/picture.h"
#include "windows/form_base.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace mq {

class TextWindow final : public FormBase {
    Q_OBJECT
public:
    TextWindow();

    // What the window needs of the main window and the settings panel,
    // linked by the program: the result picture and its refresh, the two
    // pictures' sizes, the panel's "Add frame", the undo step of the result,
    // and the main window's copy, paste and rotate shortcuts.
    std::function<Bitmap*()> ResultPicture;
    std::function<void()> RefreshResult;
    std::function<QSize()> ResultSize;
    std::function<QSize()> SourceSize;
    std::function<bool()> FrameTicked;
    std::function<void()> StoreResultStep;
    std::function<void(bool on)> PictureShortcuts;
    // A notice to the user (OK of a text too long to be drawn).
    std::function<void(const QString&)> Tell;
    // The font and colour dialogs; empty when cancelled. Tests put their own.
    std::function<std::optional<QFont>(const QFont&)> ChooseFont;
    std::function<std::optional<QColor>(const QColor&)> ChooseColour;

    void FormActivate();
    // The text change handler, also run after font, colour, shadow and
    // position changes.
    void TextEditChange();
    void EraseText();
    void WriteText();
    void SetPos();
    void PositionBoxChange(int index);  // a preset chosen
    void XScrollChange();
    void YScrollChange();
    void XEditChange();
    void YEditChange();
    void BitBtn1Click();  // "  Font  "
    void BitBtn2Click();  // " Colour"
    void CheckBox1Click();
    void Button1Click();  // OK
    void Button3Click();  // Cancel
    // The last step of a run writes the stored text: activation, OK, close.
    void WriteAutomaticText();
    // The user position (preset 0), as a drag or a position control sets it.
    void ChooseUserPosition();
    // The text's width and height on the result canvas; empty for a text too
    // long to be drawn at its size.
    QSize MeasuredText() const;

    QLabel* Label1;          // "Enter text:"
    QLineEdit* TextEdit;     // the text
    QPushButton* BitBtn1;    // font
    QPushButton* BitBtn2;    // colour
    QComboBox* PositionBox;  // position preset 0..9
    QCheckBox* CheckBox1;    // "Add shadow"
    QScrollBar* XScroll;     // x
    QLineEdit* XEdit;        // x =
    QScrollBar* YScroll;     // y
    QLineEdit* YEdit;        // y =
    QPushButton* Button1;    // OK
    QPushButton* Button3;    // Cancel
    QLabel* TooLongLabel;    // why a text too long to be drawn is not shown

    // The font dialog's font and colour, and the colour dialog's colour.
    QFont DialogFont;
    QColor DialogFontColor = Qt::white;
    QColor ColorDialogColor = Qt::white;
    // The result canvas's font, which measures and draws the text.
    QFont CanvasFont;
    QColor CanvasFontColor = Qt::white;

    // The part of the result picture under the drawn text, and where it
    // lies: the area (TextX, TextY) .. (+ text width + 50, + text height +
    // 20) cut to the picture, which is all that drawing can change.
    Bitmap SavedTextArea;
    QPoint SavedTextOrigin;
    bool TextShown = false;
    bool TextReady = false;
    int TextX = 0;
    int TextY = 0;
    // -1 = not set; the window's own defaults then apply.
    int TextColor = -1;
    int TextPosition = -1;
    int UserTextX = -1;
    int UserTextY = -1;
    int TextSize = -1;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize Result() const;
    QString DrawnText() const;
    bool TextFitsCanvas() const;
    bool ShowWhetherTextFits();
    void SetMinima();
    void SaveTextArea();
    void DrawText();
    void TextEditKeyUp(QKeyEvent& key);
    void RunWithWindowHidden(const std::function<void()>& dialog);
    void FormClose();

    bool letterTyped_ = false;  // the last L or R press typed its letter itself
};

// A replacement of the result picture: the live text's saved area no longer
// belongs to it, so it is never pasted back.
void ResultPictureReplaced(TextWindow* window);

}  // namespace mq
