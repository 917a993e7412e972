// The main window's Help menu: the small windows and the update check.
#include <QAction>

#include "mainwindow/U_Main.h"
#include "mainwindow/update_check.h"
#include "windows/U_About.h"
#include "windows/U_Paypal.h"
#include "windows/U_credits.h"
#include "windows/show_modal.h"

namespace mq {

void TForm1::wireHelpCommands() {
    Updates = new UpdateChecker(program, this);
    const struct {
        const char* name;
        void (TForm1::*handler)();
    } commands[] = {
        {"About2", &TForm1::About2Click},
        {"Remerciements1", &TForm1::Remerciements1Click},
        {"Unpetitcaf1", &TForm1::Unpetitcaf1Click},
        {"Checkforupdate", &TForm1::CheckforupdateClick},
    };
    for (const auto& command : commands) {
        QAction* action = findChild<QAction*>(QString::fromLatin1(command.name));
        Q_ASSERT_X(action, "wireHelpCommands", command.name);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command.handler);
    }
    findChild<QAction*>(QStringLiteral("Unpetitcaf1"))->setShortcut(QKeySequence(Qt::Key_F2));
}

void TForm1::Remerciements1Click() {
    if (Busy || !program.forms.Form12) return;
    ShowModal(*program.forms.Form12);
}

void TForm1::About2Click() {
    if (Busy || !program.forms.Form3) return;
    ShowModal(*program.forms.Form3);
}

void TForm1::Unpetitcaf1Click() {
    if (Busy || !program.forms.Form8) return;
    ShowModal(*program.forms.Form8);
}

void TForm1::CheckforupdateClick() { Check4Update(); }

void TForm1::Check4Update() { Updates->start(true); }

void TForm1::Check4Update2() { Updates->start(false); }

}  // namespace mq
