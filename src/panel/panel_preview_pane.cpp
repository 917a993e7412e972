// The preview pane of the settings panel: panning the previewed square of
// the source picture with the mouse, and its zoom.
#include <algorithm>

#include <QCursor>
#include <QSlider>
#include <QToolTip>

#include "panel/settings_panel.h"
#include "windows/preview_picture.h"
#include "imaging/canvas24.h"
#include "imaging/previews/live_preview.h"
#include "runtime/idle.h"

namespace mq {

void SettingsPanel::PreviewImageMouseDown(int x, int y) {
    PreviewTimer.setEnabled(false);
    program.run.CancelRequested = true;
    PreviewDragging = true;
    DragStartX = x;
    DragStartY = y;
    // Zoom percent is 125 minus the slider value, read once here for the whole drag.
    PreviewZoom = 125 - PreviewZoomSlider->value();
}

void SettingsPanel::PreviewImageMouseMove(int x, int y) {
    if (!PreviewDragging) return;
    // The square moves opposite to the mouse, scaled by the zoom. At zoom 50, a 10-pixel drag to
    // the right moves the origin 20 source pixels to the left.
    PreviewLeft += -(x - DragStartX) * 100 / PreviewZoom;
    PreviewTop += -(y - DragStartY) * 100 / PreviewZoom;
    ClampPreviewSquare();
    // The start point moves with the mouse, so each move adds only its own step.
    DragStartX = x;
    DragStartY = y;
    LengthenPreviewDelay(100, 500);
}

void SettingsPanel::PreviewImageMouseUp() {
    // On release, a pending delay longer than 700 ms is cut to 700 ms.
    PreviewTimer.setInterval(std::min(PreviewTimer.interval(), 700));
    PreviewTimer.setEnabled(true);
    PreviewDragging = false;
}

namespace {

// An origin of a square of side `crop` within a picture side `side`: at 0
// where the picture is smaller than the square.
int OriginInside(int origin, int side, int crop) { return std::clamp(origin, 0, std::max(0, side - crop)); }

}  // namespace

void SettingsPanel::KeepPreviewSquareInside() {
    // The square's side comes from the zoom; the origin is then clamped per axis. For example,
    // with a source 300 wide and a crop of 160, PreviewLeft is kept within 0..140, and with a
    // source 100 wide it becomes 0.
    PreviewCropWidth = PreviewCropHeight = PreviewCropSide(PreviewZoom);
    const QSize source = SourceSize ? SourceSize() : QSize();
    PreviewLeft = OriginInside(PreviewLeft, source.width(), PreviewCropWidth);
    PreviewTop = OriginInside(PreviewTop, source.height(), PreviewCropHeight);
}

// Keeps the square within the source picture and shows it stretched into
// the preview.
void SettingsPanel::ClampPreviewSquare() {
    KeepPreviewSquareInside();
    DrawPreviewCrop();
}

void SettingsPanel::DrawPreviewCrop() {
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    // Without a source picture, or with an empty one, the preview is left as it was.
    if (!source || source->empty()) return;
    Bitmap crop(PreviewCropWidth, PreviewCropHeight);
    const Rect square = BlockAt(PreviewLeft, PreviewTop, PreviewCropWidth, PreviewCropHeight);
    Canvas24(crop).copyBlock(0, 0, *source, square);
    // The crop is stretched into the interior from 1 to 199, leaving the outline pixels untouched.
    StretchInto(PreviewImage->Picture, crop, 1, 1, 199, 199);
    PreviewImage->update();
}

void SettingsPanel::ShowSourceSquare() {
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    if (!source || source->empty()) return;
    KeepPreviewSquareInside();
    // The 198 x 198 square is copied unscaled into the interior, whatever the zoom.
    Canvas24(PreviewImage->Picture).copyBlock(1, 1, *source, BlockAt(PreviewLeft, PreviewTop, 198, 198));
    PreviewImage->update();
}

void SettingsPanel::ResetPreviewResult() {
    // The result becomes the top-left 200 x 200 block of the source, and is blank when there is no
    // source. It also replaces the shown picture.
    PreviewResult = Bitmap(200, 200);
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    if (source) Canvas24(PreviewResult).copyBlock(0, 0, *source, BlockAt(0, 0, 200, 200));
    PreviewImage->Picture = PreviewResult;
    PreviewImage->update();
}

void SettingsPanel::PreviewZoomSliderChange() {
    PreviewZoom = 125 - PreviewZoomSlider->value();
    // The origin moves by half the change in side so the centre stays put. Zoom 50 gives a side of
    // 400; from a crop of 200 the origin moves 100 up and left.
    const int side = 20000 / PreviewZoom;
    PreviewLeft += (PreviewCropWidth - side) / 2;
    PreviewTop += (PreviewCropHeight - side) / 2;
    // Resets the drag start to the preview's centre.
    DragStartX = DragStartY = 100;
    const QString zoom = QStringLiteral("%1%").arg(PreviewZoom);
    PreviewZoomSlider->setToolTip(zoom);
    if (PreviewZoomSlider->isVisible()) QToolTip::showText(QCursor::pos(), zoom, PreviewZoomSlider);
    ClampPreviewSquare();
    LengthenPreviewDelay(100, 700);
}

void SettingsPanel::PreviewZoomSliderEnter() {
    // Hovering the zoom slider cancels the running rendering and pumps events so it can stop
    // before the zoom changes.
    program.run.CancelRequested = true;
    Pump();
}

}  // namespace mq
