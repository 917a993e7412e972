/*
 * Puts engine pictures and progress into the settings panel's preview picture through the host,
 * then tells the host the preview changed. The two show functions do nothing unless preview mode
 * is on and the host supplies a preview picture. The progress line and the outline draw through a
 * Canvas24.
 */
#include "imaging/ops/preview.h"

#include "imaging/canvas24.h"
#include "imaging/ops/preview_stretch.h"

namespace mq {

void ShowInPreview(RenderHost& host, const Bitmap& bmp) {
    if (!host.previewMode()) return;
    Bitmap* preview = host.previewPicture();
    if (!preview) return;
    StretchIntoPreview(*preview, bmp);
    host.previewChanged();
}

void ShowRowsInPreview(RenderHost& host, const Bitmap& bmp, int first, int end) {
    if (!host.previewMode()) return;
    Bitmap* preview = host.previewPicture();
    if (!preview) return;
    // The lowest stretched row is always redrawn, so a redraw also restores that row under the
    // progress line.
    StretchRowsIntoPreview(*preview, bmp, first, end, true);
    host.previewChanged();
}

// This checks only for a preview picture, not preview mode.
void DrawPreviewProgress(RenderHost& host, int x) {
    Bitmap* preview = host.previewPicture();
    if (!preview) return;
    Canvas24 canvas(*preview);
    canvas.setPenColour(kPreviewProgressColour);
    for (const int row : {198, 199}) {
        canvas.moveTo(0, row);
        canvas.lineTo(x, row);
    }
    host.previewChanged();
}

void DrawPreviewOutline(Bitmap& bmp, int left, int top, int right, int bottom) {
    Canvas24 canvas(bmp);
    const Rgb black{0, 0, 0};
    // Four filled strips, each one pixel thick. The +1 ends make right and bottom included, and
    // the corners are filled twice.
    canvas.fillRect({left, top, right + 1, top + 1}, black);
    canvas.fillRect({left, bottom, right + 1, bottom + 1}, black);
    canvas.fillRect({left, top, left + 1, bottom + 1}, black);
    canvas.fillRect({right, top, right + 1, bottom + 1}, black);
}

}  // namespace mq
