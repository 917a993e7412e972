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
