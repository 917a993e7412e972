/*
 * Pads a picture for linear halftoning by copying it into the centre of a larger bitmap and
 * filling each margin from the bitmap itself.
 */
#include "imaging/runs/halftone_padding.h"

#include "imaging/canvas24.h"

namespace mq {

Bitmap PadWithShiftedMargins(const Bitmap& src, int margin) {
    // For example, a margin of 25 around a 100 x 80 source gives 150 x 130.
    const int w = src.width() + 2 * margin, h = src.height() + 2 * margin;
    Bitmap padded(w, h);
    Canvas24 canvas(padded);
    canvas.copyBlock(margin, margin, src, BlockAt(0, 0, src.width(), src.height()));
    // Each later copy reads from padded, so the top strip picks up the left margin's columns in
    // its corner.
    canvas.copyBlock(0, 0, padded, BlockAt(margin, 0, margin, h));                        // left
    canvas.copyBlock(0, 0, padded, BlockAt(0, margin, w, margin));                        // top
    canvas.copyBlock(w - margin, 0, padded, BlockAt(w - 2 * margin, 0, margin, h));       // right
    canvas.copyBlock(0, h - margin, padded, BlockAt(0, h - 2 * margin, w, margin));       // bottom
    return padded;
}

}  // namespace mq
