/*
 * Writes one line of text onto the result picture while the window is open, and on OK makes it
 * permanent. FormActivate puts the stored settings into the controls and, on the first activation,
 * sets the scroll ranges, saves the area under the text and draws it. Every later change goes
 * through TextEditChange. That method copies the dialog font's size and styles onto CanvasFont and
 * checks that the text fits. It then updates the scroll minima, moves the text to the chosen
 * preset, pastes the saved area back over the old text, saves the area at the new place and draws.
 * SavedTextArea and TextShown decide whether EraseText has anything to restore. Closing the window
 * removes any live text.
 */
#include "tools/text_window.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "imaging/canvas24.h"
#include "textdraw/anti_alias_text.h"
#include "textdraw/text_placement.h"
#include "tools/frames_window.h"
#include "windows/colour_swatch.h"
#include "windows/dialog_on_top.h"
#include "windows/named_control.h"

namespace mq {
namespace {

// Runs the font dialog modally; a cancelled dialog gives nullopt, so the caller keeps its font.
std::optional<QFont> AskFont(const QFont& font) {
    QFontDialog dialog(font);
    if (ExecOnTop(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

// Same pattern for the colour dialog: nullopt on cancel.
std::optional<QColor> AskColour(const QColor& colour) {
    QColorDialog dialog(colour);
    if (ExecOnTop(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

// A typed position: digits only, within 0 .. the scroll bar's maximum, moves
// the scroll bar; anything else is replaced by the scroll bar's position.
void TakeTypedPosition(QLineEdit& field, QScrollBar& bar) {
    const QString text = field.text();
    const bool digits = !text.isEmpty() && FramesWindow::IsNumber(text);
    bool ok = false;
    const int value = text.toInt(&ok);
    // Example: with a maximum of 640, "120" moves the bar, while "700", "12a" or an empty field
    // are replaced by the bar's current value. setValue keeps the value within the bar's range,
    // and the bar's change handler writes the kept value back into the field.
    if (digits && ok && value <= bar.maximum()) bar.setValue(value);
    else field.setText(QString::number(bar.value()));
}

bool IsRotationKey(const QKeyEvent& key) { return key.key() == Qt::Key_R || key.key() == Qt::Key_L; }

// A press the field types itself: without Ctrl, Alt or Meta (Shift may be
// let go before the key comes up).
bool TypesItsLetter(const QKeyEvent& key) {
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

// The dialogs are the default choosers. CanvasFont starts as a copy of DialogFont.
TextWindow::TextWindow()
    : FormBase(QStringLiteral("Form9"), QStringLiteral("Add text"), QSize(390, 240), Qt::Dialog),
      ChooseFont(AskFont), ChooseColour(AskColour),
      DialogFont(QStringLiteral("Liberation Sans"), 12), CanvasFont(DialogFont) {
    Label1 = MakeNamed<QLabel>("Label1", QStringLiteral("Enter text:"), this);
    TextEdit = MakeNamed<QLineEdit>("Edit1", QStringLiteral("Marbeloquint"), this);
    BitBtn1 = MakeNamed<QPushButton>("BitBtn1", QStringLiteral("  Font  "), this);
    BitBtn2 = MakeNamed<QPushButton>("BitBtn2", QStringLiteral(" Colour"), this);
    PositionBox = MakeNamed<QComboBox>("ComboBox1", this);
    PositionBox->addItems({QStringLiteral("User defined"), QStringLiteral("Top left"),
                         QStringLiteral("Top middle"), QStringLiteral("Top right"),
                         QStringLiteral("Middle left"), QStringLiteral("Middle"),
                         QStringLiteral("Midlle right"), QStringLiteral("Bottom left"),
                         QStringLiteral("Bottom middle"), QStringLiteral("Bottom right")});
    // Preset 9 ("Bottom right") is the default until a stored preset replaces it.
    PositionBox->setCurrentIndex(9);
    // As wide as the longest position's name in the language of the moment.
    PositionBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CheckBox1 = MakeNamed<QCheckBox>("CheckBox1", QStringLiteral("Add shadow"), this);
    CheckBox1->setChecked(true);
    XScroll = MakeNamed<QScrollBar>("ScrollBar1", Qt::Horizontal, this);
    YScroll = MakeNamed<QScrollBar>("ScrollBar2", Qt::Horizontal, this);
    XEdit = MakeNamed<QLineEdit>("Edit2", this);
    YEdit = MakeNamed<QLineEdit>("Edit3", this);
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("OK"), this);
    Button3 = MakeNamed<QPushButton>("Button3", QStringLiteral("Cancel"), this);
    TooLongLabel = MakeNamed<QLabel>("TooLongLabel", this);
    TooLongLabel->setWordWrap(true);
    TooLongLabel->hide();
    for (QLineEdit* field : {XEdit, YEdit}) field->setMaximumWidth(70);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(TextEdit, 0, 1, 1, 2);
    grid->addWidget(BitBtn1, 1, 1);
    grid->addWidget(BitBtn2, 1, 2);
    grid->addWidget(PositionBox, 2, 1);
    grid->addWidget(CheckBox1, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("x ="), this), 3, 0);
    grid->addWidget(XScroll, 3, 1);
    grid->addWidget(XEdit, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("y ="), this), 4, 0);
    grid->addWidget(YScroll, 4, 1);
    grid->addWidget(YEdit, 4, 2);
    grid->addWidget(Button1, 5, 1);
    grid->addWidget(Button3, 5, 2);
    grid->addWidget(TooLongLabel, 6, 0, 1, 3);

    connect(TextEdit, &QLineEdit::textChanged, this, &TextWindow::TextEditChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TextWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TextWindow::BitBtn2Click);
    connect(PositionBox, &QComboBox::activated, this, &TextWindow::PositionBoxChange);
    connect(CheckBox1, &QCheckBox::clicked, this, &TextWindow::CheckBox1Click);
    connect(XScroll, &QScrollBar::valueChanged, this, &TextWindow::XScrollChange);
    connect(YScroll, &QScrollBar::valueChanged, this, &TextWindow::YScrollChange);
    connect(XEdit, &QLineEdit::textEdited, this, &TextWindow::XEditChange);
    connect(YEdit, &QLineEdit::textEdited, this, &TextWindow::YEditChange);
    connect(Button1, &QPushButton::clicked, this, &TextWindow::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TextWindow::Button3Click);
    // The filter watches the text field for L and R presses, and the position controls for a
    // switch to the user position.
    for (QObject* watched : {static_cast<QObject*>(TextEdit), static_cast<QObject*>(XEdit),
                             static_cast<QObject*>(YEdit), static_cast<QObject*>(XScroll),
                             static_cast<QObject*>(YScroll)})
        watched->installEventFilter(this);
}

// Without a linked size this is an empty QSize, and the scroll maxima become 0.
QSize TextWindow::Result() const { return ResultSize ? ResultSize() : QSize(); }

// The trailing blank is part of what is measured for the saved area and what is drawn.
QString TextWindow::DrawnText() const { return TextEdit->text() + QStringLiteral(" "); }

// The text is drawn with its blank: when that fits, the text alone fits too.
bool TextWindow::TextFitsCanvas() const { return TextFits(CanvasFont, DrawnText()); }

QSize TextWindow::MeasuredText() const {
    // The text is measured without its blank. A text that does not fit gives an empty size, which
    // the minima and presets then use.
    return TextFitsCanvas() ? TextExtent(CanvasFont, TextEdit->text()) : QSize();
}

// A text too long to be drawn at its size is taken off the result picture,
// and the window says why until the text fits again.
bool TextWindow::ShowWhetherTextFits() {
    const bool fits = TextFitsCanvas();
    TooLongLabel->setText(fits ? QString() : QString::fromStdString(TextTooWideError(CanvasFont).what()));
    TooLongLabel->setVisible(!fits);
    if (!fits) {
        // Removes the live text before dropping the saved area, because once the area is dropped
        // EraseText can restore nothing.
        if (TextShown) EraseText();
        SavedTextArea = Bitmap();
        if (RefreshResult) RefreshResult();
    }
    return fits;
}

void TextWindow::SetMinima() {
    const QSize text = MeasuredText();
    // An empty measured size passes 0 to LowestPosition.
    XScroll->setMinimum(LowestPosition(text.width()));
    YScroll->setMinimum(LowestPosition(text.height()));
}

void TextWindow::FormActivate() {
    // Stored values win; -1 falls back to white, preset 9 and 12 points.
    DialogFontColor = TextColor == -1 ? QColor(Qt::white) : ColourFromValue(TextColor);
    ColorDialogColor = CanvasFontColor = DialogFontColor;
    PositionBox->setCurrentIndex(TextPosition == -1 ? 9 : TextPosition);
    DialogFont.setPointSize(TextSize == -1 ? 12 : TextSize);
    // A re-activation while the text is live, such as after a hidden dialog, only redraws it.
    if (TextShown) return TextEditChange();

    SetMinima();
    XScroll->setMaximum(Result().width());
    YScroll->setMaximum(Result().height());
    if (PositionBox->currentIndex() == 0) {
        // A stored user position is restored only under preset 0. Here setValue runs the scroll
        // handlers, but TextEditChange returns early because TextShown is still false.
        if (UserTextX >= 0) XScroll->setValue(UserTextX);
        if (UserTextY >= 0) YScroll->setValue(UserTextY);
    }
    // The area is saved before any drawing, so the first EraseText restores clean pixels.
    SaveTextArea();
    TextShown = true;
    XEdit->setText(QString::number(XScroll->value()));
    YEdit->setText(QString::number(YScroll->value()));
    TextReady = true;
    TextEditChange();
}

void TextWindow::TextEditChange() {
    // Only live text is redrawn: with nothing shown (before the first
    // activation, or after the result picture was replaced) the saved area
    // belongs to no picture.
    if (!TextReady || !TextShown) return;
    CanvasFontColor = DialogFontColor;
    // Only the size and styles are copied; the family of CanvasFont changes only when a font is
    // chosen or OK is pressed.
    CanvasFont.setPointSizeF(DialogFont.pointSizeF());
    CanvasFont.setBold(DialogFont.bold());
    CanvasFont.setItalic(DialogFont.italic());
    CanvasFont.setUnderline(DialogFont.underline());
    CanvasFont.setStrikeOut(DialogFont.strikeOut());
    // A text that does not fit stops here, after being taken off the picture.
    if (!ShowWhetherTextFits()) return;
    SetMinima();
    // SetPos may move the scroll bars, whose handlers re-enter this method while the window is
    // visible; the erase and write below then repeat at the same place.
    SetPos();
    // Erase must come before WriteText, which saves the area at the new place and would otherwise
    // copy the old text into it.
    EraseText();
    WriteText();
}

void TextWindow::EraseText() {
    Bitmap* result = ResultPicture ? ResultPicture() : nullptr;
    // Nothing to restore when there is no result picture or no saved area, for example after a
    // text too long to draw.
    if (!result || SavedTextArea.empty()) return;
    Canvas24(*result).copyBlock(SavedTextOrigin.x(), SavedTextOrigin.y(), SavedTextArea,
                                {0, 0, SavedTextArea.width(), SavedTextArea.height()});
}

void TextWindow::SaveTextArea() {
    // The text is drawn 1 pixel left of and 5 pixels above the scroll bars' position.
    TextX = XScroll->value() - 1;
    TextY = YScroll->value() - 5;
    const Bitmap* result = ResultPicture ? ResultPicture() : nullptr;
    if (!result || !TextFitsCanvas()) {
        SavedTextArea = Bitmap();
        return;
    }
    const QSize text = TextExtent(CanvasFont, DrawnText());
    // Example: an 80 x 20 text at x = 100, y = 50 gives the rectangle (99, 45, 130, 40). On a 200
    // x 60 picture that is cut to 101 x 15 at (99, 45).
    const QRect area = QRect(TextX, TextY, text.width() + 50, text.height() + 20) &
                       QRect(0, 0, result->width(), result->height());
    SavedTextArea.setSize(area.width(), area.height());
    SavedTextOrigin = area.topLeft();
    Canvas24(SavedTextArea).copyBlock(0, 0, *result, BlockAt(area.x(), area.y(), area.width(), area.height()));
}

void TextWindow::DrawText() {
    Bitmap* result = ResultPicture ? ResultPicture() : nullptr;
    if (!result) return;
    const QString text = DrawnText();
    // The black shadow, 1 pixel right and down, is drawn first so that the text covers it.
    if (CheckBox1->isChecked()) WriteAntiAlias(*result, CanvasFont, Qt::black, TextX + 1, TextY + 1, text);
    CanvasFontColor = DialogFontColor;
    WriteAntiAlias(*result, CanvasFont, CanvasFontColor, TextX, TextY, text);
    if (RefreshResult) RefreshResult();
}

void TextWindow::WriteText() {
    // Saving first keeps the copy free of the text that DrawText adds.
    SaveTextArea();
    DrawText();
}

void TextWindow::SetPos() {
    const int preset = PositionBox->currentIndex();
    // Preset 0, the user position, leaves the scroll bars where they are. A text that does not fit
    // is not placed.
    if (preset <= 0 || !TextFitsCanvas()) return;
    TextPlacement p;
    p.result = Result();
    // Without a linked source size, the result's size stands in for it.
    p.source = SourceSize ? SourceSize() : p.result;
    p.framed = FrameTicked && FrameTicked();
    p.text = MeasuredText();
    p.rightWidth = RightWidth(CanvasFont, TextEdit->text());
    const QPoint position = PresetPosition(preset, p);
    // setValue keeps the position within the bars' ranges, and the bars' handlers then redraw the
    // text.
    XScroll->setValue(position.x());
    YScroll->setValue(position.y());
}

void TextWindow::PositionBoxChange(int index) {
    // Connected to activated, so only a choice made by the user is stored for the settings file,
    // not the programmatic setCurrentIndex calls.
    TextPosition = index;
    SetPos();
}

void TextWindow::ChooseUserPosition() {
    // Preset 0 makes SetPos leave the scroll bars where the user puts them.
    PositionBox->setCurrentIndex(0);
    TextPosition = 0;
}

void TextWindow::XScrollChange() {
    XEdit->setText(QString::number(XScroll->value()));
    UserTextX = XScroll->value();
    // While hidden, including during WriteAutomaticText, the position is only recorded.
    if (isVisible()) TextEditChange();
}

void TextWindow::YScrollChange() {
    YEdit->setText(QString::number(YScroll->value()));
    UserTextY = YScroll->value();
    if (isVisible()) TextEditChange();
}

// Connected to textEdited, so the field's own setText calls do not loop back here.
void TextWindow::XEditChange() { TakeTypedPosition(*XEdit, *XScroll); }
void TextWindow::YEditChange() { TakeTypedPosition(*YEdit, *YScroll); }

void TextWindow::RunWithWindowHidden(const std::function<void()>& dialog) {
    // Hiding sends no close event, so the live text stays. Showing again runs showEvent and
    // FormActivate, which redraws it.
    hide();
    dialog();
    show();
}

void TextWindow::BitBtn1Click() {
    RunWithWindowHidden([this] {
        // A cancelled dialog keeps both fonts.
        if (const std::optional<QFont> chosen = ChooseFont(DialogFont)) {
            DialogFont = *chosen;
            CanvasFont = *chosen;
        }
        // The colour and size are recorded for the settings even when the font dialog was
        // cancelled.
        ColorDialogColor = DialogFontColor;
        TextColor = ValueOfColour(DialogFontColor);
        TextSize = DialogFont.pointSize();
        TextEditChange();
    });
}

void TextWindow::BitBtn2Click() {
    RunWithWindowHidden([this] {
        if (const std::optional<QColor> chosen = ChooseColour(ColorDialogColor)) {
            // All three colours follow the choice, so the dialog reopens on it and the next draw
            // uses it.
            ColorDialogColor = DialogFontColor = CanvasFontColor = *chosen;
            TextColor = ValueOfColour(*chosen);
            TextEditChange();
        }
    });
}

void TextWindow::CheckBox1Click() { TextEditChange(); }

void TextWindow::Button1Click() {
    // The full dialog font, family included, is used for the final fit check and drawing.
    CanvasFont = DialogFont;
    CanvasFontColor = DialogFontColor;
    // A text too long to be drawn is not kept: the window stays open to
    // shorten it or choose a smaller size.
    if (!ShowWhetherTextFits()) {
        if (Tell) Tell(TooLongLabel->text());
        return;
    }
    // The live copy is erased first so the text is drawn once, onto clean pixels.
    if (TextShown) EraseText();
    DrawText();
    // TextShown is cleared before closing, so FormClose does not erase the permanent text.
    TextShown = false;
    if (StoreResultStep) StoreResultStep();
    close();
}

void TextWindow::Button3Click() { close(); }

void TextWindow::WriteAutomaticText() {
    // Activation runs without the window being shown, then OK draws the stored text permanently.
    FormActivate();
    Button1Click();
    close();
}

bool TextWindow::event(QEvent* event) {
    // An activation that arrives after the window was closed draws nothing.
    if (event->type() == QEvent::WindowActivate && isVisible()) FormActivate();
    // Activations reach FormActivate here as well as from showEvent, so the text is redrawn on
    // each.
    return FormBase::event(event);
}

void TextWindow::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    // The main window's picture shortcuts are off while this window is open, and FormClose turns
    // them back on.
    if (PictureShortcuts) PictureShortcuts(false);
    raise();
    FormActivate();
}

void TextWindow::FormClose() {
    if (TextShown) {
        // Restores the pixels under the live text; text made permanent by OK is no longer live.
        EraseText();
        if (RefreshResult) RefreshResult();
    }
    TextShown = false;
    if (PictureShortcuts) PictureShortcuts(true);
}

void TextWindow::closeEvent(QCloseEvent* event) {
    FormClose();
    FormBase::closeEvent(event);
}

void TextWindow::TextEditKeyUp(QKeyEvent& key) {
    // The field types a plain l or r itself; a press taken by a shortcut or
    // made with Ctrl or Alt still gives the lower-case letter.
    if (!IsRotationKey(key)) return;
    // Inserts the lower-case letter only when the press did not type it and the modifiers were not
    // Shift alone.
    if (key.modifiers() != Qt::ShiftModifier && !letterTyped_)
        TextEdit->insert(key.key() == Qt::Key_R ? QStringLiteral("r") : QStringLiteral("l"));
    // Cleared on every release, so each press decides again.
    letterTyped_ = false;
}

bool TextWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == TextEdit && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto& key = static_cast<QKeyEvent&>(*event);
        // Auto-repeat releases are ignored, so a held key inserts at most one letter.
        if (type == QEvent::KeyRelease && !key.isAutoRepeat()) TextEditKeyUp(key);
        else if (type == QEvent::KeyPress && IsRotationKey(key)) letterTyped_ = TypesItsLetter(key);
    } else if ((watched == XScroll || watched == YScroll) && type == QEvent::Enter) {
        // Entering a position scroll bar with the mouse, or focusing a position field, switches to
        // the user position before the user can move it.
        ChooseUserPosition();
    } else if ((watched == XEdit || watched == YEdit) && type == QEvent::FocusIn) {
        ChooseUserPosition();
    }
    // Events are passed on to the base filter, so the watched controls still handle them.
    return FormBase::eventFilter(watched, event);
}

void ResultPictureReplaced(TextWindow* window) {
    // Without TextShown, TextEditChange, FormClose and OK skip erasing the text. A null window is
    // ignored.
    if (window) window->TextShown = false;
}

}  // namespace mq
