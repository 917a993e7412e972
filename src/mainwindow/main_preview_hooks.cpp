// Where the main window's picture commands meet the live preview and the
// undo history. Commands that change the source re-arm the settings
// panel's preview timer and move its preview origin, and commands store
// their history steps here.
#include <QSlider>

#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"

namespace mq {

void MainWindow::RearmPreview(int ms) {
    if (SettingsPanel* panel = program.forms.panel) panel->PreviewTimer.setInterval(ms);
}

void MainWindow::PreviewChangedSource() {
    SettingsPanel* panel = program.forms.panel;
    if (panel && panel->isVisible()) RearmPreview(500);
}

void MainWindow::SetPreviewOrigin(int left, int top, bool newPicture) {
    SettingsPanel* panel = program.forms.panel;
    if (!panel) return;
    if (newPicture) {
        panel->PreviewZoom = 100;
        panel->PreviewZoomSlider->setValue(25);
        panel->DragStartX = 0;
        panel->DragStartY = 0;
    }
    panel->PreviewLeft = left;
    panel->PreviewTop = top;
}

void MainWindow::StoreHistoryStep(int kind) { SaveToHistory(kind); }

}  // namespace mq
