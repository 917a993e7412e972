/*
 * Tests the three styles: how InsertCycleTarget steps through them, which number StyleName gives
 * each, and that SelectStyle puts a distinct sheet and palette on the application. It also checks
 * what the main window's style commands do to menus, panel icons, reflections and window flags,
 * through ProgramFixture's main(), forms() and program. The cycle order Charcoal, Obsidian, Slate
 * differs from the numbering, in which 2 is Slate and 3 is Obsidian.
 */
#include "mainwindow/window_styles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>

#include "automation/batch_window.h"
#include "automation/script_window.h"
#include "panel/settings_panel.h"
#include "panel/effect_sample_popup.h"
#include "support/program_fixture.h"
#include "tools/frames_window.h"
#include "tools/retouch_brush_window.h"
#include "tools/resize_window.h"
#include "tools/source_modification_window.h"
#include "tools/text_window.h"
#include "windows/donation_window.h"
#include "windows/credits_window.h"
#include "windows/print_preview_window.h"
#include "windows/drop_target.h"

namespace mq {
namespace {

TEST(InsertCycleTest, CharcoalToObsidianToSlateAndBack) {
    EXPECT_EQ(InsertCycleTarget(kCharcoalStyle), kObsidianStyle);
    EXPECT_EQ(InsertCycleTarget(kObsidianStyle), kSlateStyle);
    EXPECT_EQ(InsertCycleTarget(kSlateStyle), kCharcoalStyle);
}

TEST(StyleNameTest, NamesTheThreeStyles) {
    EXPECT_EQ(StyleName(1), "Charcoal Dark Slate");
    EXPECT_EQ(StyleName(2), "Emerald Light Slate");
    EXPECT_EQ(StyleName(3), "Obsidian");
    // Numbers outside 1 to 3 give an empty name.
    EXPECT_EQ(StyleName(4), "");
}

TEST(SelectStyleTest, EveryStyleHasItsSheetAndAnUnknownNameChangesNothing) {
    // The checks read qApp, so an application object must exist first.
    test::QtApp();
    QSet<QString> sheets;
    QSet<QRgb> windowColours;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(SelectStyle(StyleName(n))) << n;
        EXPECT_FALSE(qApp->styleSheet().isEmpty());
        sheets.insert(qApp->styleSheet());
        windowColours.insert(QApplication::palette().color(QPalette::Window).rgb());
    }
    // Three different sheets and window colours mean no two styles share a look.
    EXPECT_EQ(sheets.size(), 3);
    EXPECT_EQ(windowColours.size(), 3);
    // An unknown name returns false and leaves both the sheet and the palette exactly as the last
    // style set them.
    const QString before = qApp->styleSheet();
    const QPalette palette = QApplication::palette();
    EXPECT_FALSE(SelectStyle(QStringLiteral("Sandstone")));
    EXPECT_EQ(qApp->styleSheet(), before);
    EXPECT_EQ(QApplication::palette(), palette);
}

// Every picture a sheet names is there: a list field's arrow drawn from a
// missing picture would leave the field looking like a plain text field.
TEST(SelectStyleTest, EveryPictureASheetNamesLoadsAndListFieldsHaveTheirArrow) {
    test::QtApp();
    // Captures each resource path of the form ":/..." inside a url(...) so that it can be loaded
    // as a picture. A null QImage means the sheet names a picture that is not there.
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(SelectStyle(StyleName(n)));
        const QString sheet = qApp->styleSheet();
        EXPECT_TRUE(sheet.contains(QStringLiteral("QComboBox::down-arrow")));
        int pictures = 0;
        for (const QRegularExpressionMatch& match : url.globalMatch(sheet)) {
            EXPECT_FALSE(QImage(match.captured(1)).isNull()) << match.captured(1).toStdString();
            ++pictures;
        }
        // A sheet with no picture at all would pass the loop trivially.
        EXPECT_GT(pictures, 0);
    }
}

// Combines a gtest fixture with ProgramFixture, which supplies the main window, its forms, the
// program and the asker.
class StyleCommandTest : public ::testing::Test, public test::ProgramFixture {};

struct StyleRowCase {
    int number;
    // Object name of the one panel label expected to show for this style; the other two must be
    // hidden.
    const char* arrowIcon;
};

class StyleRowTest : public StyleCommandTest, public ::testing::WithParamInterface<StyleRowCase> {};

TEST_P(StyleRowTest, SwitchesStyleChecksMenuIconsReflectionsAndWindows) {
    const StyleRowCase c = GetParam();
    forms().panel->show();
    forms().samplePopup->show();
    // Ordered by style number, so c.number - 1 picks the command for the case.
    void (MainWindow::*command[])() = {&MainWindow::CharcoalItemClick, &MainWindow::SlateItemClick, &MainWindow::ObsidianItemClick};
    (main().*command[c.number - 1])();

    EXPECT_EQ(main().StyleNumber, c.number);
    EXPECT_EQ(main().CheckedStyle(), c.number);
    // The bools add up as 0 or 1 each, so a sum of 1 means exactly one style item is checked.
    const int checkedCount = main().CharcoalItem->isChecked() + main().SlateItem->isChecked() +
                             main().ObsidianItem->isChecked();
    EXPECT_EQ(checkedCount, 1);
    // Both were shown above, so this checks that a style switch hides them.
    EXPECT_FALSE(forms().panel->isVisible());
    EXPECT_FALSE(forms().samplePopup->isVisible());
    for (QLabel* icon : {forms().panel->Image5, forms().panel->Image3, forms().panel->Image9}) {
        EXPECT_EQ(icon->isVisibleTo(forms().panel), icon->objectName() == c.arrowIcon)
            << icon->objectName().toStdString();
    }
    for (int i = 0; i < 6; ++i) {
        // Six reflections, two per style: i / 2 + 1 maps 0 and 1 to style 1, 2 and 3 to style 2,
        // and 4 and 5 to style 3.
        EXPECT_EQ(main().Reflection[i]->isVisibleTo(&main()), i / 2 + 1 == c.number) << i;
    }
    EXPECT_TRUE(IsDropTarget(*main().ScrollBox1));
    EXPECT_TRUE(IsDropTarget(*forms().batch->FileList));
    // Windows expected on top after any style; the script window is left out because only Charcoal
    // sets it.
    FormBase* onTop[] = {forms().batch, forms().frames, forms().printPreview, forms().donation, forms().text,
                         forms().resize, forms().sourceModification, forms().credits, forms().retouchBrush};
    for (FormBase* window : onTop) EXPECT_TRUE(window->stayOnTop()) << window->objectName().toStdString();
    // A style switch must not raise any notice to the user.
    EXPECT_TRUE(asker.notices.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, StyleRowTest,
                         ::testing::Values(StyleRowCase{1, "Image5"}, StyleRowCase{2, "Image3"},
                                           StyleRowCase{3, "Image9"}),
                         [](const auto& info) { return std::to_string(info.param.number); });

// Going through Obsidian and Slate first shows the flag is off outside Charcoal before Charcoal
// turns it on.
TEST_F(StyleCommandTest, OnlyCharcoalPutsTheScriptWindowOnTop) {
    main().ObsidianItemClick();
    main().SlateItemClick();
    EXPECT_FALSE(forms().script->stayOnTop());
    main().CharcoalItemClick();
    EXPECT_TRUE(forms().script->stayOnTop());
}

TEST_F(StyleCommandTest, InsertThreeTimesReturnsToTheStartingStyle) {
    main().ObsidianItemClick();
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        main().CycleStyle();
        seen.push_back(main().CheckedStyle());
    }
    // Starting from Obsidian, three cycles visit Slate, Charcoal and back to Obsidian.
    EXPECT_EQ(seen, (std::vector<int>{kSlateStyle, kCharcoalStyle, kObsidianStyle}));
}

TEST_F(StyleCommandTest, InsertDoesNothingWhileBusy) {
    main().CharcoalItemClick();
    // The guard marks the program's run state busy for its scope, and CycleStyle must then leave
    // the checked style alone.
    const BusyGuard busy(program->run);
    main().CycleStyle();
    EXPECT_EQ(main().CheckedStyle(), kCharcoalStyle);
}

}  // namespace
}  // namespace mq
