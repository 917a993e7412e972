#include "imaging/ops/preview.h"

#include "imaging/canvas24.h"

namespace mq {

void ShowInPreview(RenderHost& host, const Bitmap& bmp) {
    if (!host.previewMode()) return;
    Bitmap* preview = host.previewPicture();
    if (!preview) return;
    Canvas24(*preview).stretchDraw({1, 1, preview->width() - 1, preview->height() - 1}, bmp);
    host.previewChanged();
}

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

}  // namespace mq
