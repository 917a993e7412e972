// MainWindow's pictures under the mouse: dragging either picture pans both, a
// quick drag leaves them gliding, a double-click shows the picture full
// screen and the right button opens the pane's menu.
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "runtime/idle.h"

namespace mq {

// Only the result image has an enter hook; the source image hides the zoom entry on a press.
void MainWindow::WirePaneEvents() {
    // A click on a picture is done with the zoom entry, whatever came before.
    SourceImage->OnMouseDown = [this](QMouseEvent& e) {
        HideZoomEntry();
        SourceImageMouseDown(e);
    };
    SourceImage->OnMouseMove = [this](QMouseEvent& e) { SourceImageMouseMove(e); };
    SourceImage->OnMouseUp = [this](QMouseEvent& e) { SourceImageMouseUp(e); };
    SourceImage->OnDblClick = [this] { SourceImageDblClick(); };
    ResultImage->OnMouseDown = [this](QMouseEvent& e) {
        HideZoomEntry();
        ResultImageMouseDown(e);
    };
    ResultImage->OnMouseMove = [this](QMouseEvent& e) { ResultImageMouseMove(e); };
    ResultImage->OnMouseUp = [this](QMouseEvent& e) { ResultImageMouseUp(e); };
    ResultImage->OnDblClick = [this] { ResultImageDblClick(); };
    ResultImage->OnMouseEnter = [this] { HideZoomEntry(); };
    // Entering either pane hides both the zoom entry and the highlight.
    for (PaneBox* pane : {SourcePane, ResultPane}) {
        pane->OnMouseEnter = [this] {
            HideZoomEntry();
            highlight->hide();
        };
    }
}

// Zeroed velocity means a press without movement leaves nothing to glide. Screen coordinates are
// kept because the pictures move under the cursor, which would skew coordinates local to the
// picture.
void MainWindow::StartPan(QPoint screen) {
    PanVelocityX = 0;
    PanVelocityY = 0;
    DragStartX = screen.x();
    DragStartY = screen.y();
}

void MainWindow::SourceImageMouseDown(QMouseEvent& event) {
    // Crop mode takes the press before panning. Any button records the start, only the left button
    // pans, and the right button opens the menu unless busy.
    if (FullScreenShown) return;
    if (CropMode) return CropPress(*SourceImage, event.position().toPoint());
    if (event.button() == Qt::LeftButton) Panning = true;
    StartPan(event.globalPosition().toPoint());
    if (event.button() == Qt::RightButton && !Busy) PopupMenu1->popup(event.globalPosition().toPoint());
}

void MainWindow::SourceImageMouseMove(QMouseEvent& event) {
    // While a frame is painting, moves are ignored; otherwise the crop sees every move before
    // panning does.
    if (PaintingFrame) return;
    CropMove(*SourceImage, event.position().toPoint());
    if (Panning) PanStep(event.globalPosition().toPoint());
}

void MainWindow::SourceImageMouseUp(QMouseEvent& event) {
    // A crop drag that began on this image ends here. Otherwise panning stops, and a glide starts
    // when SourceReleaseGlides reports a fast enough release.
    if (CropDragging && CropImage == SourceImage) return CropRelease(*SourceImage, event.position().toPoint());
    Panning = false;
    if (SourceReleaseGlides(PanVelocityX, PanVelocityY)) AccelTimer.setInterval(100);
}

void MainWindow::SourceImageDblClick() {
    if (Busy) return;
    if (program.forms.panel && program.forms.panel->isVisible()) program.forms.panel->setStayOnTop(false);
    ShowFullScreen(SourceImage->Picture, SourceImage->size());
}

void MainWindow::ResultImageMouseDown(QMouseEvent& event) {
    // Panning and text pick-up start even while busy. The brush, the crop and the menu wait until
    // no run or preview effect is active.
    if (FullScreenShown || (ManualBrushMode && Busy)) return;
    if (event.button() == Qt::LeftButton && !ManualBrushMode && !CropMode) {
        Panning = true;
        StartPan(event.globalPosition().toPoint());
        TextPickUp(event.position().toPoint());
    }
    if (Busy || program.run.PreviewEffect != 0) return;
    if (ManualBrushMode) return RetouchPress();
    if (CropMode) return CropPress(*ResultImage, event.position().toPoint());
    if (event.button() == Qt::RightButton) PopupMenu2->popup(event.globalPosition().toPoint());
}

void MainWindow::ResultImageMouseMove(QMouseEvent& event) {
    if (PaintingFrame) return;
    // Text dragging wins over panning, and both win over the busy check, so a drag keeps moving
    // during a run.
    if (TextDragging) return TextDragMove(event.position().toPoint());
    if (Panning) return PanStep(event.globalPosition().toPoint());
    if (Busy || program.run.PreviewEffect != 0) return;
    if (ManualBrushMode) return RetouchMove(event);
    CropMove(*ResultImage, event.position().toPoint());
    TextDragCursor(event.position().toPoint());
}

void MainWindow::ResultImageMouseUp(QMouseEvent& event) {
    // Both drag flags are cleared before the busy check, so every release ends them.
    Panning = false;
    TextDragging = false;
    if (Busy || program.run.PreviewEffect != 0) return;
    if (ManualBrushMode) return RetouchRelease(event);
    if (CropDragging && CropImage == ResultImage) return CropRelease(*ResultImage, event.position().toPoint());
    if (ResultReleaseGlides(PanVelocityX, PanVelocityY)) AccelTimer.setInterval(100);
}

void MainWindow::ResultImageDblClick() {
    if (Busy || ManualBrushMode) return;
    ShowFullScreen(ResultImage->Picture, ResultImage->size());
}

void MainWindow::PanStep(QPoint screen) {
    // Each step is measured from the previous event. The velocity is twice the last step: a move
    // of 5 and −3 gives a glide of 10 and −6.
    const int dx = screen.x() - DragStartX, dy = screen.y() - DragStartY;
    DragStartX = screen.x();
    DragStartY = screen.y();
    MovePictures(dx, dy);
    PanVelocityX = 2 * dx;
    PanVelocityY = 2 * dy;
}

void MainWindow::MovePictures(int dx, int dy) {
    SourceImage->move(SourceImage->pos() + QPoint(dx, dy));
    ResultImage->move(ResultImage->pos() + QPoint(dx, dy));
    // Both pictures move by the same amount before BoundImages constrains them, and then both
    // panes repaint.
    BoundImages();
    SourcePane->update();
    ResultPane->update();
}

void MainWindow::AccelTimerTimer() {
    // A glide waits while the mouse pans or drags text. On the tick where GlideEnds holds, the
    // move still happens with the velocity from before decay.
    if (Panning || TextDragging) return;
    if (GlideEnds(PanVelocityX, PanVelocityY)) AccelTimer.setInterval(0);
    MovePictures(PanVelocityX, PanVelocityY);
    Pump();
    PanVelocityX = GlideDecay(PanVelocityX);
    PanVelocityY = GlideDecay(PanVelocityY);
}

void MainWindow::Timer2Timer() {
    // Clearing FullScreenShown lets both panes accept presses again.
    Timer2.setInterval(0);
    FullScreenShown = false;
    Panning = false;
    TextDragging = false;
}

}  // namespace mq
