/*
 * Checks how a locale becomes a language name and how a stored name is applied to the program. A
 * locale maps to a number and the number to a language, unlisted locales giving 0 and so English.
 * The English table is read by line number, and TableLine gives an empty text outside it. The
 * fixture tests set LanguageName, call ApplyStoredLanguage and check menus, tool windows,
 * messages, reading direction and where the status line falls, while detection alone changes only
 * the name.
 */
#include "languages/interface_language.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include "panel/settings_panel.h"
#include "languages/locale_numbers.h"
#include "support/case_name.h"
#include "support/program_fixture.h"
#include "tools/frames_window.h"
#include "tools/text_window.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

// A locale name, the number LocaleNumber must give for it, and the language that number must pick.
struct LocaleCase {
    const char* name;
    const char* locale;
    int number;
    const char* language;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, MapsTheLocaleToItsNumberAndLanguage) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(LocaleNumber(QLocale(QString::fromLatin1(c.locale))), c.number);
    EXPECT_EQ(LanguageForLocaleNumber(c.number), c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleTest,
    ::testing::Values(LocaleCase{"spanish_of_mexico", "es_MX", 2058, "Spanish"},
                      LocaleCase{"spanish_of_spain", "es_ES", 3082, "Spanish"},
                      LocaleCase{"german_of_austria", "de_AT", 3079, "German"},
                      LocaleCase{"french_of_canada", "fr_CA", 3084, "French"},
                      LocaleCase{"arabic_of_egypt", "ar_EG", 3073, "Arab"},
                      LocaleCase{"korean", "ko_KR", 1042, "Hangul"},
                      LocaleCase{"chinese_of_taiwan", "zh_TW", 1028, "Chinese"},
                      LocaleCase{"brazilian", "pt_BR", 1046, "Portuguese"},
                      LocaleCase{"serbian_latin", "sr_Latn_RS", 2074, "Serbian"},
                      LocaleCase{"slovenian_is_never_chosen", "sl_SI", 0, "English"},
                      LocaleCase{"british", "en_GB", 0, "English"},
                      LocaleCase{"german_of_belgium_unlisted", "de_BE", 0, "English"}),
    test::CaseName());

// Slovenian's own number, not only the sl_SI locale that yields 0, still picks English.
TEST(LocaleTest, SlovenianLocaleNumberChoosesEnglish) {
    EXPECT_EQ(LanguageForLocaleNumber(1060), "English");
}

TEST(EnglishTableTest, Holds251LinesReadByNumber) {
    test::QtApp();
    const QStringList table = LoadTextTable(QStringLiteral(":/lang/English.txt"));
    ASSERT_EQ(table.size(), 251);
    EXPECT_EQ(table[0], "File");
    EXPECT_EQ(table[2], QStringLiteral("Save the drawing as…"));
    EXPECT_EQ(table[80], "Draw!");
    EXPECT_EQ(table[108], "Light texture ");
    EXPECT_EQ(table[168], "Do you really wish to stop the process?");
    EXPECT_EQ(table[238], "Slovenian translation:");
    EXPECT_EQ(table[239], "File %1 of %2: %3");
    EXPECT_EQ(table[247], "Retouch brush");
    EXPECT_EQ(table[250], "%1: its output %2 is that of %3, earlier in this batch");
    // Indexes past either end read as an empty text rather than failing.
    EXPECT_EQ(TableLine(table, 251), "");
    EXPECT_EQ(TableLine(table, -1), "");
}

class ApplyLanguageTest : public ::testing::Test, public test::ProgramFixture {};

TEST_F(ApplyLanguageTest, EnglishFillsTheWindowsAndMessagesAndChecksItsCommand) {
    main().LanguageName = QStringLiteral("English");
    ApplyStoredLanguage(*program);
    EXPECT_EQ(main().findChild<QAction*>("Openpicture1")->text(), "Open a picture");
    EXPECT_EQ(main().PopupMenu1->actions().first()->text(), "Open a picture");
    EXPECT_EQ(main().findChild<QMenu*>("Changewindowstyle1")->title(), "Change window style");
    EXPECT_EQ(main().ResultImage->toolTip(), "Double-click for full screen preview");
    EXPECT_TRUE(main().findChild<QAction*>("Anglais1")->isChecked());
    EXPECT_EQ(program->messages.StopProcessMsg, "Do you really wish to stop the process?");
    EXPECT_EQ(program->messages.TextureText, "Texture");
    EXPECT_EQ(forms().panel->windowTitle(), "Drawing parameters");
    EXPECT_EQ(forms().panel->AddFrameLabel->text(), "Add a frame");
    EXPECT_EQ(forms().frames->StyleBox->itemText(5), "Brushstrokes");
    EXPECT_EQ(forms().text->PositionBox->itemText(0), "User defined position");
    EXPECT_EQ(forms().frames->Button1->text(), "OK");
    EXPECT_EQ(main().ObsidianItem->text(), "Obsidian");
    EXPECT_EQ(main().layoutDirection(), Qt::LeftToRight);
}

// The switch from Arab to Hangul must undo the right-to-left direction, not only set it.
TEST_F(ApplyLanguageTest, ArabReadsRightToLeftHangulSaysOkInKorean) {
    main().LanguageName = QStringLiteral("Arab");
    ApplyStoredLanguage(*program);
    EXPECT_EQ(main().layoutDirection(), Qt::RightToLeft);
    main().LanguageName = QStringLiteral("Hangul");
    ApplyStoredLanguage(*program);
    EXPECT_EQ(main().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(forms().frames->Button1->text(), QStringLiteral("확인"));
}

// The stop marker stands at the status bar's right end at 100 %; the status
// line is never drawn beneath it, whichever way the language reads.
TEST_F(ApplyLanguageTest, TheStatusLineStaysClearOfTheStopMarkerInEveryReadingDirection) {
    // Shown at a fixed size so the layout gives the status panel real widths to measure.
    main().resize(900, 600);
    main().show();
    for (const char* language : {"English", "Arab"}) {
        SCOPED_TRACE(language);
        main().LanguageName = QString::fromLatin1(language);
        ApplyStoredLanguage(*program);
        main().WriteStatusLine();
        // Activating the layout places the label before its geometry is read.
        main().Panel2->layout()->activate();
        const QLabel& line = *main().Label1;
        // Where the text is drawn inside the label: its alignment mirrored for the label's
        // direction, sized by its font, in label coordinates.
        const QRect text = QStyle::alignedRect(line.layoutDirection(), QStyle::visualAlignment(line.layoutDirection(), line.alignment()),
                                               line.fontMetrics().size(0, line.text()), line.contentsRect());
        // The marker is taken as starting 15 pixels left of the panel's right edge and spanning
        // its height.
        const QRect marker(main().Panel2->width() - 15, 0, main().StopCursor->width(), main().Panel2->height());
        // The text rectangle is moved by the label's position into panel coordinates before the
        // overlap test.
        EXPECT_FALSE(text.translated(line.pos()).intersects(marker))
            << "text " << text.translated(line.pos()).left() << ".." << text.translated(line.pos()).right()
            << ", marker from " << marker.left();
    }
}

TEST_F(ApplyLanguageTest, JapaneseKeepsItsOwnStyleEntries) {
    main().LanguageName = QStringLiteral("Japanese");
    ApplyStoredLanguage(*program);
    EXPECT_EQ(main().CharcoalItem->text(), QStringLiteral("チャコール"));
}

// The empty stop message shows that detection applied no table.
TEST_F(ApplyLanguageTest, DetectionSetsTheNameAndAppliesNothing) {
    DetectLanguageFromLocale(*program, QLocale(QStringLiteral("es_MX")));
    EXPECT_EQ(main().LanguageName, "Spanish");
    EXPECT_TRUE(program->messages.StopProcessMsg.isEmpty());
}

}  // namespace
}  // namespace mq
