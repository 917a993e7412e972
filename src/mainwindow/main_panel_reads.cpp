// What the main window's picture commands do to the settings panel: the
// reset of the panel's preview after a new source.
#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "mainwindow/source_picture_work.h"

namespace mq {

void MainWindow::ResetPanelPreview() {
    SetPreviewOrigin(PreviewOrigin(SourceWidth), PreviewOrigin(SourceHeight), true);
    if (SettingsPanel* panel = program.forms.panel) panel->ResetPreviewResult();
    RearmPreview(500);
}

}  // namespace mq
