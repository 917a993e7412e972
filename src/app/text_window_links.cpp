/*
 * Wires the text window to the main window and the settings panel through callbacks that read live
 * values at call time, and hooks up the main window's text command so it opens the window. Each
 * lambda holds references to main and f, so both must outlive the window.
 */
#include "app/text_window_links.h"

#include "app/main_shortcuts.h"

#include <QAction>
#include <QCheckBox>

#include "mainwindow/main_window.h"
#include "panel/settings_panel.h"
#include "tools/text_window.h"
#include "windows/product_name.h"

namespace mq {
namespace {

// The main window's keys that typing in the text field would otherwise
// trigger: copy, paste and the one-key rotations.
void SetPictureShortcuts(MainWindow& main, bool on) {
    // Passes the four action names with their keys and the on flag to SetMainShortcuts.
    SetMainShortcuts(main,
                     {{"Copierledessindanslepressepapier1", QKeySequence(Qt::CTRL | Qt::Key_C)},
                      {"Colleruneimagedepuislepressepapier1", QKeySequence(Qt::CTRL | Qt::Key_V)},
                      {"Rotateleft1", QKeySequence(Qt::Key_L)},
                      {"Rotateright1", QKeySequence(Qt::Key_R)}},
                     on);
}

}  // namespace

TextWindow* LinkText(TextWindow* window, MainWindow& main, const Forms& f) {
    window->ResultPicture = [&main] { return &main.ResultImage->Picture; };
    window->RefreshResult = [&main] { main.ResultPane->update(); };
    window->ResultSize = [&main] { return QSize(main.ResultWidth, main.ResultHeight); };
    window->SourceSize = [&main] { return QSize(main.SourceWidth, main.SourceHeight); };
    // The panel is looked up at call time, so a panel created later is seen; with no panel the box
    // counts as unticked.
    window->FrameTicked = [&f] { return f.panel && f.panel->AddFrameBox->isChecked(); };
    window->StoreResultStep = [&main] { main.StoreHistoryStep(2); };
    window->PictureShortcuts = [&main](bool on) { SetPictureShortcuts(main, on); };
    window->Tell = [&main](const QString& text) {
        main.program.asker.tell(text, kProductName, AskIcon::Warning);
    };
    // The main window's text command: not while Busy.
    if (auto* command = main.findChild<QAction*>(QStringLiteral("Ajoutdetexte1"))) {
        // The command is enabled only when an action with this object name exists; otherwise
        // nothing is connected.
        command->setEnabled(true);
        // Because the window is the context object, the connection is dropped when the window is
        // destroyed.
        QObject::connect(command, &QAction::triggered, window, [window, &main] {
            // Busy is checked when the command fires, not when it is connected.
            if (main.Busy) return;
            window->show();
            window->raise();
            window->activateWindow();
        });
    }
    return window;
}

}  // namespace mq
