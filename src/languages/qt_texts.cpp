/*
 * Keeps at most one translator of Qt's own texts, tagged with kTranslatorName among the
 * application's direct children. Each call deletes the previous one before loading qtbase_ for the
 * language's locale, so languages never stack.
 */
#include "languages/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "windows/text_repository.h"

namespace mq {
namespace {

// The one translation of Qt's texts, owned by the application.
constexpr char kTranslatorName[] = "mq-qt-texts";

}  // namespace

bool UseQtTexts(const QString& languageName, const QString& folder) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    delete application->findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly);
    const QString locale = QtTextsLocale(languageName);
    // A language without a Qt locale leaves Qt's texts in English and counts as success.
    if (locale.isEmpty()) return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(QLatin1String(kTranslatorName));
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // When the load fails, the new translator is deleted, so Qt's texts stay English and false is
    // returned.
    if (!translator->load(QStringLiteral("qtbase_") + locale, from)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace mq
