// The main window's command that opens the settings panel, and the docked
// panel's thumbnail that follows the main window's corner.
#include "automation/batch_window.h"
#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "tools/text_window.h"

namespace mq {

void MainWindow::Sketchit1Click() {
    SettingsPanel* panel = program.forms.panel;
    if (panel) panel->Docked = false;
    if (Busy) return;
    if (program.forms.text && program.forms.text->isVisible()) program.forms.text->close();
    if (program.forms.batch && program.forms.batch->isVisible()) return;
    if (!panel) return;
    ShowPanelWhenIdle = false;
    panel->show();
    panel->repaint();
    if (panel->ThumbnailShown()) panel->Image8MouseEnter();
}

void MainWindow::KeepDockedThumbnail() {
    SettingsPanel* panel = program.forms.panel;
    if (!panel || !panel->isVisible() || !panel->Docked || panel->width() >= 100) return;
    panel->move(frameGeometry().left() + 11, frameGeometry().top() + 106);
}

}  // namespace mq
