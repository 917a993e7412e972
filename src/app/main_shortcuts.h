// The main window's key shortcuts that another window takes away while its
// fields have the keyboard (typing there must not trigger them) and gives
// back afterwards.
#pragma once

#include <initializer_list>

#include <QKeySequence>

namespace mq {

class MainWindow;

struct MainShortcut {
    const char* action;  // the command's object name
    QKeySequence keys;   // its shortcut when given back
};

void SetMainShortcuts(MainWindow& main, std::initializer_list<MainShortcut> shortcuts, bool on);

}  // namespace mq
