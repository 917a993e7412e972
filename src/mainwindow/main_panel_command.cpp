// The main window's command that opens the settings panel, and the docked
// panel's thumbnail that follows the main window's corner.
#include "automation/U_batch.h"
#include "effects/U_controls.h"
#include "mainwindow/U_Main.h"
#include "tools/U_text.h"

namespace mq {

void TForm1::Sketchit1Click() {
    TForm4* panel = program.forms.Form4;
    if (panel) panel->Docked = false;
    if (Busy) return;
    if (program.forms.Form9 && program.forms.Form9->isVisible()) program.forms.Form9->close();
    if (program.forms.Form2 && program.forms.Form2->isVisible()) return;
    if (!panel) return;
    ShowPanelWhenIdle = false;
    panel->show();
    panel->repaint();
    if (panel->ThumbnailShown()) panel->Image8MouseEnter();
}

void TForm1::KeepDockedThumbnail() {
    TForm4* panel = program.forms.Form4;
    if (!panel || !panel->isVisible() || !panel->Docked || panel->width() >= 100) return;
    panel->move(frameGeometry().left() + 11, frameGeometry().top() + 106);
}

}  // namespace mq
