// TextRepository: the never-shown window that holds the program's language
// text tables, the donation messages and its resource pictures.
//
// The tables are UTF-8 resources, one numbered line per text (line 0 first).
// The resource pictures (brush tips, strokes, paper, frames, brushes) are
// made in the picture library; they join this window as the engines that
// read them arrive.
#pragma once

#include <QStringList>

#include "windows/form_base.h"

namespace mq {

class TextRepository final : public FormBase {
    Q_OBJECT
public:
    TextRepository();

    // The language's numbered lines (by its stored name), empty for a name
    // that is none of the languages.
    const QStringList& TextTable(const QString& languageName) const;

    // One table per language, as read from its resource.
    QStringList EnglishText;
    QStringList PolishText;
    QStringList CzechText;
    QStringList ItalianText;
    QStringList GermanText;
    QStringList FrenchText;
    QStringList DutchText;
    QStringList RussianText;
    QStringList FinnishText;
    QStringList RomanianText;
    QStringList ArabicText;
    QStringList SpanishText;
    QStringList AfrikaansText;
    QStringList Swedishtext;
    QStringList GreekText;
    QStringList LatvianText;
    QStringList HungarianText;
    QStringList TurkishText;
    QStringList ChineseText;
    QStringList SerbianText;
    QStringList PortugueseText;
    QStringList JapaneseText;
    QStringList HangulText;
    QStringList SlovenianText;

    // The donation window's messages, one list of lines per language.
    QStringList EnglishMemo;
    QStringList FrenchMemo;
    QStringList PolishMemo;
    QStringList ItalianMemo;
    QStringList SpanishMemo;
    QStringList HungarianMemo;
    QStringList JapaneseMemo;
    QStringList HangulMemo;
};

// A table's line by number; a line the table lacks reads as empty.
QString TableLine(const QStringList& table, int line);

// The resource that holds a language's table (by its stored name), empty for
// a name that is none of the languages.
QString TextTableResource(const QString& languageName);

// The locale of Qt's translation of its own texts for a language (by its
// stored name): "de" for German; empty for English, for the languages Qt has
// none for, whose Qt texts stay English, and for a name that is none of the
// languages.
QString QtTextsLocale(const QString& languageName);

// Reads a text table resource; a missing resource gives no lines.
QStringList LoadTextTable(const QString& resourcePath);

}  // namespace mq
