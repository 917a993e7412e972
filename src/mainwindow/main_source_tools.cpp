// The commands that open the resize and source modification windows, and
// what the main window does when either of them changes the pictures.
#include "effects/U_controls.h"
#include "mainwindow/U_Main.h"
#include "mainwindow/source_picture_work.h"
#include "runtime/idle.h"
#include "tools/U_resize.h"
#include "tools/U_retouch.h"
#include "windows/preview_picture.h"
#include "windows/show_modal.h"

namespace mq {

void TForm1::Redimensionnerlimagesource1Click() {
    if (Busy) return;
    program.run.CancelRequested = true;  // a live preview stops
    Pump();
    program.forms.Form10->centreOnScreen();
    ShowModal(*program.forms.Form10);
}

void TForm1::ModifySourceImage1Click() {
    if (Busy) return;
    TForm11* window = program.forms.Form11;
    if (!window->isVisible()) window->centreOnScreen();
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::ApplyResize(int W, int H) {
    TrackBar3.setPosition(100);
    Pump();
    if (!resizesource(W, H)) return;
    if (TForm4* panel = program.forms.Form4) {
        panel->Image2->Picture.fill(255);
        panel->Image2->update();
    }
    SetPreviewOrigin(PreviewOrigin(SourceWidth), PreviewOrigin(SourceHeight), true);
    RearmPreview(300);
    WriteStatusLine();
    StoreHistoryStep(1);
    StoreHistoryStep(2);
}

void TForm1::SourceModified() {
    PaintBox1->update();
    RearmPreview(100);
}

}  // namespace mq
