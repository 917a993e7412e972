#include "windows/text_repository.h"

#include "runtime/text_format.h"

namespace mq {

QStringList LoadTextTable(const QString& resourcePath) {
    return ReadTextLines(resourcePath).value_or(QStringList());
}

QString TableLine(const QStringList& table, int line) {
    return table.value(line);
}

namespace {

// Each language's stored name, its table and the resource the table is read from.
struct LanguageTable {
    const char* language;
    QStringList TextRepository::*lines;
    const char* resource;
};

using R = TextRepository;
const LanguageTable kTables[] = {
    {"English", &R::EnglishText, "English"},       {"Polish", &R::PolishText, "Polish"},
    {"Czech", &R::CzechText, "Czech"},             {"Italian", &R::ItalianText, "Italian"},
    {"German", &R::GermanText, "German"},          {"French", &R::FrenchText, "French"},
    {"Dutch", &R::DutchText, "Dutch"},             {"Russian", &R::RussianText, "Russian"},
    {"Finnish", &R::FinnishText, "Finnish"},       {"Romanian", &R::RomanianText, "Romanian"},
    {"Arab", &R::ArabicText, "Arabic"},            {"Spanish", &R::SpanishText, "Spanish"},
    {"Afrikaans", &R::AfrikaansText, "Afrikaans"}, {"Swedish", &R::Swedishtext, "Swedish"},
    {"Greek", &R::GreekText, "Greek"},             {"Latvian", &R::LatvianText, "Latvian"},
    {"Hungarian", &R::HungarianText, "Hungarian"}, {"Turkish", &R::TurkishText, "Turkish"},
    {"Chinese", &R::ChineseText, "Chinese"},       {"Serbian", &R::SerbianText, "Serbian"},
    {"Portuguese", &R::PortugueseText, "Portuguese"},
    {"Japanese", &R::JapaneseText, "Japanese"},    {"Hangul", &R::HangulText, "Hangul"},
    {"Slovenian", &R::SlovenianText, "Slovenian"},
};

}  // namespace

TextRepository::TextRepository()
    : FormBase(QStringLiteral("Repository"), QStringLiteral("Repository"), QSize(1063, 750)) {
    for (const LanguageTable& table : kTables) {
        this->*table.lines = LoadTextTable(TextTableResource(QLatin1String(table.language)));
    }
    struct Memo {
        QStringList& lines;
        const char* language;
    };
    for (const Memo& memo : {Memo{EnglishMemo, "English"}, Memo{FrenchMemo, "French"},
                             Memo{PolishMemo, "Polish"}, Memo{ItalianMemo, "Italian"},
                             Memo{SpanishMemo, "Spanish"}, Memo{HungarianMemo, "Hungarian"},
                             Memo{JapaneseMemo, "Japanese"}, Memo{HangulMemo, "Hangul"}}) {
        memo.lines = LoadTextTable(QStringLiteral(":/donation/%1.txt").arg(QLatin1String(memo.language)));
    }
}

const QStringList& TextRepository::TextTable(const QString& languageName) const {
    static const QStringList none;
    for (const LanguageTable& table : kTables) {
        if (languageName == QLatin1String(table.language)) return this->*table.lines;
    }
    return none;
}

QString TextTableResource(const QString& languageName) {
    for (const LanguageTable& table : kTables) {
        if (languageName == QLatin1String(table.language)) {
            return QStringLiteral(":/lang/%1.txt").arg(QLatin1String(table.resource));
        }
    }
    return {};
}

}  // namespace mq
