/*
 * Gives the listed actions their keys or clears them. Names matching no QAction child of the main
 * window are skipped.
 */
#include "app/main_shortcuts.h"

#include <QAction>

#include "mainwindow/main_window.h"

namespace mq {

void SetMainShortcuts(MainWindow& main, std::initializer_list<MainShortcut> shortcuts, bool on) {
    for (const MainShortcut& s : shortcuts)
        if (auto* action = main.findChild<QAction*>(QString::fromLatin1(s.action)))
            action->setShortcut(on ? s.keys : QKeySequence());
}

}  // namespace mq
