// The language submenu of the main window: one command per language, each
// captioned with the language's own name, all in one radio group.
#pragma once

#include <array>

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace mq {

struct LanguageCommand {
    const char* action;    // the command's name
    const char* caption;   // the language's own name, the same in every language
    const char* language;  // the stored name of the language it applies
};

// The 24 commands in the order the menu lists them.
const std::array<LanguageCommand, 24>& LanguageCommands();

// Adds the commands to the menu, checkable and mutually exclusive.
void AddLanguageCommands(QMenu& menu);

// The command of a language (by stored name) in the window's menu; null for
// a name that is none of the languages.
QAction* LanguageCommandOf(const QWidget& window, const QString& language);

}  // namespace mq
