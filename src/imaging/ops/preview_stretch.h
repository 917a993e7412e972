// The stretch of a picture into the settings panel's preview that
// ShowInPreview draws, over and over while engines work: the pixels of
// Canvas24::stretchDraw into (1, 1) - (width - 1, height - 1), with the
// source columns and rows found once a call and without dividing, and the
// pixels copied as whole words.
#pragma once

#include "imaging/picture.h"

namespace mq {

// Stretches `bmp` into `preview` inside its outermost ring of pixels,
// which stays as it was.
void StretchIntoPreview(Bitmap& preview, const Bitmap& bmp);

}  // namespace mq
