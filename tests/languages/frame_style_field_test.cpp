// In every language the frames window's closed style field shows the whole
// name of the style chosen, as its list does, for each of the six styles,
// also when the window is at its narrowest and was first laid out in English.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "tools/frames_window.h"

namespace mq {
namespace {

// The width the closed field gives its text (the style draws it one pixel
// in from each side of the edit field, cut off beyond).
int FieldTextRoom(const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.currentText = box.currentText();
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    return field.width() - 2;
}

class FrameStyleField : public ::testing::TestWithParam<QString>, public test::ProgramFixture {};

TEST_P(FrameStyleField, ShowsTheWholeNameOfEachStyle) {
    // The window is first laid out in English at its narrowest, with a style
    // that shows no colour row beside the fill colour.
    FramesWindow& frames = *forms().frames;
    frames.StyleBox->setCurrentIndex(4);
    frames.show();
    QCoreApplication::processEvents();
    frames.hide();
    main().LanguageName = GetParam();
    ApplyStoredLanguage(*program);
    frames.show();
    QComboBox& box = *frames.StyleBox;
    for (int style = 0; style < box.count(); ++style) {
        box.setCurrentIndex(style);
        frames.resize(frames.minimumSizeHint());  // the window at its narrowest
        QCoreApplication::processEvents();
        const QString text = box.currentText().trimmed();
        EXPECT_LE(box.fontMetrics().horizontalAdvance(text), FieldTextRoom(box)) << text.toStdString();
    }
    frames.hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, FrameStyleField, ::testing::ValuesIn(LanguageNames()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
}  // namespace mq
