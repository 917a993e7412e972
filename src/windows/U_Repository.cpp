/*
 * Loads the English text table and eight donation message tables from resources when the
 * repository window is built, and answers lookups with empty text where a table or line is
 * missing.
 */
#include "windows/U_Repository.h"

#include "runtime/text_format.h"

namespace mq {

QStringList LoadTextTable(const QString& resourcePath) {
    return ReadTextLines(resourcePath).value_or(QStringList());
}

QString TableLine(const QStringList& table, int line) {
    return table.value(line);
}

TRepository::TRepository()
    : FormBase(QStringLiteral("Repository"), QStringLiteral("Repository"), QSize(1063, 750)) {
    EnglishText = LoadTextTable(QStringLiteral(":/lang/English.txt"));
    // The reference binds the member itself, so assigning through memo.lines fills that member.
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

const QStringList& TRepository::TextTable(const QString& languageName) const {
    static const QStringList none;
    // Only English has a table; any other name gets one shared empty list that lives until the
    // program ends.
    return languageName == QStringLiteral("English") ? EnglishText : none;
}

}  // namespace mq
