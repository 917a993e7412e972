// The 24 text tables as the program carries them: their line counts, the
// lines other code composes or parses, and the spaces the controls rely on.
#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include <QRegularExpression>

#include "languages/interface_language.h"
#include "support/case_name.h"
#include "support/qt_app.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

struct TableCase {
    const char* name;
    int lines;
};

QStringList English() { return LoadTextTable(TextTableResource(QStringLiteral("English"))); }

QStringList Table(const TableCase& c) {
    test::QtApp();
    return LoadTextTable(TextTableResource(QString::fromLatin1(c.name)));
}

QString LeadingSpaces(const QString& text) {
    return text.left(static_cast<int>(text.size() - QString(text).remove(QRegularExpression("^ +")).size()));
}

QString TrailingSpaces(const QString& text) {
    return text.right(static_cast<int>(text.size() - QString(text).remove(QRegularExpression(" +$")).size()));
}

class TableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableTest, HasItsLineCount) {
    EXPECT_EQ(Table(GetParam()).size(), GetParam().lines);
}

TEST_P(TableTest, KeepsTheEmptyLinesAndTheSpacesOfTheEnglishLines) {
    const QStringList table = Table(GetParam());
    const QStringList english = English();
    for (int n = 0; n < std::min(table.size(), english.size()); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table[n].isEmpty(), english[n].isEmpty()) << table[n].toStdString();
        EXPECT_EQ(LeadingSpaces(table[n]), LeadingSpaces(english[n]));
        EXPECT_EQ(TrailingSpaces(table[n]), TrailingSpaces(english[n]));
        EXPECT_FALSE(table[n].contains(QChar(u'\t')) || table[n].contains(QChar(u'\r')));
        EXPECT_FALSE(table[n].contains(QChar::ReplacementCharacter)) << "not UTF-8";
    }
}

TEST_P(TableTest, KeepsTheFilterTheSiteAndTheNumbersTheRowsAreComposedFrom) {
    const QStringList t = Table(GetParam());
    ASSERT_GE(t.size(), 237);
    EXPECT_TRUE(t[114].endsWith(QStringLiteral(" (*.mbq)|*.mbq"))) << t[114].toStdString();
    EXPECT_EQ(t[40], QStringLiteral("www.marbeloquint.example"));
    EXPECT_TRUE(t[25].contains(QStringLiteral("Marbeloquint")));
    EXPECT_TRUE(t[25].contains(QStringLiteral("(marbeloquint.example)")));
    EXPECT_TRUE(t[182].contains(QStringLiteral("Marbeloquint")));
    EXPECT_TRUE(t[18].contains(QStringLiteral("(ESC)")));
    EXPECT_EQ(t[31], QStringLiteral("zoom 100%"));
    // Rows 5, 6 and 9 replace the last character of lines 82 and 87; rows 19
    // and 20 replace every "1" of line 89 and every "7" of line 95.
    EXPECT_TRUE(t[82].endsWith(u'1')) << t[82].toStdString();
    EXPECT_TRUE(t[87].endsWith(u'1')) << t[87].toStdString();
    EXPECT_EQ(t[89].count(u'1'), 1) << t[89].toStdString();
    EXPECT_EQ(t[95].count(u'7'), 1) << t[95].toStdString();
    // The amounts keep their figures.
    for (int n = 183; n <= 189; ++n) {
        EXPECT_TRUE(t[n].contains(QRegularExpression(QStringLiteral("\\d")))) << n;
    }
}

// The batch window composes its texts from these lines: each keeps the
// English line's places for the numbers and names, each place once.
TEST_P(TableTest, KeepsThePlacesOfTheBatchWindowsTexts) {
    const QStringList table = Table(GetParam());
    const QStringList english = English();
    const QRegularExpression place(QStringLiteral("%\\d"));
    const auto places = [&place](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : place.globalMatch(text)) found << m.captured();
        found.sort();
        return found;
    };
    for (int n = 239; n <= 247; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, table.size());
        EXPECT_EQ(places(table[n]), places(english[n])) << table[n].toStdString();
    }
}

// The tables other than the English one, which every other is measured against.
class TranslatedTableTest : public TableTest {};

TEST_P(TranslatedTableTest, IsTranslated) {
    const QStringList table = Table(GetParam());
    const QStringList english = English();
    int kept = 0;
    for (int n = 0; n < table.size() && n < english.size(); ++n) kept += table[n] == english[n];
    // A few lines read the same in every language (the site, the zoom icons, "Script").
    EXPECT_LT(kept, 25) << "lines left as in English";
}

// English first: the translated tables are the rest.
constexpr TableCase kTables[] = {
    {"English", 251}, {"Polish", 251}, {"Czech", 251}, {"Italian", 251},
    {"German", 251}, {"French", 251}, {"Dutch", 251}, {"Russian", 251},
    {"Finnish", 251}, {"Romanian", 251}, {"Arab", 251}, {"Spanish", 251},
    {"Afrikaans", 251}, {"Swedish", 251}, {"Greek", 251}, {"Latvian", 251},
    {"Hungarian", 251}, {"Turkish", 251}, {"Chinese", 251}, {"Serbian", 251},
    {"Portuguese", 251}, {"Japanese", 251}, {"Hangul", 251}, {"Slovenian", 251}};
static_assert(std::string_view(kTables[0].name) == "English");

INSTANTIATE_TEST_SUITE_P(Languages, TableTest, ::testing::ValuesIn(kTables), test::CaseName());
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedTableTest,
                         ::testing::ValuesIn(std::begin(kTables) + 1, std::end(kTables)),
                         test::CaseName());

TEST(TableTest, EveryLanguageHasATableInTheRepository) {
    test::QtApp();
    const TextRepository repository;
    for (const QString& language : LanguageNames()) {
        SCOPED_TRACE(language.toStdString());
        EXPECT_GE(repository.TextTable(language).size(), 237);
        EXPECT_EQ(repository.TextTable(language), LoadTextTable(TextTableResource(language)));
    }
    EXPECT_TRUE(repository.TextTable(QStringLiteral("Klingon")).isEmpty());
    EXPECT_TRUE(TextTableResource(QStringLiteral("Klingon")).isEmpty());
}

}  // namespace
}  // namespace mq
