// The main window's two pictures as the windows below it reach them (the
// script's steps, the frame tools): the pictures, the source's change in
// place, the zoom, the wait pictures over the result and the command the
// script takes away while it runs.
#include <QAction>
#include <QLabel>

#include "mainwindow/main_window.h"

namespace mq {

const Bitmap& MainWindow::SourcePicture() const { return SourceImage->Picture; }
const Bitmap& MainWindow::ResultPicture() const { return ResultImage->Picture; }

void MainWindow::ChangeSource(const std::function<void(Bitmap&)>& change) {
    change(SourceImage->Picture);
    SourcePane->update();
}

int MainWindow::Zoom() const { return ZoomSlider.Position(); }
void MainWindow::SetZoom(int percent) { ZoomSlider.setPosition(percent); }

void MainWindow::ShowWaitPicture(bool shown) {
    Image6->setVisible(shown);
    if (shown) Image6->raise();
}

void MainWindow::CoverResult(bool covered) {
    if (covered) Image7->setGeometry(ResultImage->geometry());
    Image7->setVisible(covered);
}

void MainWindow::EnableSaveInProgress(bool enabled) {
    if (QAction* save = findChild<QAction*>(QStringLiteral("Saveinprogress1"))) save->setEnabled(enabled);
}

}  // namespace mq
