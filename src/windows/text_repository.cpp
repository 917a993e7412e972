/*
 * Maps each language's stored name to its member list, the resource it is read from and the locale
 * of Qt's own texts, all through the one table kTables. The constructor loads every language table
 * and eight donation message lists; a resource that cannot be read leaves its list empty.
 * TextTable, TextTableResource and QtTextsLocale each find a row with TableOf, by exact name, and
 * answer with an empty result for any name the table lacks.
 */
#include "windows/text_repository.h"

#include "runtime/text_format.h"

namespace mq {

QStringList LoadTextTable(const QString& resourcePath) {
    // A failed read gives an empty list, not an error.
    return ReadTextLines(resourcePath).value_or(QStringList());
}

QString TableLine(const QStringList& table, int line) {
    // QList::value returns an empty string for any index out of range, negative ones included.
    return table.value(line);
}

namespace {

// Each language's stored name, its table, the resource the table is read
// from and the locale of Qt's translation of its own texts ("" where Qt has
// none and its texts stay English).
struct LanguageTable {
    const char* language;
    // A pointer to a member, so the constructor and TextTable reach each language's list through
    // the table with no per-language code.
    QStringList TextRepository::*lines;
    const char* resource;
    const char* qtLocale;
};

using R = TextRepository;
// The stored name, the resource name and the member need not match: the row "Arab" reads the
// resource "Arabic" into ArabicText.
const LanguageTable kTables[] = {
    {"English", &R::EnglishText, "English", ""},           {"Polish", &R::PolishText, "Polish", "pl"},
    {"Czech", &R::CzechText, "Czech", "cs"},               {"Italian", &R::ItalianText, "Italian", "it"},
    {"German", &R::GermanText, "German", "de"},            {"French", &R::FrenchText, "French", "fr"},
    {"Dutch", &R::DutchText, "Dutch", "nl"},               {"Russian", &R::RussianText, "Russian", "ru"},
    {"Finnish", &R::FinnishText, "Finnish", "fi"},         {"Romanian", &R::RomanianText, "Romanian", ""},
    {"Arab", &R::ArabicText, "Arabic", "ar"},              {"Spanish", &R::SpanishText, "Spanish", "es"},
    {"Afrikaans", &R::AfrikaansText, "Afrikaans", ""},     {"Swedish", &R::Swedishtext, "Swedish", ""},
    {"Greek", &R::GreekText, "Greek", ""},                 {"Latvian", &R::LatvianText, "Latvian", "lv"},
    {"Hungarian", &R::HungarianText, "Hungarian", "hu"},   {"Turkish", &R::TurkishText, "Turkish", "tr"},
    {"Chinese", &R::ChineseText, "Chinese", "zh_CN"},      {"Serbian", &R::SerbianText, "Serbian", ""},
    {"Portuguese", &R::PortugueseText, "Portuguese", "pt_BR"},
    {"Japanese", &R::JapaneseText, "Japanese", "ja"},      {"Hangul", &R::HangulText, "Hangul", "ko"},
    {"Slovenian", &R::SlovenianText, "Slovenian", ""},
};

// The row of a language by its stored name; none for a name that is none of the languages.
const LanguageTable* TableOf(const QString& languageName) {
    for (const LanguageTable& table : kTables) {
        // Exact, case-sensitive comparison; the first matching row wins.
        if (languageName == QLatin1String(table.language)) return &table;
    }
    return nullptr;
}

}  // namespace

TextRepository::TextRepository()
    : FormBase(QStringLiteral("Repository"), QStringLiteral("Repository"), QSize(1063, 750)) {
    for (const LanguageTable& table : kTables) {
        // The resource path is looked up again by the same name, so "Arab" loads
        // ":/lang/Arabic.txt" into ArabicText.
        this->*table.lines = LoadTextTable(TextTableResource(QLatin1String(table.language)));
    }
    struct Memo {
        // A reference, so assigning to it fills the repository's own memo list.
        QStringList& lines;
        const char* language;
    };
    for (const Memo& memo : {Memo{EnglishMemo, "English"}, Memo{FrenchMemo, "French"},
                             Memo{PolishMemo, "Polish"}, Memo{ItalianMemo, "Italian"},
                             Memo{SpanishMemo, "Spanish"}, Memo{HungarianMemo, "Hungarian"},
                             Memo{JapaneseMemo, "Japanese"}, Memo{HangulMemo, "Hangul"}}) {
        // The path uses the language name as it stands, e.g. ":/donation/French.txt"; a missing
        // file leaves that memo empty.
        memo.lines = LoadTextTable(QStringLiteral(":/donation/%1.txt").arg(QLatin1String(memo.language)));
    }
}

const QStringList& TextRepository::TextTable(const QString& languageName) const {
    // A static empty list, so the reference returned for an unknown name stays valid after the
    // call.
    static const QStringList none;
    const LanguageTable* table = TableOf(languageName);
    return table ? this->*table->lines : none;
}

QString TextTableResource(const QString& languageName) {
    const LanguageTable* table = TableOf(languageName);
    return table ? QStringLiteral(":/lang/%1.txt").arg(QLatin1String(table->resource)) : QString();
}

QString QtTextsLocale(const QString& languageName) {
    const LanguageTable* table = TableOf(languageName);
    // A row with "" and an unknown name both give an empty string; callers cannot tell them apart.
    return table ? QString::fromLatin1(table->qtLocale) : QString();
}

}  // namespace mq
