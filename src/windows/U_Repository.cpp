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
}

const QStringList& TRepository::TextTable(const QString& languageName) const {
    static const QStringList none;
    return languageName == QStringLiteral("English") ? EnglishText : none;
}

}  // namespace mq
