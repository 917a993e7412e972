/*
 * Handles the language through the main form and the repository. It holds a fixed list of 24
 * names, sets the name from a locale number, and applies a stored name by writing its text table,
 * falling back to the English table when that table is empty.
 */
#include "languages/U_languages.h"

#include <QAction>

#include "languages/locale_numbers.h"
#include "mainwindow/U_Main.h"
#include "windows/U_Repository.h"

namespace mq {

const QStringList& LanguageNames() {
    static const QStringList names{
        QStringLiteral("English"),  QStringLiteral("Polish"),     QStringLiteral("Czech"),
        QStringLiteral("Italian"),  QStringLiteral("German"),     QStringLiteral("French"),
        QStringLiteral("Dutch"),    QStringLiteral("Russian"),    QStringLiteral("Finnish"),
        QStringLiteral("Romanian"), QStringLiteral("Arab"),       QStringLiteral("Spanish"),
        QStringLiteral("Afrikaans"), QStringLiteral("Swedish"),   QStringLiteral("Greek"),
        QStringLiteral("Latvian"),  QStringLiteral("Hungarian"),  QStringLiteral("Turkish"),
        QStringLiteral("Chinese"),  QStringLiteral("Serbian"),    QStringLiteral("Portuguese"),
        QStringLiteral("Japanese"), QStringLiteral("Hangul"),     QStringLiteral("Slovenian"),
    };
    return names;
}

void DetectLanguageFromLocale(ProgramContext& program, const QLocale& locale) {
    program.forms.Form1->LanguageName = LanguageForLocaleNumber(LocaleNumber(locale));
}

void ApplyStoredLanguage(ProgramContext& program) {
    TForm1& main = *program.forms.Form1;
    // Returns without any change when the name is not one of the 24 or no repository exists yet.
    if (!LanguageNames().contains(main.LanguageName) || !program.forms.Repository) return;
    const TRepository& repository = *program.forms.Repository;
    const QStringList& own = repository.TextTable(main.LanguageName);
    // An empty table means this language's texts are not held yet, so the English table is written
    // in its place.
    ApplyLanguageTexts(own.isEmpty() ? repository.EnglishText : own, program);
    // The language menu holds English only until the other tables arrive.
    if (main.LanguageName == QStringLiteral("English")) {
        // Only English gets its menu command checked here, found by object name; if the command is
        // missing, this step is skipped.
        if (auto* command = main.findChild<QAction*>(QStringLiteral("Anglais1"))) {
            command->setChecked(true);
        }
    }
}

}  // namespace mq
