// The stretch of a picture into the settings panel's preview that
// ShowInPreview draws, over and over while engines work: the pixels of
// Canvas24::stretchDraw into (1, 1) - (width - 1, height - 1), with the
// source columns and rows found once a call and without dividing.
#pragma once

#include "imaging/picture.h"

namespace mq {

// Stretches `bmp` into `preview` inside its outermost ring of pixels,
// which stays as it was: with byte shuffles picking up to five pixels at
// a time where the processor has them (SSSE3) and the pixels lie close
// enough, or a word a pixel.
void StretchIntoPreview(Bitmap& preview, const Bitmap& bmp);
void StretchIntoPreviewWith(Bitmap& preview, const Bitmap& bmp, bool shuffles);

// The same for the preview's rows whose source rows lie within first ..
// end - 1 of `bmp`, and with `lowestToo` its lowest stretched row; the
// other rows stay as they were.
void StretchRowsIntoPreview(Bitmap& preview, const Bitmap& bmp, int first, int end, bool lowestToo = false);
void StretchRowsIntoPreviewWith(Bitmap& preview, const Bitmap& bmp, int first, int end, bool shuffles,
                                bool lowestToo = false);

// Whether the processor has the byte shuffles.
bool PreviewStretchShuffles();

}  // namespace mq
