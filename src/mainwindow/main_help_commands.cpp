// The main window's Help menu: the small windows and the update check.
#include <QAction>

#include "mainwindow/main_window.h"
#include "mainwindow/update_check.h"
#include "windows/about_window.h"
#include "windows/donation_window.h"
#include "windows/credits_window.h"
#include "windows/show_modal.h"

namespace mq {

void MainWindow::wireHelpCommands() {
    // The checker is created before the actions are wired, since both the menu command and
    // Check4Update2 start it.
    Updates = new UpdateChecker(program, this);
    const struct {
        const char* name;
        void (MainWindow::*handler)();
    } commands[] = {
        {"About2", &MainWindow::About2Click},
        {"Remerciements1", &MainWindow::CreditsClick},
        {"Unpetitcaf1", &MainWindow::DonationClick},
        {"Checkforupdate", &MainWindow::CheckforupdateClick},
    };
    for (const auto& command : commands) {
        QAction* action = findChild<QAction*>(QString::fromLatin1(command.name));
        // Each name must match an action already in the window's menus; in debug builds the
        // assertion reports the missing name.
        Q_ASSERT_X(action, "wireHelpCommands", command.name);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command.handler);
    }
    // F2 is the only shortcut among the Help commands.
    findChild<QAction*>(QStringLiteral("Unpetitcaf1"))->setShortcut(QKeySequence(Qt::Key_F2));
}

void MainWindow::CreditsClick() {
    // While Busy is set, or when the credits window was never created, the click does nothing;
    // About and Donation follow the same rule.
    if (Busy || !program.forms.credits) return;
    ShowModal(*program.forms.credits);
}

void MainWindow::About2Click() {
    if (Busy || !program.forms.about) return;
    ShowModal(*program.forms.about);
}

void MainWindow::DonationClick() {
    if (Busy || !program.forms.donation) return;
    ShowModal(*program.forms.donation);
}

void MainWindow::CheckforupdateClick() { Check4Update(); }

// The menu command starts the checker with true; Check4Update2 starts the same checker with false.
void MainWindow::Check4Update() { Updates->start(true); }

void MainWindow::Check4Update2() { Updates->start(false); }

}  // namespace mq
