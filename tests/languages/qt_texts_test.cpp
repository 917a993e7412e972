// Qt's own texts follow the interface language: the buttons of its file,
// folder, colour and font dialogs and message boxes, and the key names of
// the menus' shortcuts; a language Qt has no translation for keeps them
// English.
#include "languages/qt_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QMessageBox>

#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

// The captions of the buttons a dialog shows.
QStringList ButtonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) texts << button->text();
    return texts;
}

// The name labels failures through SCOPED_TRACE. Because make builds a fresh dialog on each call,
// each dialog is created after the language is chosen and takes whatever translation is installed
// then.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

std::unique_ptr<QWidget> FileDialog(QFileDialog::FileMode mode) {
    auto dialog = std::make_unique<QFileDialog>();
    // A native dialog's buttons are not Qt child widgets. The widget-based dialog gives
    // findChildren real buttons to read.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(mode);
    return dialog;
}

// The order matters, because tests index into this array: 0 is the open-files dialog and 4 is the
// message box.
const DialogCase kDialogs[] = {
    {"open", [] { return FileDialog(QFileDialog::ExistingFiles); }},
    {"folder", [] { return FileDialog(QFileDialog::Directory); }},
    {"colour",
     [] {
         auto dialog = std::make_unique<QColorDialog>();
         dialog->setOption(QColorDialog::DontUseNativeDialog);
         // The conversion gives every lambda the same return type that the std::function expects.
         return std::unique_ptr<QWidget>(std::move(dialog));
     }},
    {"font",
     [] {
         auto dialog = std::make_unique<QFontDialog>();
         dialog->setOption(QFontDialog::DontUseNativeDialog);
         return std::unique_ptr<QWidget>(std::move(dialog));
     }},
    {"stop_question",
     [] {
         // The title and text stay empty. Only the standard Ok and Cancel buttons matter, since
         // their captions come from Qt's translation.
         return std::unique_ptr<QWidget>(std::make_unique<QMessageBox>(
             QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel));
     }},
};

QString MenuShortcutText(MainWindow& main) {
    // If the action is missing, the result is an empty string, so comparisons fail instead of
    // dereferencing null. NativeText gives localized key names, such as "Strg+O" under German.
    const QAction* open = main.findChild<QAction*>(QStringLiteral("Openpicture1"));
    return open ? open->shortcut().toString(QKeySequence::NativeText) : QString();
}

class QtTextsTest : public testing::Test, public test::ProgramFixture {
protected:
    // Restores Qt's English texts so that a later test in the same process does not start with
    // another language loaded.
    ~QtTextsTest() override { UseQtTexts(QStringLiteral("English")); }
    // Sets the stored language first, because ApplyStoredLanguage reads it from the main window.
    void choose(const char* language) {
        main().LanguageName = QString::fromLatin1(language);
        ApplyStoredLanguage(*program);
    }
};

TEST_F(QtTextsTest, GermanGivesQtsDialogsAndShortcutsTheirGermanTexts) {
    choose("German");
    EXPECT_EQ(MenuShortcutText(main()), QStringLiteral("Strg+O"));
    for (const DialogCase& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        const QStringList buttons = ButtonTexts(*dialog.make());
        EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(u',').toStdString();
    }
}

TEST_F(QtTextsTest, ALanguageQtLacksAndEnglishGiveQtsEnglishTextsBack) {
    for (const char* language : {"Swedish", "English"}) {
        SCOPED_TRACE(language);
        // Choosing German first means each switch must replace a loaded translation, not merely
        // find none loaded.
        choose("German");
        choose(language);
        EXPECT_EQ(MenuShortcutText(main()), QStringLiteral("Ctrl+O"));
        EXPECT_TRUE(ButtonTexts(*kDialogs[0].make()).contains(QStringLiteral("Cancel")));
    }
}

TEST_F(QtTextsTest, FrenchAndSpanishCancelInTheirOwnWords) {
    choose("French");
    EXPECT_TRUE(ButtonTexts(*kDialogs[4].make()).contains(QStringLiteral("Annuler")));
    choose("Spanish");
    EXPECT_TRUE(ButtonTexts(*kDialogs[4].make()).contains(QStringLiteral("Cancelar")));
}

TEST_F(QtTextsTest, AMissingTranslationIsReportedAndLeavesQtsTextsEnglish) {
    // The folder does not exist, so no translation file can load. The call returns false and the
    // shortcut keeps its English name.
    EXPECT_FALSE(UseQtTexts(QStringLiteral("German"), QStringLiteral("/nonexistent-folder")));
    EXPECT_EQ(MenuShortcutText(main()), QStringLiteral("Ctrl+O"));
}

// Every language given a translation of Qt's texts names one that Qt's
// translations folder holds.
TEST(QtTextsLocaleTest, EveryNamedTranslationIsInstalled) {
    // Each translation must exist as qtbase_<locale>.qm in Qt's installed translations folder.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& language : LanguageNames()) {
        const QString locale = QtTextsLocale(language);
        // An empty locale means the language keeps Qt's English texts, so no file is needed.
        if (locale.isEmpty()) continue;
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/qtbase_") + locale + QStringLiteral(".qm")))
            << language.toStdString();
    }
    EXPECT_TRUE(QtTextsLocale(QStringLiteral("English")).isEmpty());
    // An unknown language name also gives an empty locale.
    EXPECT_TRUE(QtTextsLocale(QStringLiteral("Klingon")).isEmpty());
}

// The translation each language takes; the six without one keep Qt's texts
// English.
TEST(QtTextsLocaleTest, EachLanguageTakesItsOwnTranslation) {
    const std::map<QString, QString> expected{
        {"English", ""},      {"Polish", "pl"},       {"Czech", "cs"},      {"Italian", "it"},
        {"German", "de"},     {"French", "fr"},       {"Dutch", "nl"},      {"Russian", "ru"},
        {"Finnish", "fi"},    {"Romanian", ""},       {"Arab", "ar"},       {"Spanish", "es"},
        {"Afrikaans", ""},    {"Swedish", ""},        {"Greek", ""},        {"Latvian", "lv"},
        {"Hungarian", "hu"},  {"Turkish", "tr"},      {"Chinese", "zh_CN"}, {"Serbian", ""},
        {"Portuguese", "pt_BR"}, {"Japanese", "ja"},  {"Hangul", "ko"},     {"Slovenian", ""},
    };
    // Checking the size first makes a language added to LanguageNames without an entry here fail
    // the test.
    ASSERT_EQ(LanguageNames().size(), static_cast<qsizetype>(expected.size()));
    for (const QString& language : LanguageNames()) {
        ASSERT_TRUE(expected.contains(language)) << language.toStdString();
        EXPECT_EQ(QtTextsLocale(language), expected.at(language)) << language.toStdString();
    }
}

}  // namespace
}  // namespace mq
