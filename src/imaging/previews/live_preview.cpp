/*
 * Cuts the square crop that a preview renders and puts a finished rendering into the 200 x 200
 * shown picture with its double outline.
 */
#include "imaging/previews/live_preview.h"

#include "imaging/canvas24.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/preview.h"

namespace mq {

Bitmap PreviewSquare(const Bitmap* picture, int left, int top, int side) {
    Bitmap square(side, side);
    // With no picture or an empty one, the square stays as constructed. Otherwise the block from
    // (left, top) is copied to its corner.
    if (picture && !picture->empty()) Canvas24(square).copyBlock(0, 0, *picture, BlockAt(left, top, side, side));
    return square;
}

void ShowPreviewRendering(const Bitmap& rendering, int zoom, int effect, Bitmap& shown) {
    shown.setSize(kPreviewSide, kPreviewSide);
    if (zoom == 100) {
        // At zoom 100 the crop side is 20000 / 100 = 200, already the shown size, so the inner
        // block is copied as it is.
        Canvas24(shown).copyBlock(1, 1, rendering, {1, 1, 198, 198});
    } else {
        // At zoom 50, for example, a 400 x 400 rendering is scaled down to 200 x 200.
        ResampleBilinear(rendering, shown);
        Sharpen3x3(shown);
    }
    if (effect == 0) SoftenImage(shown);
    DrawPreviewOutline(shown, 1, 1, 198, 198);
    DrawPreviewOutline(shown, 0, 0, 199, 199);
}

}  // namespace mq
