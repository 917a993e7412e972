// In every language, the captions of the windows' labels, buttons, boxes,
// read-only fields and drop-down lists fit the part of the control that
// shows them: the control's own room, less what the controls around it
// cover. The settings panel is measured with each row of its effect list
// chosen and the frames window with each style, as each shows other controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "languages/interface_language.h"
#include "languages/window_texts.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "tools/frames_window.h"

namespace mq {
namespace {

// Where a line edit shows its text: inside its frame, padding and margins.
QRect TextArea(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.marginsRemoved(edit.textMargins()).adjusted(2, 0, -2, 0);  // the field's own margin
}

// The width a control gives its caption.
int OwnTextRoom(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        // The style's contents rectangle: it clips the caption, padding and
        // indicator excluded.
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = button->text();
        const QStyle::SubElement contents = qobject_cast<const QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                            : qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                                         : QStyle::SE_PushButtonContents;
        const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return button->style()->subElementRect(contents, &option, button).width() - iconRoom;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) return TextArea(*edit).width();
    if (const auto* box = qobject_cast<const QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.rect = box->rect();
        option.editable = box->isEditable();
        return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    }
    return control.contentsRect().width();
}

// How much of the control's width shows inside the controls around it.
int ShownWidth(const QWidget& control, const QWidget& window) {
    QRect shown = control.rect();
    for (const QWidget* w = &control; w != &window && w->parentWidget(); w = w->parentWidget()) {
        shown.translate(w->pos());
        shown &= w->parentWidget()->rect();
    }
    return std::max(0, shown.width());
}

int TextRoom(const QWidget& control, const QWidget& window) {
    const int hidden = control.width() - ShownWidth(control, window);
    // A push button centres its caption, which loses as much at its other end.
    const auto* button = qobject_cast<const QPushButton*>(&control);
    return OwnTextRoom(control) - (button ? 2 * hidden : hidden);
}

// The captions a control shows: a drop-down list shows each of its items in
// its closed field.
QStringList Captions(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->pixmap().isNull()) return {};
        return {label->text()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return {button->text()};
    // Fields the user types into hold the user's text, not a caption.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control); edit && edit->isReadOnly()) return {edit->text()};
    if (const auto* box = qobject_cast<const QComboBox*>(&control); box && !box->isEditable()) {
        QStringList items{box->placeholderText()};
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    return {};
}

// A read-only field that shows the end of its text: its first character is
// not the one at the end where its text starts (the right end for a
// right-to-left text).
bool ShowsNotItsStart(QWidget& control) {
    auto* edit = qobject_cast<QLineEdit*>(&control);
    if (!edit || !edit->isReadOnly() || edit->text().isEmpty()) return false;
    const QRect area = TextArea(*edit);
    const int start = edit->text().isRightToLeft() ? area.right() - 1 : area.left() + 1;
    return edit->cursorPositionAt(QPoint(start, area.center().y())) != 0;
}

void AddCutCaptions(QWidget& window, const QString& state, QStringList& cut) {
    QCoreApplication::processEvents();  // lay the window out as it is shown
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The print preview's printer field shows the printer's name, no caption.
        const bool printerName =
            window.objectName() == QLatin1String("Form6") && control->objectName() == QLatin1String("Memo1");
        if (!control->isVisibleTo(&window) || printerName) continue;
        if (ShowsNotItsStart(*control)) {
            cut << QStringLiteral("%1%2/%3 \"%4\" shows its end")
                       .arg(window.objectName(), state, control->objectName(),
                            qobject_cast<const QLineEdit*>(control)->text().trimmed());
        }
        for (const QString& caption : Captions(*control)) {
            const QString text = caption.trimmed();
            if (text.isEmpty()) continue;
            const int needed = control->fontMetrics().horizontalAdvance(text);
            const int room = TextRoom(*control, window);
            if (needed > room) {
                cut << QStringLiteral("%1%2/%3 \"%4\" needs %5 of %6")
                           .arg(window.objectName(), state, control->objectName(), text)
                           .arg(needed)
                           .arg(room);
            }
        }
    }
}

// Shows the window in each of its states and measures each.
void MeasureEachState(QWidget& window, const Forms& f, QStringList& cut) {
    window.show();
    if (&window == f.panel) {
        // Every row of the effect list in turn, chosen as a click chooses it.
        for (int row = 0; row < runs::kRowCount; ++row) {
            f.panel->SelectRow(row);
            f.panel->WriteRowText(row);
            AddCutCaptions(window, QStringLiteral(" row %1").arg(row), cut);
        }
    } else if (&window == f.frames) {
        for (int style = 0; style < f.frames->StyleBox->count(); ++style) {
            f.frames->StyleBox->setCurrentIndex(style);
            AddCutCaptions(window, QStringLiteral(" style %1").arg(style), cut);
        }
    } else {
        AddCutCaptions(window, QString(), cut);
    }
    window.hide();
}

QStringList CutCaptions(const Forms& f) {
    QStringList cut;
    for (QWidget* window : test::ExistingWindows(f)) {
        if (window == f.mainWindow || window == f.textTables) continue;
        MeasureEachState(*window, f, cut);
    }
    return cut;
}

class TextFitTest : public ::testing::TestWithParam<QString>, public test::ProgramFixture {};

TEST_P(TextFitTest, EveryCaptionFitsItsControl) {
    main().LanguageName = GetParam();
    ApplyStoredLanguage(*program);
    // Pictures of one size make the merge row usable, so that its controls show.
    main().ShowSourcePicture(test::SmallPhoto(48, 32));
    main().ShowResultPicture(test::SmallPhoto(48, 32));
    const QStringList cut = CutCaptions(forms());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(LanguageNames()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
}  // namespace mq
