/*
 * Generates a SetLanguage function for each name from one X-macro list of 24 names, a table
 * pairing each name with its setter, and the name list. Applying a stored name looks up its setter
 * by exact string match. An unknown name keeps its stored value but shows the English texts. The
 * language menu commands are connected to the same setters.
 */
#include "languages/interface_language.h"

#include <QAction>

#include "languages/locale_numbers.h"
#include "languages/qt_texts.h"
#include "mainwindow/main_window.h"
#include "mainwindow/language_menu.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

// The languages in the order a stored name is tried; each setter is named
// after its stored name.
#define MQ_LANGUAGES(X)                                                                          \
    X(English) X(Polish) X(Czech) X(Italian) X(German) X(French) X(Dutch) X(Russian) X(Finnish) \
    X(Romanian) X(Arab) X(Spanish) X(Afrikaans) X(Swedish) X(Greek) X(Latvian) X(Hungarian)     \
    X(Turkish) X(Chinese) X(Serbian) X(Portuguese) X(Japanese) X(Hangul) X(Slovenian)

// One row of kSetters: the stored name as a Latin-1 literal and the function that switches to it.
struct LanguageSetter {
    const char* name;
    void (*apply)(ProgramContext&);
};

#define MQ_SETTER_ROW(name) {#name, &SetLanguage##name},
// Rows follow MQ_LANGUAGES, so this order is both the order SetterOf tries names and the order
// LanguageNames returns them.
const LanguageSetter kSetters[] = {MQ_LANGUAGES(MQ_SETTER_ROW)};
#undef MQ_SETTER_ROW

const LanguageSetter* SetterOf(const QString& name) {
    for (const LanguageSetter& setter : kSetters) {
        // Comparison is exact and case-sensitive, and the first matching row wins.
        if (name == QLatin1String(setter.name)) return &setter;
    }
    return nullptr;
}

// Writes a language's table into the windows, whatever LanguageName says,
// and gives Qt's own texts the same language.
void WriteTable(ProgramContext& program, const QString& language) {
    UseQtTexts(language);
    const TextRepository* repository = program.forms.textTables;
    // Without a repository, an empty QStringList is passed.
    ApplyLanguageTexts(repository ? repository->TextTable(language) : QStringList(), program);
}

void SetLanguage(ProgramContext& program, const char* name) {
    program.forms.mainWindow->LanguageName = QString::fromLatin1(name);
    WriteTable(program, QString::fromLatin1(name));
}

}  // namespace

#define MQ_SETTER(name) \
    void SetLanguage##name(ProgramContext& program) { SetLanguage(program, #name); }
MQ_LANGUAGES(MQ_SETTER)
#undef MQ_SETTER

const QStringList& LanguageNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const LanguageSetter& setter : kSetters) list << QString::fromLatin1(setter.name);
        return list;
    }();
    return names;
}

void DetectLanguageFromLocale(ProgramContext& program, const QLocale& locale) {
    program.forms.mainWindow->LanguageName = LanguageForLocaleNumber(LocaleNumber(locale));
}

void ApplyStoredLanguage(ProgramContext& program) {
    MainWindow& main = *program.forms.mainWindow;
    const LanguageSetter* setter = SetterOf(main.LanguageName);
    // A stored name that is none of the languages keeps its name but shows
    // the English texts, so no caption or message is left without a text.
    const QString shown = setter ? main.LanguageName : QStringLiteral("English");
    if (setter) setter->apply(program);
    else WriteTable(program, shown);
    // The checked command follows the language shown, so an unknown stored name checks English.
    if (QAction* command = LanguageCommandOf(main, shown)) command->setChecked(true);
}

void ConnectLanguageCommands(ProgramContext& program) {
    MainWindow& main = *program.forms.mainWindow;
    for (const LanguageCommand& command : LanguageCommands()) {
        QAction* action = LanguageCommandOf(main, QString::fromLatin1(command.language));
        const LanguageSetter* setter = SetterOf(QString::fromLatin1(command.language));
        if (!action || !setter) continue;
        // The lambda holds program by reference, so the ProgramContext must outlive these
        // connections; passing main as the context drops each connection when the window is
        // destroyed.
        QObject::connect(action, &QAction::triggered, &main,
                         [&program, apply = setter->apply] { apply(program); });
    }
}

// Fills each empty or missing entry from English by index, and keeps any entries past English's
// length. Example: ["a","","c"] with five English lines e0..e4 gives ["a",e1,"c",e3,e4].
QStringList CompleteFromEnglish(const QStringList& table, const QStringList& english) {
    QStringList complete = table;
    for (qsizetype n = 0; n < english.size(); ++n) {
        if (n >= complete.size()) complete << english[n];
        else if (complete[n].isEmpty()) complete[n] = english[n];
    }
    return complete;
}

}  // namespace mq
