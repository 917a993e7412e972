#include "windows/U_Repository.h"

#include <QFile>

#include "runtime/text_format.h"

namespace mq {

QStringList LoadTextTable(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return SplitLines(file.readAll());
}

QString TableLine(const QStringList& table, int line) {
    return line >= 0 && line < table.size() ? table[line] : QString();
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
