// The menu items of the file commands, the clipboard and the history: their
// handlers and shortcuts. The toolbar and the panes' popup menus trigger the
// same actions.
#include <QAction>

#include "mainwindow/main_window.h"

namespace mq {

void MainWindow::WireFileCommands() {
    const auto wire = [this](const char* name, void (MainWindow::*handler)(), QKeySequence keys) {
        auto* action = findChild<QAction*>(QString::fromLatin1(name));
        action->setEnabled(true);
        if (!keys.isEmpty()) action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    wire("Openpicture1", &MainWindow::Openpicture1Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    wire("Savepicture1", &MainWindow::Savepicture1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    wire("EnregistrerenfonddcranWindows1", &MainWindow::SetAsWallpaperClick,
         QKeySequence(Qt::CTRL | Qt::Key_W));
    wire("Copierledessindanslepressepapier1", &MainWindow::CopyDrawingToClipboardClick, {});
    wire("Colleruneimagedepuislepressepapier1", &MainWindow::PasteFromClipboardClick, {});
    wire("Saveinprogress1", &MainWindow::Saveinprogress1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    UndoAction = wire("Annuler1", &MainWindow::UndoClick, QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoAction = wire("Rtablir1", &MainWindow::RedoClick, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
}

}  // namespace mq
