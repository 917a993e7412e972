// The preview pane of the settings panel: panning the previewed square of
// the source picture with the mouse, and its zoom.
#include <algorithm>

#include <QCursor>
#include <QSlider>
#include <QToolTip>

#include "panel/settings_panel.h"
#include "windows/preview_picture.h"
#include "imaging/canvas24.h"
#include "runtime/idle.h"

namespace mq {

void SettingsPanel::PreviewImageMouseDown(int x, int y) {
    PreviewTimer.setEnabled(false);
    program.run.CancelRequested = true;
    PreviewDragging = true;
    DragStartX = x;
    DragStartY = y;
    PreviewZoom = 125 - PreviewZoomSlider->value();
}

void SettingsPanel::PreviewImageMouseMove(int x, int y) {
    if (!PreviewDragging) return;
    PreviewLeft += -(x - DragStartX) * 100 / PreviewZoom;
    PreviewTop += -(y - DragStartY) * 100 / PreviewZoom;
    ClampPreviewSquare();
    DragStartX = x;
    DragStartY = y;
    LengthenPreviewDelay(100, 500);
}

void SettingsPanel::PreviewImageMouseUp() {
    PreviewTimer.setInterval(std::min(PreviewTimer.interval(), 700));
    PreviewTimer.setEnabled(true);
    PreviewDragging = false;
}

// Keeps the square within the source picture (at 0 where the source is
// smaller than the square) and shows it stretched into the preview.
void SettingsPanel::ClampPreviewSquare() {
    PreviewLeft = std::max(PreviewLeft, 0);
    PreviewTop = std::max(PreviewTop, 0);
    PreviewCropWidth = PreviewCropHeight = 20000 / PreviewZoom;
    const QSize source = SourceSize ? SourceSize() : QSize();
    if (source.width() - PreviewCropWidth < PreviewLeft) PreviewLeft = source.width() - PreviewCropWidth;
    if (source.height() - PreviewCropHeight < PreviewTop) PreviewTop = source.height() - PreviewCropHeight;
    if (source.width() < PreviewCropWidth) PreviewLeft = 0;
    if (source.height() < PreviewCropHeight) PreviewTop = 0;
    DrawPreviewCrop();
}

void SettingsPanel::DrawPreviewCrop() {
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    if (!source || source->empty()) return;
    Bitmap crop(PreviewCropWidth, PreviewCropHeight);
    const Rect square = BlockAt(PreviewLeft, PreviewTop, PreviewCropWidth, PreviewCropHeight);
    Canvas24(crop).copyBlock(0, 0, *source, square);
    StretchInto(PreviewImage->Picture, crop, 1, 1, 199, 199);
    PreviewImage->update();
}

void SettingsPanel::ShowSourceSquare() {
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    if (!source || source->empty()) return;
    Canvas24(PreviewImage->Picture).copyBlock(1, 1, *source, BlockAt(PreviewLeft, PreviewTop, 198, 198));
    PreviewImage->update();
}

void SettingsPanel::ResetPreviewResult() {
    PreviewResult = Bitmap(200, 200);
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    if (source) Canvas24(PreviewResult).copyBlock(0, 0, *source, BlockAt(0, 0, 200, 200));
    PreviewImage->Picture = PreviewResult;
    PreviewImage->update();
}

void SettingsPanel::PreviewZoomSliderChange() {
    PreviewZoom = 125 - PreviewZoomSlider->value();
    const int side = 20000 / PreviewZoom;
    PreviewLeft += (PreviewCropWidth - side) / 2;
    PreviewTop += (PreviewCropHeight - side) / 2;
    DragStartX = DragStartY = 100;
    const QString zoom = QStringLiteral("%1%").arg(PreviewZoom);
    PreviewZoomSlider->setToolTip(zoom);
    if (PreviewZoomSlider->isVisible()) QToolTip::showText(QCursor::pos(), zoom, PreviewZoomSlider);
    ClampPreviewSquare();
    LengthenPreviewDelay(100, 700);
}

void SettingsPanel::PreviewZoomSliderEnter() {
    program.run.CancelRequested = true;
    Pump();
}

}  // namespace mq
