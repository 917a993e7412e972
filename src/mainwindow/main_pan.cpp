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

void MainWindow::WirePaneEvents() {
    // A click on a picture is done with the zoom entry, whatever came before.
    Image1->OnMouseDown = [this](QMouseEvent& e) {
        HideZoomEntry();
        Image1MouseDown(e);
    };
    Image1->OnMouseMove = [this](QMouseEvent& e) { Image1MouseMove(e); };
    Image1->OnMouseUp = [this](QMouseEvent& e) { Image1MouseUp(e); };
    Image1->OnDblClick = [this] { Image1DblClick(); };
    Image2->OnMouseDown = [this](QMouseEvent& e) {
        HideZoomEntry();
        Image2MouseDown(e);
    };
    Image2->OnMouseMove = [this](QMouseEvent& e) { Image2MouseMove(e); };
    Image2->OnMouseUp = [this](QMouseEvent& e) { Image2MouseUp(e); };
    Image2->OnDblClick = [this] { Image2DblClick(); };
    Image2->OnMouseEnter = [this] { HideZoomEntry(); };
    for (PaneBox* pane : {PaintBox1, PaintBox2}) {
        pane->OnMouseEnter = [this] {
            HideZoomEntry();
            highlight->hide();
        };
    }
}

void MainWindow::StartPan(QPoint screen) {
    PanVelocityX = 0;
    PanVelocityY = 0;
    DragStartX = screen.x();
    DragStartY = screen.y();
}

void MainWindow::Image1MouseDown(QMouseEvent& event) {
    if (FullScreenShown) return;
    if (CropMode) return CropPress(*Image1, event.position().toPoint());
    if (event.button() == Qt::LeftButton) Panning = true;
    StartPan(event.globalPosition().toPoint());
    if (event.button() == Qt::RightButton && !Busy) PopupMenu1->popup(event.globalPosition().toPoint());
}

void MainWindow::Image1MouseMove(QMouseEvent& event) {
    if (PaintingFrame) return;
    CropMove(*Image1, event.position().toPoint());
    if (Panning) PanStep(event.globalPosition().toPoint());
}

void MainWindow::Image1MouseUp(QMouseEvent& event) {
    if (CropDragging && CropImage == Image1) return CropRelease(*Image1, event.position().toPoint());
    Panning = false;
    if (SourceReleaseGlides(PanVelocityX, PanVelocityY)) AccelTimer.setInterval(100);
}

void MainWindow::Image1DblClick() {
    if (Busy) return;
    if (program.forms.panel && program.forms.panel->isVisible()) program.forms.panel->setStayOnTop(false);
    ShowFullScreen(Image1->Picture, Image1->size());
}

void MainWindow::Image2MouseDown(QMouseEvent& event) {
    if (FullScreenShown || (ManualBrushMode && Busy)) return;
    if (event.button() == Qt::LeftButton && !ManualBrushMode && !CropMode) {
        Panning = true;
        StartPan(event.globalPosition().toPoint());
        TextPickUp(event.position().toPoint());
    }
    if (Busy || program.run.PreviewEffect != 0) return;
    if (ManualBrushMode) return RetouchPress();
    if (CropMode) return CropPress(*Image2, event.position().toPoint());
    if (event.button() == Qt::RightButton) PopupMenu2->popup(event.globalPosition().toPoint());
}

void MainWindow::Image2MouseMove(QMouseEvent& event) {
    if (PaintingFrame) return;
    if (TextDragging) return TextDragMove(event.position().toPoint());
    if (Panning) return PanStep(event.globalPosition().toPoint());
    if (Busy || program.run.PreviewEffect != 0) return;
    if (ManualBrushMode) return RetouchMove(event);
    CropMove(*Image2, event.position().toPoint());
    TextDragCursor(event.position().toPoint());
}

void MainWindow::Image2MouseUp(QMouseEvent& event) {
    Panning = false;
    TextDragging = false;
    if (Busy || program.run.PreviewEffect != 0) return;
    if (ManualBrushMode) return RetouchRelease(event);
    if (CropDragging && CropImage == Image2) return CropRelease(*Image2, event.position().toPoint());
    if (ResultReleaseGlides(PanVelocityX, PanVelocityY)) AccelTimer.setInterval(100);
}

void MainWindow::Image2DblClick() {
    if (Busy || ManualBrushMode) return;
    ShowFullScreen(Image2->Picture, Image2->size());
}

void MainWindow::PanStep(QPoint screen) {
    const int dx = screen.x() - DragStartX, dy = screen.y() - DragStartY;
    DragStartX = screen.x();
    DragStartY = screen.y();
    MovePictures(dx, dy);
    PanVelocityX = 2 * dx;
    PanVelocityY = 2 * dy;
}

void MainWindow::MovePictures(int dx, int dy) {
    Image1->move(Image1->pos() + QPoint(dx, dy));
    Image2->move(Image2->pos() + QPoint(dx, dy));
    BoundImages();
    PaintBox1->update();
    PaintBox2->update();
}

void MainWindow::AccelTimerTimer() {
    if (Panning || TextDragging) return;
    if (GlideEnds(PanVelocityX, PanVelocityY)) AccelTimer.setInterval(0);
    MovePictures(PanVelocityX, PanVelocityY);
    Pump();
    PanVelocityX = GlideDecay(PanVelocityX);
    PanVelocityY = GlideDecay(PanVelocityY);
}

void MainWindow::Timer2Timer() {
    Timer2.setInterval(0);
    FullScreenShown = false;
    Panning = false;
    TextDragging = false;
}

}  // namespace mq
