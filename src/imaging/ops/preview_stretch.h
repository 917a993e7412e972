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

// Whether the processor has the byte shuffles.
bool PreviewStretchShuffles();

}  // namespace mq
