// The commands that open the resize and source modification windows, and
// what the main window does when either of them changes the pictures.
#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "mainwindow/source_picture_work.h"
#include "runtime/idle.h"
#include "tools/resize_window.h"
#include "tools/source_modification_window.h"
#include "windows/preview_picture.h"
#include "windows/show_modal.h"

namespace mq {

void MainWindow::ResizeSourceClick() {
    if (Busy) return;
    program.run.CancelRequested = true;  // a live preview stops
    Pump();
    program.forms.resize->centreOnScreen();
    ShowModal(*program.forms.resize);
}

void MainWindow::ModifySourceImage1Click() {
    if (Busy) return;
    SourceModificationWindow* window = program.forms.sourceModification;
    if (!window->isVisible()) window->centreOnScreen();
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::ApplyResize(int W, int H) {
    ZoomSlider.setPosition(100);
    Pump();
    if (!resizesource(W, H)) return;
    if (SettingsPanel* panel = program.forms.panel) {
        panel->PreviewImage->Picture.fill(255);
        panel->PreviewImage->update();
    }
    SetPreviewOrigin(PreviewOrigin(SourceWidth), PreviewOrigin(SourceHeight), true);
    RearmPreview(300);
    WriteStatusLine();
    StoreHistoryStep(1);
    StoreHistoryStep(2);
}

void MainWindow::SourceModified() {
    SourcePane->update();
    RearmPreview(100);
}

}  // namespace mq
