// MainWindow's full-screen view: the picture of a pane, fitted to the primary
// monitor, resampled and sharpened once, shown until a click or a key.
#include <QGuiApplication>
#include <QScreen>

#include "imaging/ops/crop_resample.h"
#include "imaging/ops/neighbourhood.h"
#include "mainwindow/main_window.h"
#include "runtime/idle.h"
#include "windows/full_screen_window.h"
#include "windows/bitmap_image.h"

namespace mq {

void MainWindow::ShowFullScreen(const Bitmap& picture, QSize shown) {
    FullScreenWindow* view = program.forms.fullScreen;
    if (!view || picture.empty()) return;
    Panning = false;
    TextDragging = false;
    Pump();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize monitor = screen ? screen->size() : QSize(1024, 768);
    // A picture shown with no area (a tiny one at a small zoom) is fitted
    // by its own proportions.
    if (shown.isEmpty()) shown = QSize(picture.width(), picture.height());
    const Box at = FullScreenFit(monitor.width(), monitor.height(), shown.width(), shown.height());
    Bitmap work(at.width, at.height);
    SmoothResize(picture, work);
    Sharpen3x3(work);
    FullScreenShown = true;
    view->ShowFullScreen(BitmapImage(work), QRect(at.left, at.top, at.width, at.height));
}

void MainWindow::FullScreenClosed() {
    Panning = false;
    Timer2.setInterval(300);
}

}  // namespace mq
