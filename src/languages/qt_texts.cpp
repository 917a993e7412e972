#include "languages/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mq {
namespace {

struct QtTextsRow {
    const char* language;
    const char* locale;
};

// The interface languages Qt translates its own texts into.
const QtTextsRow kQtTexts[] = {
    {"Polish", "pl"},     {"Czech", "cs"},      {"Italian", "it"},    {"German", "de"},
    {"French", "fr"},     {"Dutch", "nl"},      {"Russian", "ru"},    {"Finnish", "fi"},
    {"Arab", "ar"},       {"Spanish", "es"},    {"Latvian", "lv"},    {"Hungarian", "hu"},
    {"Turkish", "tr"},    {"Chinese", "zh_CN"}, {"Portuguese", "pt_BR"}, {"Japanese", "ja"},
    {"Hangul", "ko"},
};

// The one translation of Qt's texts, owned by the application.
constexpr char kTranslatorName[] = "mq-qt-texts";

}  // namespace

QString QtTextsLocale(const QString& languageName) {
    for (const QtTextsRow& row : kQtTexts) {
        if (languageName == QLatin1String(row.language)) return QString::fromLatin1(row.locale);
    }
    return {};
}

bool UseQtTexts(const QString& languageName, const QString& folder) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    delete application->findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly);
    const QString locale = QtTextsLocale(languageName);
    if (locale.isEmpty()) return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(QLatin1String(kTranslatorName));
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!translator->load(QStringLiteral("qtbase_") + locale, from)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace mq
