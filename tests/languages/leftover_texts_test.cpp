// In every language, no window shows an English text of the table where the
// language has its own line for it.
#include <gtest/gtest.h>

#include <QSet>

#include "languages/interface_language.h"
#include "languages/window_texts.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

// The English lines the language words differently, trimmed, leaving out any
// the language itself also uses somewhere.
QSet<QString> EnglishOnlyTexts(const QStringList& table, const QStringList& english) {
    QSet<QString> own;
    for (const QString& line : table) own << line.trimmed();
    QSet<QString> texts;
    for (int n = 0; n < english.size(); ++n) {
        const QString text = english[n].trimmed();
        if (!text.isEmpty() && table.value(n) != english[n] && !own.contains(text)) texts << text;
    }
    return texts;
}

class LeftoverTextsTest : public ::testing::TestWithParam<QString>, public test::ProgramFixture {};

TEST_P(LeftoverTextsTest, NoWindowShowsAnEnglishTextTheLanguageTranslates) {
    main().LanguageName = GetParam();
    ApplyStoredLanguage(*program);
    const TextRepository& repository = *forms().textTables;
    const QSet<QString> english = EnglishOnlyTexts(
        CompleteFromEnglish(repository.TextTable(GetParam()), repository.EnglishText),
        repository.EnglishText);
    QStringList leftovers;
    for (const auto& [control, text] : test::CollectWindowTexts(forms())) {
        if (english.contains(text.trimmed())) leftovers << QStringLiteral("%1 = \"%2\"").arg(control, text);
    }
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u'\n').toStdString();
}

QStringList Translated() {
    QStringList names = LanguageNames();
    names.removeAll(QStringLiteral("English"));
    return names;
}

INSTANTIATE_TEST_SUITE_P(Languages, LeftoverTextsTest, ::testing::ValuesIn(Translated()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
}  // namespace mq
