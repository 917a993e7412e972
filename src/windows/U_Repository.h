// TRepository: the never-shown window that holds the program's language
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

class TRepository final : public FormBase {
    Q_OBJECT
public:
    TRepository();

    // The language's numbered lines, empty for a language without a table.
    const QStringList& TextTable(const QString& languageName) const;

    QStringList EnglishText;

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

// Reads a text table resource; a missing resource gives no lines.
QStringList LoadTextTable(const QString& resourcePath);

}  // namespace mq
