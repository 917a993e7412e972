// In every language, the captions of the windows' labels, buttons and boxes
// fit the controls that show them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "languages/U_languages.h"
#include "languages/window_texts.h"
#include "mainwindow/U_Main.h"
#include "windows/U_Repository.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

// The width a control gives its caption.
int TextRoom(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        const bool indicator = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return button->width() - iconRoom - (indicator ? 22 : 8);
    }
    return control.contentsRect().width();
}

QString Caption(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->pixmap().isNull()) return {};
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    return {};
}

QStringList CutCaptions(const Forms& f) {
    QStringList cut;
    for (QWidget* window : test::ExistingWindows(f)) {
        if (window == f.Form1 || window == f.Repository) continue;
        // Lay the window out as it is when shown.
        window->show();
        QCoreApplication::processEvents();
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const QString text = Caption(*control).trimmed();
            if (text.isEmpty() || !control->isVisibleTo(window)) continue;
            const int needed = control->fontMetrics().horizontalAdvance(text);
            if (needed > TextRoom(*control)) {
                cut << QStringLiteral("%1/%2 \"%3\" needs %4 of %5")
                           .arg(window->objectName(), control->objectName(), text)
                           .arg(needed)
                           .arg(TextRoom(*control));
            }
        }
        window->hide();
    }
    return cut;
}

class TextFitTest : public ::testing::TestWithParam<QString>, public test::ProgramFixture {};

TEST_P(TextFitTest, EveryCaptionFitsItsControl) {
    main().LanguageName = GetParam();
    ApplyStoredLanguage(*program);
    const QStringList cut = CutCaptions(forms());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(LanguageNames()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
}  // namespace mq
