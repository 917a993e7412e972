// MainWindow's crop to selection: the toolbar arms it, a drag on either picture
// selects a rectangle that the pane paints as a brightened band with a
// dotted outline (the picture itself is never drawn on), and the release
// asks whether to cut the picture to it.
#include <algorithm>

#include <QPainter>

#include "panel/settings_panel.h"
#include "imaging/ops/crop_resample.h"
#include "mainwindow/main_window.h"
#include "mainwindow/source_picture_work.h"
#include "tools/retouch_brush_window.h"

namespace mq {

void MainWindow::CropStart() {
    CloseRetouchWindow();
    SourceImage->setCursor(Qt::CrossCursor);
    ResultImage->setCursor(Qt::CrossCursor);
    CropMode = true;
    cropBusy_.emplace(program.run);  // until the next idle, before the user can press
}

QPoint MainWindow::CropPixel(QPoint position) const {
    const int z = ZoomSlider.Position();
    return {PicturePixel(position.x(), z), PicturePixel(position.y(), z)};
}

void MainWindow::CropPress(PaneImage& image, QPoint position) {
    const QPoint start = CropPixel(position);
    CropStartX = start.x();
    CropStartY = start.y();
    CropDragging = true;
    CropImage = &image;
    DragStartX = position.x();
    DragStartY = position.y();
    CropBand = SelectedRect(CropStartX, CropStartY, CropStartX, CropStartY, image.Picture.width(),
                            image.Picture.height());
    RepaintCropPanes();
}

void MainWindow::CropEdgeScroll(PaneImage& image, QPoint position) {
    const QWidget& pane = *image.parentWidget();
    const QPoint at = image.mapTo(&pane, position);
    QPoint step;
    if (at.x() < 10 && image.x() < 0) step.rx() = 4;
    if (at.x() > pane.width() - 10 && image.x() > pane.width() - image.width()) step.rx() = -4;
    if (at.y() < 10 && image.y() < 0) step.ry() = 4;
    if (at.y() > pane.height() - 10 && image.y() > pane.height() - image.height()) step.ry() = -4;
    if (step.isNull()) return;
    SourceImage->move(SourceImage->pos() + step);
    ResultImage->move(ResultImage->pos() + step);
}

void MainWindow::CropMove(PaneImage& image, QPoint position) {
    if (!CropMode || !CropDragging || CropImage != &image) return;
    CropEdgeScroll(image, position);
    DragStartX = position.x();
    DragStartY = position.y();
    const QPoint corner = CropPixel(position);
    CropBand = SelectedRect(CropStartX, CropStartY, corner.x(), corner.y(), image.Picture.width(),
                            image.Picture.height());
    RepaintCropPanes();
}

void MainWindow::RepaintCropPanes() {
    SourcePane->update();
    ResultPane->update();
}

void MainWindow::PaintCropBand(QPainter& painter, const PaneImage& image) const {
    if (!CropDragging || CropImage != &image || !CropBand || image.Picture.empty()) return;
    // Picture pixels to pane pixels at the picture's shown size.
    const auto toPane = [&image](int at, int shown, int size, int origin) {
        return origin + static_cast<int>(static_cast<long long>(at) * shown / size);
    };
    const int left = toPane(CropBand->left, image.width(), image.Picture.width(), image.x());
    const int right = toPane(CropBand->right, image.width(), image.Picture.width(), image.x());
    const int top = toPane(CropBand->top, image.height(), image.Picture.height(), image.y());
    const int bottom = toPane(CropBand->bottom, image.height(), image.Picture.height(), image.y());
    const QRect band(QPoint(left, top),
                     QPoint(std::max(left, right - 1), std::max(top, bottom - 1)));
    // 55 % of the way to white.
    painter.fillRect(band, QColor(255, 255, 255, 140));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band.adjusted(0, 0, -1, -1));  // on the band's outer pixels
}

void MainWindow::CropRelease(PaneImage& image, QPoint position) {
    const QPoint corner = CropPixel(position);
    const auto rect = SelectedRect(CropStartX, CropStartY, corner.x(), corner.y(),
                                   image.Picture.width(), image.Picture.height());
    const bool source = &image == SourceImage;
    CropMode = false;
    CropDragging = false;
    CropImage = nullptr;
    CropBand.reset();
    // In retouch mode the result keeps the retouch cursor after a crop of
    // the result, and shows the cross after a crop of the source.
    SourceImage->setCursor(Qt::OpenHandCursor);
    if (!ManualBrushMode) ResultImage->setCursor(Qt::OpenHandCursor);
    if (ManualBrushMode && source) ResultImage->setCursor(Qt::CrossCursor);
    RepaintCropPanes();

    SettingsPanel* panel = program.forms.panel;
    const bool panelShown = panel && panel->isVisible();
    if (panelShown) panel->hide();
    const bool crop = program.asker.askOkCancel(program.messages.CropImageMsg, QStringLiteral("?"),
                                                AskIcon::Question);
    if (panelShown) panel->show();

    if (crop && rect) {
        CropBitmap(image.Picture, rect->left, rect->top, rect->right, rect->bottom);
        if (!source) ResultReplaced();
        PicturesChanged();
        StoreHistoryStep(source ? 1 : 2);
        if (source) {
            WriteStatusLine();
            SetPreviewOrigin(PreviewOrigin(SourceImage->width()), PreviewOrigin(SourceImage->height()),
                             false);
            if (panelShown) RearmPreview(500);
        }
    }
    if (cropBusy_) cropBusy_->release();
}

}  // namespace mq
