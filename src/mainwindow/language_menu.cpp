/*
 * Builds the language submenu from one fixed table. Each entry becomes a checkable action whose
 * object name is the entry's command name and whose caption is the language's own name.
 * LanguageCommandOf goes the other way: it matches a stored language name against the table, then
 * looks the action up by object name among the window's children. That lookup only finds the
 * action once AddLanguageCommands has filled a menu inside that window.
 */
#include "mainwindow/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace mq {

const std::array<LanguageCommand, 24>& LanguageCommands() {
    // The table is built on the first call and shared afterwards. Captions are read as UTF-8;
    // command and language names are read as Latin-1.
    static const std::array<LanguageCommand, 24> commands{{
        {"Chinois1", "中文", "Chinese"},
        {"Afrikaans2", "Afrikaans", "Afrikaans"},
        {"Arabe1", "العربية", "Arab"},
        {"Tcheque1", "Český", "Czech"},
        {"Allemand1", "Deutsch", "German"},
        {"Grec1", "Ελληνικά", "Greek"},
        {"Anglais1", "English", "English"},
        {"Espagnol1", "Español", "Spanish"},
        {"Francais1", "Français", "French"},
        {"Italien1", "Italiano", "Italian"},
        {"Japonais1", "日本語", "Japanese"},
        {"Coreen1", "한국어/조선말", "Hangul"},
        {"Letton1", "Latviešu valoda", "Latvian"},
        {"Hongrois1", "Magyar", "Hungarian"},
        {"Hollandais1", "Nederlands", "Dutch"},
        {"Polonais1", "Polski", "Polish"},
        {"Portugais1", "Português", "Portuguese"},
        {"Roumain1", "Română", "Romanian"},
        {"Russe1", "Русский", "Russian"},
        {"Serbe1", "Serbian", "Serbian"},
        {"Slovenian1", "Slovenian", "Slovenian"},
        {"Finnois1", "Suomen", "Finnish"},
        {"Suedois1", "Svenska", "Swedish"},
        {"Turc1", "Türkçe", "Turkish"},
    }};
    return commands;
}

void AddLanguageCommands(QMenu& menu) {
    // The group is parented to the menu and freed with it. Because it is exclusive, checking one
    // language unchecks the one checked before.
    auto* group = new QActionGroup(&menu);
    group->setExclusive(true);
    for (const LanguageCommand& command : LanguageCommands()) {
        QAction* action = menu.addAction(QString::fromUtf8(command.caption));
        action->setObjectName(QString::fromLatin1(command.action));
        action->setCheckable(true);
        group->addAction(action);
    }
}

QAction* LanguageCommandOf(const QWidget& window, const QString& language) {
    for (const LanguageCommand& command : LanguageCommands()) {
        if (language == QLatin1String(command.language)) {
            return window.findChild<QAction*>(QString::fromLatin1(command.action));
        }
    }
    return nullptr;
}

}  // namespace mq
