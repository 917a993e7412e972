// Choosing a language: the menu, the setters, the stored name, the locale on
// a first start, and what switching writes into the windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/app_idle.h"
#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "languages/interface_language.h"
#include "languages/locale_numbers.h"
#include "languages/panel_texts.h"
#include "languages/window_texts.h"
#include "mainwindow/language_menu.h"
#include "mainwindow/main_window.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/program_fixture.h"
#include "tools/frames_window.h"
#include "tools/resize_window.h"
#include "windows/text_repository.h"
#include "windows/credits_window.h"
#include "windows/link_label.h"
#include "windows/print_preview_window.h"

namespace mq {
namespace {

// Gives each test a whole program through ProgramFixture, with helpers that find menu commands by
// object name and read the tables the repository holds.
class LanguageChoiceTest : public ::testing::Test, public test::ProgramFixture {
protected:
    // Commands are found among the main window's children by object name, so the names used here
    // must match those LanguageCommands lists.
    QAction* command(const char* name) { return main().findChild<QAction*>(QString::fromLatin1(name)); }
    QString quitCaption() { return command("Quit1")->text(); }
    const QStringList& table(const char* language) {
        return forms().textTables->TextTable(QString::fromLatin1(language));
    }
    // Walks LanguageCommands in menu order and collects the name of each checked action; after a
    // correct switch exactly one remains.
    QStringList checkedCommands() {
        QStringList checked;
        for (const LanguageCommand& c : LanguageCommands()) {
            if (command(c.action)->isChecked()) checked << QString::fromLatin1(c.action);
        }
        return checked;
    }
};

TEST_F(LanguageChoiceTest, TheMenuListsTheLanguagesByTheirOwnNamesInOneRadioGroup) {
    // Expected captions in menu order, each in its own language; the list's length also fixes how
    // many entries the menu must have.
    const QStringList captions{
        "中文",      "Afrikaans", "العربية",       "Český",  "Deutsch", "Ελληνικά",
        "English",   "Español",   "Français",      "Italiano", "日本語",  "한국어/조선말",
        "Latviešu valoda", "Magyar", "Nederlands", "Polski", "Português", "Română",
        "Русский",   "Serbian",   "Slovenian",     "Suomen", "Svenska", "Türkçe"};
    const auto* menu = main().findChild<QMenu*>(QStringLiteral("Changelangage1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), captions.size());
    // Every action is compared with the first one's group, so all entries share one exclusive
    // group and behave as radio items.
    QActionGroup* group = menu->actions().first()->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    for (int i = 0; i < captions.size(); ++i) {
        const QAction* action = menu->actions()[i];
        EXPECT_EQ(action->text(), captions[i]);
        // Menu position i must match LanguageCommands()[i], the order checkedCommands and the
        // other tests rely on.
        EXPECT_EQ(action->objectName(), QString::fromLatin1(LanguageCommands()[i].action));
        EXPECT_TRUE(action->isCheckable() && action->isEnabled());
        EXPECT_EQ(action->actionGroup(), group);
    }
}

// Triggers the commands one after another, so each check also covers switching away from the
// previous language.
TEST_F(LanguageChoiceTest, EachCommandAppliesItsLanguageAndIsTheOnlyOneChecked) {
    for (const LanguageCommand& c : LanguageCommands()) {
        SCOPED_TRACE(c.language);
        command(c.action)->trigger();
        EXPECT_EQ(main().LanguageName, QString::fromLatin1(c.language));
        EXPECT_EQ(quitCaption(), table(c.language).value(5));
        EXPECT_EQ(program->messages.StopProcessMsg, table(c.language).value(168));
        EXPECT_EQ(checkedCommands(), QStringList{QString::fromLatin1(c.action)});
        // The language captions are never translated: each keeps its own name whatever table is
        // applied.
        EXPECT_EQ(command(c.action)->text(), QString::fromUtf8(c.caption)) << "captions never change";
    }
}

TEST_F(LanguageChoiceTest, TheStoredNameAppliesItsTableAndChecksItsCommand) {
    for (const QString& language : LanguageNames()) {
        SCOPED_TRACE(language.toStdString());
        // Sets the stored name directly, as loaded settings would, and applies it without going
        // through the menu.
        main().LanguageName = language;
        ApplyStoredLanguage(*program);
        EXPECT_EQ(main().LanguageName, language);
        EXPECT_EQ(main().findChild<QMenu*>(QStringLiteral("Edit1"))->title(),
                  forms().textTables->TextTable(language).value(7));
        EXPECT_TRUE(LanguageCommandOf(main(), language)->isChecked());
        EXPECT_EQ(checkedCommands().size(), 1);
    }
}

// The stored name Hangul selects the Korean table; the OK buttons of three tool windows must take
// the Korean text, and a switch to French must give them back the plain OK text.
TEST_F(LanguageChoiceTest, HangulAppliesTheKoreanTableAndSaysOkInKorean) {
    main().LanguageName = QStringLiteral("Hangul");
    ApplyStoredLanguage(*program);
    EXPECT_EQ(quitCaption(), QStringLiteral("끝내기"));
    EXPECT_TRUE(command("Coreen1")->isChecked());
    const QString ok = QStringLiteral("확인");
    EXPECT_EQ(forms().frames->Button1->text(), ok);
    EXPECT_EQ(forms().printPreview->findChild<QPushButton*>(QStringLiteral("Button2"))->text(), ok);
    EXPECT_EQ(forms().resize->findChild<QPushButton*>(QStringLiteral("Button1"))->text(), ok);
    command("Francais1")->trigger();
    EXPECT_EQ(forms().frames->Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(forms().resize->findChild<QPushButton*>(QStringLiteral("Button1"))->text(), "OK");
}

// Arab turns both the main window and its language menu right to left; a left-to-right language
// chosen afterwards must set both back.
TEST_F(LanguageChoiceTest, ArabReadsRightToLeftUntilAnotherLanguageIsChosen) {
    auto* menu = main().findChild<QMenu*>(QStringLiteral("Changelangage1"));
    command("Arabe1")->trigger();
    EXPECT_TRUE(command("Arabe1")->isChecked());
    EXPECT_EQ(main().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(quitCaption(), QStringLiteral("خروج"));
    command("Francais1")->trigger();
    EXPECT_EQ(main().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(menu->layoutDirection(), Qt::LeftToRight);
}

// German is applied first so the English fallback has to replace a real translation rather than
// find English already in place; the unknown name itself is kept unchanged while the English
// command becomes the checked one.
TEST_F(LanguageChoiceTest, AStoredNameThatIsNoLanguageKeepsItsNameAndShowsEnglish) {
    command("Allemand1")->trigger();
    main().LanguageName = QStringLiteral("Klingon");
    ApplyStoredLanguage(*program);
    EXPECT_EQ(main().LanguageName, "Klingon");
    EXPECT_EQ(quitCaption(), "Quit");
    EXPECT_EQ(program->messages.StopProcessMsg, "Do you really wish to stop the process?");
    EXPECT_EQ(program->messages.OverwriteFileMsg,
              "A file with this name already exists. Do you wish to overwrite it?");
    EXPECT_EQ(checkedCommands(), QStringList{"Anglais1"});
    EXPECT_EQ(main().layoutDirection(), Qt::LeftToRight);
}

// Collects every window text after one French switch and compares later states with it: a second
// French switch, or French after Japanese and Arab, must give identical texts, so no switch leaves
// text behind or adds to it.
TEST_F(LanguageChoiceTest, SwitchingAwayAndBackGivesTheTextsOfOneSwitch) {
    SetLanguageFrench(*program);
    const test::WindowTexts once = test::CollectWindowTexts(forms());
    const MessageStrings messages = program->messages;
    SetLanguageFrench(*program);
    EXPECT_EQ(test::CollectWindowTexts(forms()), once);
    SetLanguageJapanese(*program);
    SetLanguageArab(*program);
    // Without this difference the equality checked after the next French switch would prove
    // nothing.
    EXPECT_NE(test::CollectWindowTexts(forms()), once);
    SetLanguageFrench(*program);
    EXPECT_EQ(test::CollectWindowTexts(forms()), once);
    EXPECT_EQ(program->messages.StopProcessMsg, messages.StopProcessMsg);
    EXPECT_EQ(program->messages.TextureText, messages.TextureText);
    EXPECT_EQ(main().layoutDirection(), Qt::LeftToRight);
}

// The effect-name label names the result's effect in the language chosen
// after the run, and so does it for a result that undo brings back.
TEST_F(LanguageChoiceTest, TheEffectNameLabelFollowsTheLanguageAlsoForAnUndoneResult) {
    SettingsPanel& panel = *forms().panel;
    // Selects the effect's row, clicks the list and the draw button, then advances the fixture's
    // loop by 2000 so the run completes before the next step.
    const auto draw = [&](int effect) {
        panel.SelectRow(runs::RowOfEffect(effect));
        panel.EffectListBoxClick();
        panel.DrawButtonClick();
        program->run.CancelRequested = false;  // as the idle after the press does
        loop.advance(2000);
    };
    SetLanguageEnglish(*program);
    main().ShowResultPicture(test::PatternPicture(30, 20));
    main().ShowSourcePicture(test::PatternPicture(30, 20));
    // Two runs leave one undo step: undo later brings back the result drawn with effect 0.
    draw(0);
    draw(1);
    const QString english = panel.RowText(runs::RowOfEffect(1));
    // The label holds the effect's row text followed by three spaces.
    ASSERT_EQ(main().Label4->text(), english + "   ");
    SetLanguageGerman(*program);
    // German must name effect 1 differently, otherwise the label check after the switch could pass
    // with no rewrite at all.
    ASSERT_NE(panel.RowText(runs::RowOfEffect(1)), english);
    EXPECT_EQ(main().Label4->text(), panel.RowText(runs::RowOfEffect(1)) + "   ");
    // The restored result was drawn under English, yet its label and ResultEffectName must read in
    // German.
    main().UndoClick();
    EXPECT_EQ(main().Label4->text(), panel.RowText(runs::RowOfEffect(0)) + "   ");
    EXPECT_EQ(main().ResultEffectName, panel.RowText(runs::RowOfEffect(0)));
}

TEST_F(LanguageChoiceTest, AShortTableTakesItsMissingLinesFromEnglish) {
    // The tables that were short carry their own last lines.
    for (const char* language : {"Dutch", "Romanian", "Arab"}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(table(language).size(), table("English").size());
        main().LanguageName = QString::fromLatin1(language);
        ApplyStoredLanguage(*program);
        EXPECT_EQ(forms().panel->RowText(29), table(language)[237]);
        EXPECT_TRUE(forms().credits->Labels[21]->text().startsWith(table(language)[238]));
    }
    // A table cut anywhere, or with an empty line, reads English there.
    QStringList cut = table("French").mid(0, 100);
    cut[5].clear();
    ApplyLanguageTexts(cut, *program);
    EXPECT_EQ(quitCaption(), "Quit");
    EXPECT_EQ(main().findChild<QMenu*>(QStringLiteral("File1"))->title(), "Fichier");
    EXPECT_EQ(program->messages.StopProcessMsg, "Do you really wish to stop the process?");
}

// Index 1 is empty and index 3 missing, so both come from English; an empty table gives English
// whole, and lines beyond English's length are kept.
TEST(CompleteFromEnglishTest, FillsMissingAndEmptyLinesOnly) {
    const QStringList english{"a", "b", "", "d"};
    EXPECT_EQ(CompleteFromEnglish({"A", "", "C"}, english), (QStringList{"A", "b", "C", "d"}));
    EXPECT_EQ(CompleteFromEnglish({}, english), english);
    EXPECT_EQ(CompleteFromEnglish({"A", "B", "C", "D", "E"}, english),
              (QStringList{"A", "B", "C", "D", "E"}));
}

// One case per language: the effect-list rows to check, each paired with its expected composed
// text.
struct ComposedCase {
    const char* name;
    const char* language;
    std::vector<std::pair<int, const char*>> rows;
};

class ComposedRowsTest : public ::testing::TestWithParam<ComposedCase>, public test::ProgramFixture {};

// Rows 5, 6 and 9 replace the last character of a source line, and rows 19 and 20 replace a digit
// inside one, so e.g. English row 5 reads Pencil sketch 4 though no table line says so.
TEST_P(ComposedRowsTest, TheEffectListComposesItsDerivedRows) {
    main().LanguageName = QString::fromLatin1(GetParam().language);
    ApplyStoredLanguage(*program);
    for (const auto& [row, text] : GetParam().rows) {
        EXPECT_EQ(forms().panel->RowText(row), QString::fromUtf8(text)) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ComposedRowsTest,
    ::testing::Values(
        ComposedCase{"english", "English",
                     {{5, "Pencil sketch 4"}, {6, "Pencil sketch 5"}, {9, "Pen & Ink sketch 2"},
                      {19, "Painting 9 (watercolor)"}, {20, "Painting 10 (brushstrokes)"},
                      {27, "Emergence 2"}, {29, "Abstract"}}},
        ComposedCase{"french", "French",
                     {{5, "Croquis au crayon 4"}, {9, "Dessin à l'encre 2"},
                      {19, "Peinture 9 (aquarelle)"}, {20, "Peinture 10 (coups de pinceau)"},
                      {27, "Émergence 2"}}},
        ComposedCase{"japanese", "Japanese",
                     {{6, "鉛筆スケッチ 5"}, {19, "絵画 9 (水彩)"}, {20, "絵画 10 (筆づかい)"},
                      {27, "浮かび上がり 2"}}},
        ComposedCase{"arab", "Arab",
                     {{5, "رسم بالقلم الرصاص 4"}, {20, "لوحة 10 (ضربات فرشاة)"}, {29, "تجريدي"}}}),
    test::CaseName());

using PanelTextsTest = LanguageChoiceTest;

TEST_F(PanelTextsTest, ComposedRowsNeverCutCharactersFromAnEmptyLine) {
    // With an empty table every source line is empty: rows 5, 6 and 9 keep only the substituted
    // character, row 19 stays empty and row 27 keeps just its ' 2', so no composing step cuts from
    // an empty line.
    WritePanelTexts(QStringList(), *forms().panel);
    EXPECT_EQ(forms().panel->RowText(5), "4");
    EXPECT_EQ(forms().panel->RowText(6), "5");
    EXPECT_EQ(forms().panel->RowText(9), "2");
    EXPECT_EQ(forms().panel->RowText(19), "");
    EXPECT_EQ(forms().panel->RowText(27), " 2");
}

TEST_F(PanelTextsTest, ASwitchKeepsTheEmptyCaptionsOfTheSelectedEffect) {
    const int row = runs::RowOfEffect(21);
    forms().panel->SelectRow(row);
    SetLanguageEnglish(*program);
    forms().panel->WriteRowText(row);
    // Precondition: selecting the row has made effect 21 the panel's current effect.
    ASSERT_EQ(forms().panel->EffectIndex(), 21);
    SetLanguageGerman(*program);
    EXPECT_EQ(forms().panel->CaptionLabels[0]->text(), table("German")[200]);
    EXPECT_EQ(forms().panel->CaptionLabels[3]->text(), "");
    EXPECT_EQ(forms().panel->CaptionLabels[4]->text(), "");
}

TEST_F(PanelTextsTest, AVisiblePanelIsShownAgainWithTheNewTexts) {
    // A panel shown before the switch must be visible again with the Spanish title; one hidden
    // before the switch must stay hidden.
    forms().panel->show();
    SetLanguageSpanish(*program);
    EXPECT_TRUE(forms().panel->isVisible());
    EXPECT_EQ(forms().panel->windowTitle(), QStringLiteral("Parámetros del dibujo"));
    forms().panel->hide();
    SetLanguageItalian(*program);
    EXPECT_FALSE(forms().panel->isVisible());
}

TEST_F(PanelTextsTest, TheKoreanCreditTakesItsLineOnlyInKorean) {
    SetLanguageFrench(*program);
    const QString korean = forms().credits->Labels[20]->text();
    EXPECT_TRUE(korean.startsWith(QStringLiteral("Korean translation:  "))) << korean.toStdString();
    EXPECT_TRUE(forms().credits->Labels[3]->text().startsWith(table("French")[170]));
    SetLanguageHangul(*program);
    EXPECT_TRUE(forms().credits->Labels[20]->text().startsWith(table("Hangul")[235] + u' '));
}

struct FirstStartCase {
    const char* name;
    int localeNumber;
    const char* language;
};

class FirstStartTest : public ::testing::TestWithParam<FirstStartCase> {};

// Unknown numbers and 0 give English, as does Slovenian's number, so a first start never picks
// Slovenian by itself.
TEST_P(FirstStartTest, TheLocaleNumberChoosesTheLanguage) {
    EXPECT_EQ(LanguageForLocaleNumber(GetParam().localeNumber), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FirstStartTest,
    ::testing::Values(
        FirstStartCase{"mexico", 2058, "Spanish"}, FirstStartCase{"spain_modern", 3082, "Spanish"},
        FirstStartCase{"spain_traditional", 1034, "Spanish"},
        FirstStartCase{"uruguay", 14346, "Spanish"}, FirstStartCase{"slovenian", 1060, "English"},
        FirstStartCase{"us_english", 1033, "English"}, FirstStartCase{"none", 0, "English"},
        FirstStartCase{"unknown", 99999, "English"}, FirstStartCase{"polish", 1045, "Polish"},
        FirstStartCase{"czech", 1029, "Czech"}, FirstStartCase{"italian_swiss", 2064, "Italian"},
        FirstStartCase{"german_swiss", 2055, "German"},
        FirstStartCase{"german_liechtenstein", 5127, "German"},
        FirstStartCase{"french_luxembourg", 5132, "French"},
        FirstStartCase{"french_belgium", 2060, "French"}, FirstStartCase{"dutch", 1043, "Dutch"},
        FirstStartCase{"flemish", 2067, "Dutch"}, FirstStartCase{"russian_moldova", 2073, "Russian"},
        FirstStartCase{"finnish", 1035, "Finnish"}, FirstStartCase{"romanian", 1048, "Romanian"},
        FirstStartCase{"romanian_moldova", 2072, "Romanian"},
        FirstStartCase{"arabic_saudi", 1025, "Arab"}, FirstStartCase{"arabic_qatar", 16385, "Arab"},
        FirstStartCase{"arabic_yemen", 9217, "Arab"}, FirstStartCase{"afrikaans", 1078, "Afrikaans"},
        FirstStartCase{"swedish_finland", 2077, "Swedish"}, FirstStartCase{"greek", 1032, "Greek"},
        FirstStartCase{"latvian", 1062, "Latvian"}, FirstStartCase{"hungarian", 1038, "Hungarian"},
        FirstStartCase{"turkish", 1055, "Turkish"}, FirstStartCase{"chinese_prc", 2052, "Chinese"},
        FirstStartCase{"serbian_cyrillic", 3098, "Serbian"},
        FirstStartCase{"portuguese", 2070, "Portuguese"},
        FirstStartCase{"japanese", 1041, "Japanese"}, FirstStartCase{"korean", 1042, "Hangul"}),
    test::CaseName());

class FirstStartProgramTest : public ::testing::Test, public test::ProgramFixture {};

TEST_F(FirstStartProgramTest, MexicanSpanishStoresSpanishAndAppliesItsTable) {
    // Detection only stores the name taken from the locale; ApplyStoredLanguage then writes the
    // Spanish table and checks its command.
    DetectLanguageFromLocale(*program, QLocale(QStringLiteral("es_MX")));
    ApplyStoredLanguage(*program);
    EXPECT_EQ(main().LanguageName, "Spanish");
    EXPECT_EQ(main().findChild<QAction*>(QStringLiteral("Quit1"))->text(), "Salir");
    EXPECT_TRUE(main().findChild<QAction*>(QStringLiteral("Espagnol1"))->isChecked());
}

TEST_F(FirstStartProgramTest, SlovenianLocaleGivesEnglishAndOnlyTheMenuReachesSlovenian) {
    // The Slovenian locale is detected as English, yet the Slovenian menu command still applies
    // its own table.
    DetectLanguageFromLocale(*program, QLocale(QStringLiteral("sl_SI")));
    ApplyStoredLanguage(*program);
    EXPECT_EQ(main().LanguageName, "English");
    EXPECT_TRUE(main().findChild<QAction*>(QStringLiteral("Anglais1"))->isChecked());
    main().findChild<QAction*>(QStringLiteral("Slovenian1"))->trigger();
    EXPECT_EQ(main().LanguageName, "Slovenian");
    EXPECT_EQ(main().findChild<QAction*>(QStringLiteral("Quit1"))->text(), "Izhod");
}

// The first program chooses Hungarian and stores its settings; the second takes over the first's
// configuration folder, and one idle call must load the stored name and apply it.
TEST(LaterStartTest, TheChosenLanguageIsStoredAndAppliedAtTheNextStart) {
    test::ProgramFixture first;
    first.main().findChild<QAction*>(QStringLiteral("Hongrois1"))->trigger();
    const SettingsRecord written = first.main().CollectSettings();
    EXPECT_EQ(written.languageName, "Hungarian");
    ASSERT_TRUE(first.storeSettings(written));

    test::ProgramFixture second;
    // Renaming moves the stored settings to where the second program reads them, replacing any
    // copy step.
    ASSERT_TRUE(QDir().rename(first.folders.configFolder(), second.folders.configFolder()));
    AppIdle idle(*second.program);
    idle();
    EXPECT_EQ(second.main().LanguageName, "Hungarian");
    EXPECT_EQ(second.main().findChild<QAction*>(QStringLiteral("Quit1"))->text(), QStringLiteral("Kilépés"));
    EXPECT_TRUE(second.main().findChild<QAction*>(QStringLiteral("Hongrois1"))->isChecked());
}

}  // namespace
}  // namespace mq
