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
#include "text/anti_alias_text.h"
#include "text/text_placement.h"
#include "tools/frames_window.h"
#include "windows/colour_swatch.h"
#include "windows/dialog_on_top.h"
#include "windows/named_control.h"

namespace mq {
namespace {

std::optional<QFont> AskFont(const QFont& font) {
    QFontDialog dialog(font);
    if (ExecOnTop(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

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

TextWindow::TextWindow()
    : FormBase(QStringLiteral("Form9"), QStringLiteral("Add text"), QSize(390, 240), Qt::Dialog),
      ChooseFont(AskFont), ChooseColour(AskColour),
      DialogFont(QStringLiteral("Liberation Sans"), 12), CanvasFont(DialogFont) {
    Label1 = MakeNamed<QLabel>("Label1", QStringLiteral("Enter text:"), this);
    Edit1 = MakeNamed<QLineEdit>("Edit1", QStringLiteral("Marbeloquint"), this);
    BitBtn1 = MakeNamed<QPushButton>("BitBtn1", QStringLiteral("  Font  "), this);
    BitBtn2 = MakeNamed<QPushButton>("BitBtn2", QStringLiteral(" Colour"), this);
    ComboBox1 = MakeNamed<QComboBox>("ComboBox1", this);
    ComboBox1->addItems({QStringLiteral("User defined"), QStringLiteral("Top left"),
                         QStringLiteral("Top middle"), QStringLiteral("Top right"),
                         QStringLiteral("Middle left"), QStringLiteral("Middle"),
                         QStringLiteral("Midlle right"), QStringLiteral("Bottom left"),
                         QStringLiteral("Bottom middle"), QStringLiteral("Bottom right")});
    ComboBox1->setCurrentIndex(9);
    // As wide as the longest position's name in the language of the moment.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CheckBox1 = MakeNamed<QCheckBox>("CheckBox1", QStringLiteral("Add shadow"), this);
    CheckBox1->setChecked(true);
    ScrollBar1 = MakeNamed<QScrollBar>("ScrollBar1", Qt::Horizontal, this);
    ScrollBar2 = MakeNamed<QScrollBar>("ScrollBar2", Qt::Horizontal, this);
    Edit2 = MakeNamed<QLineEdit>("Edit2", this);
    Edit3 = MakeNamed<QLineEdit>("Edit3", this);
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("OK"), this);
    Button3 = MakeNamed<QPushButton>("Button3", QStringLiteral("Cancel"), this);
    TooLongLabel = MakeNamed<QLabel>("TooLongLabel", this);
    TooLongLabel->setWordWrap(true);
    TooLongLabel->hide();
    for (QLineEdit* field : {Edit2, Edit3}) field->setMaximumWidth(70);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(BitBtn1, 1, 1);
    grid->addWidget(BitBtn2, 1, 2);
    grid->addWidget(ComboBox1, 2, 1);
    grid->addWidget(CheckBox1, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("x ="), this), 3, 0);
    grid->addWidget(ScrollBar1, 3, 1);
    grid->addWidget(Edit2, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("y ="), this), 4, 0);
    grid->addWidget(ScrollBar2, 4, 1);
    grid->addWidget(Edit3, 4, 2);
    grid->addWidget(Button1, 5, 1);
    grid->addWidget(Button3, 5, 2);
    grid->addWidget(TooLongLabel, 6, 0, 1, 3);

    connect(Edit1, &QLineEdit::textChanged, this, &TextWindow::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TextWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TextWindow::BitBtn2Click);
    connect(ComboBox1, &QComboBox::activated, this, &TextWindow::ComboBox1Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &TextWindow::CheckBox1Click);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TextWindow::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TextWindow::ScrollBar2Change);
    connect(Edit2, &QLineEdit::textEdited, this, &TextWindow::Edit2Change);
    connect(Edit3, &QLineEdit::textEdited, this, &TextWindow::Edit3Change);
    connect(Button1, &QPushButton::clicked, this, &TextWindow::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TextWindow::Button3Click);
    for (QObject* watched : {static_cast<QObject*>(Edit1), static_cast<QObject*>(Edit2),
                             static_cast<QObject*>(Edit3), static_cast<QObject*>(ScrollBar1),
                             static_cast<QObject*>(ScrollBar2)})
        watched->installEventFilter(this);
}

QSize TextWindow::Result() const { return ResultSize ? ResultSize() : QSize(); }

QString TextWindow::DrawnText() const { return Edit1->text() + QStringLiteral(" "); }

// The text is drawn with its blank: when that fits, the text alone fits too.
bool TextWindow::TextFitsCanvas() const { return TextFits(CanvasFont, DrawnText()); }

QSize TextWindow::MeasuredText() const {
    return TextFitsCanvas() ? TextExtent(CanvasFont, Edit1->text()) : QSize();
}

// A text too long to be drawn at its size is taken off the result picture,
// and the window says why until the text fits again.
bool TextWindow::ShowWhetherTextFits() {
    const bool fits = TextFitsCanvas();
    TooLongLabel->setText(fits ? QString() : QString::fromStdString(TextTooWideError(CanvasFont).what()));
    TooLongLabel->setVisible(!fits);
    if (!fits) {
        if (TextShown) EraseText();
        SavedTextArea = Bitmap();
        if (RefreshResult) RefreshResult();
    }
    return fits;
}

void TextWindow::SetMinima() {
    const QSize text = MeasuredText();
    ScrollBar1->setMinimum(LowestPosition(text.width()));
    ScrollBar2->setMinimum(LowestPosition(text.height()));
}

void TextWindow::FormActivate() {
    DialogFontColor = TextColor == -1 ? QColor(Qt::white) : ColourFromValue(TextColor);
    ColorDialogColor = CanvasFontColor = DialogFontColor;
    ComboBox1->setCurrentIndex(TextPosition == -1 ? 9 : TextPosition);
    DialogFont.setPointSize(TextSize == -1 ? 12 : TextSize);
    if (TextShown) return Edit1Change();

    SetMinima();
    ScrollBar1->setMaximum(Result().width());
    ScrollBar2->setMaximum(Result().height());
    if (ComboBox1->currentIndex() == 0) {
        if (UserTextX >= 0) ScrollBar1->setValue(UserTextX);
        if (UserTextY >= 0) ScrollBar2->setValue(UserTextY);
    }
    SaveTextArea();
    TextShown = true;
    Edit2->setText(QString::number(ScrollBar1->value()));
    Edit3->setText(QString::number(ScrollBar2->value()));
    TextReady = true;
    Edit1Change();
}

void TextWindow::Edit1Change() {
    // Only live text is redrawn: with nothing shown (before the first
    // activation, or after the result picture was replaced) the saved area
    // belongs to no picture.
    if (!TextReady || !TextShown) return;
    CanvasFontColor = DialogFontColor;
    CanvasFont.setPointSizeF(DialogFont.pointSizeF());
    CanvasFont.setBold(DialogFont.bold());
    CanvasFont.setItalic(DialogFont.italic());
    CanvasFont.setUnderline(DialogFont.underline());
    CanvasFont.setStrikeOut(DialogFont.strikeOut());
    if (!ShowWhetherTextFits()) return;
    SetMinima();
    SetPos();
    EraseText();
    WriteText();
}

void TextWindow::EraseText() {
    Bitmap* result = ResultPicture ? ResultPicture() : nullptr;
    if (!result || SavedTextArea.empty()) return;
    Canvas24(*result).copyBlock(SavedTextOrigin.x(), SavedTextOrigin.y(), SavedTextArea,
                                {0, 0, SavedTextArea.width(), SavedTextArea.height()});
}

void TextWindow::SaveTextArea() {
    TextX = ScrollBar1->value() - 1;
    TextY = ScrollBar2->value() - 5;
    const Bitmap* result = ResultPicture ? ResultPicture() : nullptr;
    if (!result || !TextFitsCanvas()) {
        SavedTextArea = Bitmap();
        return;
    }
    const QSize text = TextExtent(CanvasFont, DrawnText());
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
    if (CheckBox1->isChecked()) WriteAntiAlias(*result, CanvasFont, Qt::black, TextX + 1, TextY + 1, text);
    CanvasFontColor = DialogFontColor;
    WriteAntiAlias(*result, CanvasFont, CanvasFontColor, TextX, TextY, text);
    if (RefreshResult) RefreshResult();
}

void TextWindow::WriteText() {
    SaveTextArea();
    DrawText();
}

void TextWindow::SetPos() {
    const int preset = ComboBox1->currentIndex();
    if (preset <= 0 || !TextFitsCanvas()) return;
    TextPlacement p;
    p.result = Result();
    p.source = SourceSize ? SourceSize() : p.result;
    p.framed = FrameTicked && FrameTicked();
    p.text = MeasuredText();
    p.rightWidth = RightWidth(CanvasFont, Edit1->text());
    const QPoint position = PresetPosition(preset, p);
    ScrollBar1->setValue(position.x());
    ScrollBar2->setValue(position.y());
}

void TextWindow::ComboBox1Change(int index) {
    TextPosition = index;
    SetPos();
}

void TextWindow::ChooseUserPosition() {
    ComboBox1->setCurrentIndex(0);
    TextPosition = 0;
}

void TextWindow::ScrollBar1Change() {
    Edit2->setText(QString::number(ScrollBar1->value()));
    UserTextX = ScrollBar1->value();
    if (isVisible()) Edit1Change();
}

void TextWindow::ScrollBar2Change() {
    Edit3->setText(QString::number(ScrollBar2->value()));
    UserTextY = ScrollBar2->value();
    if (isVisible()) Edit1Change();
}

void TextWindow::Edit2Change() { TakeTypedPosition(*Edit2, *ScrollBar1); }
void TextWindow::Edit3Change() { TakeTypedPosition(*Edit3, *ScrollBar2); }

void TextWindow::RunWithWindowHidden(const std::function<void()>& dialog) {
    hide();
    dialog();
    show();
}

void TextWindow::BitBtn1Click() {
    RunWithWindowHidden([this] {
        if (const std::optional<QFont> chosen = ChooseFont(DialogFont)) {
            DialogFont = *chosen;
            CanvasFont = *chosen;
        }
        ColorDialogColor = DialogFontColor;
        TextColor = ValueOfColour(DialogFontColor);
        TextSize = DialogFont.pointSize();
        Edit1Change();
    });
}

void TextWindow::BitBtn2Click() {
    RunWithWindowHidden([this] {
        if (const std::optional<QColor> chosen = ChooseColour(ColorDialogColor)) {
            ColorDialogColor = DialogFontColor = CanvasFontColor = *chosen;
            TextColor = ValueOfColour(*chosen);
            Edit1Change();
        }
    });
}

void TextWindow::CheckBox1Click() { Edit1Change(); }

void TextWindow::Button1Click() {
    CanvasFont = DialogFont;
    CanvasFontColor = DialogFontColor;
    // A text too long to be drawn is not kept: the window stays open to
    // shorten it or choose a smaller size.
    if (!ShowWhetherTextFits()) {
        if (Tell) Tell(TooLongLabel->text());
        return;
    }
    if (TextShown) EraseText();
    DrawText();
    TextShown = false;
    if (StoreResultStep) StoreResultStep();
    close();
}

void TextWindow::Button3Click() { close(); }

void TextWindow::WriteAutomaticText() {
    FormActivate();
    Button1Click();
    close();
}

bool TextWindow::event(QEvent* event) {
    // An activation that arrives after the window was closed draws nothing.
    if (event->type() == QEvent::WindowActivate && isVisible()) FormActivate();
    return FormBase::event(event);
}

void TextWindow::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    if (PictureShortcuts) PictureShortcuts(false);
    raise();
    FormActivate();
}

void TextWindow::FormClose() {
    if (TextShown) {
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

void TextWindow::Edit1KeyUp(QKeyEvent& key) {
    // The field types a plain l or r itself; a press taken by a shortcut or
    // made with Ctrl or Alt still gives the lower-case letter.
    if (!IsRotationKey(key)) return;
    if (key.modifiers() != Qt::ShiftModifier && !letterTyped_)
        Edit1->insert(key.key() == Qt::Key_R ? QStringLiteral("r") : QStringLiteral("l"));
    letterTyped_ = false;
}

bool TextWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Edit1 && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (type == QEvent::KeyRelease && !key.isAutoRepeat()) Edit1KeyUp(key);
        else if (type == QEvent::KeyPress && IsRotationKey(key)) letterTyped_ = TypesItsLetter(key);
    } else if ((watched == ScrollBar1 || watched == ScrollBar2) && type == QEvent::Enter) {
        ChooseUserPosition();
    } else if ((watched == Edit2 || watched == Edit3) && type == QEvent::FocusIn) {
        ChooseUserPosition();
    }
    return FormBase::eventFilter(watched, event);
}

void ResultPictureReplaced(TextWindow* window) {
    if (window) window->TextShown = false;
}

}  // namespace mq
