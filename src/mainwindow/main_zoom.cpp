// MainWindow's view zoom: both pictures at one zoom in percent, centring and
// bounding them in their panes, the held zoom, the wheel and the typed zoom.
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

#include "mainwindow/main_window.h"

namespace mq {
namespace {

// A picture component placed at (left, top) keeps its centre while its size
// changes to `size`.
void Resize(PaneImage& image, QSize size) {
    const QRect was = image.geometry();
    image.setGeometry(was.x() - (size.width() - was.width()) / 2,
                      was.y() - (size.height() - was.height()) / 2, size.width(), size.height());
}

void Centre(PaneImage& image, const QWidget& pane) {
    image.move(CentredPosition(pane.width(), image.width()),
               CentredPosition(pane.height(), image.height()));
}

void Bound(PaneImage& image, const QWidget& pane) {
    image.move(BoundedPosition(image.x(), image.width(), pane.width()),
               BoundedPosition(image.y(), image.height(), pane.height()));
}

bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

bool MainWindow::DarkPanes() const { return CharcoalItem->isChecked() || ObsidianItem->isChecked(); }

void MainWindow::CenterImages() {
    Centre(*SourceImage, *ScrollBox1);
    Centre(*ResultImage, *ScrollBox2);
    ResultPane->repaintNow();
    SourcePane->repaintNow();
}

void MainWindow::BoundImages() {
    Bound(*SourceImage, *ScrollBox1);
    Bound(*ResultImage, *ScrollBox2);
}

void MainWindow::writezoomvalue() {
    if (isVisible()) Label2->setText(QStringLiteral("%1 %").arg(ZoomSlider.Position()));
}

void MainWindow::ApplyZoomSizes() {
    zoomWaitsForBusy_ = false;
    const int z = ZoomSlider.Position();
    Resize(*SourceImage, QSize(ZoomedSide(SourceWidth, z), ZoomedSide(SourceHeight, z)));
    Resize(*ResultImage, QSize(ZoomedSide(ResultWidth, z), ZoomedSide(ResultHeight, z)));
    Label2->setText(QStringLiteral("%1 %").arg(z));
    BoundImages();
    SourcePane->update();
    ResultPane->update();
}

void MainWindow::ZoomSliderChange() {
    CloseZoomEntry();
    if (Busy) {
        // Applied as soon as the run lets the pictures go.
        zoomWaitsForBusy_ = true;
    } else {
        ApplyZoomSizes();
    }
    SkinEdit1->setText(QString::number(ZoomSlider.Position()));
    writezoomvalue();
}

void MainWindow::ApplyWaitingZoom() {
    if (zoomWaitsForBusy_ && !Busy) ApplyZoomSizes();
}

void MainWindow::Timer3Timer() {
    if (Busy) return;
    const int z = HeldZoomStep(ZoomSlider.Position(), ZoomDirection, ZoomTicks);
    ++ZoomTicks;
    ZoomSlider.setPosition(z);
}

void MainWindow::FormMouseWheel(int delta) {
    // In retouch mode the wheel belongs to the brush size, never to the zoom.
    if (ManualBrushMode || Busy || delta == 0) return;
    ZoomSlider.setPosition(ZoomSlider.Position() + (delta > 0 ? 5 : -5));
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void MainWindow::Label2Click() {
    SkinEdit1->setText(QString::number(ZoomSlider.Position()));
    SkinEdit1->show();
    SkinEdit1->raise();
    SkinEdit1->setFocus();
    SkinEdit1->selectAll();
}

void MainWindow::SkinEdit1KeyPress(int key) {
    if (key == Qt::Key_Escape) {
        CloseZoomEntry();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const QString text = SkinEdit1->text();
    bool converted = false;
    const int typed = AllDigits(text) ? text.toInt(&converted) : 0;
    // Anything else than a zoom leaves the entry open for another try.
    if (!converted || typed < kMinZoom || typed > kMaxZoom) return;
    ZoomSlider.setPosition(typed);
    // Also done when the typed zoom is the one shown, which changes nothing.
    CloseZoomEntry();
}

void MainWindow::CloseZoomEntry() {
    if (SkinEdit1->hasFocus()) SkinEdit1->clearFocus();
    SkinEdit1->hide();
}

void MainWindow::HideZoomEntry() {
    CloseZoomEntry();
    writezoomvalue();
}

void MainWindow::ShowSourcePicture(Bitmap picture) {
    ShowPicture(*SourceImage, SourceWidth, SourceHeight, std::move(picture));
    PreviewChangedSource();
}

void MainWindow::ShowResultPicture(Bitmap picture) {
    ResultReplaced();
    ShowPicture(*ResultImage, ResultWidth, ResultHeight, std::move(picture));
}

void MainWindow::ShowPicture(PaneImage& image, int& width, int& height, Bitmap picture) {
    width = picture.width();
    height = picture.height();
    image.Picture = std::move(picture);
    const int z = ZoomSlider.Position();
    image.resize(ZoomedSide(width, z), ZoomedSide(height, z));
    image.show();
    CenterImages();
}

}  // namespace mq
