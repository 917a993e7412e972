// The stretch of a picture into the settings panel's preview that
// ShowInPreview draws, over and over while engines work: the pixels of
// Canvas24::stretchDraw into (1, 1) - (width - 1, height - 1), each row's
// pixels fetched eight at a time where the processor has AVX2.
#pragma once

#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// Stretches `bmp` into `preview` inside its outermost ring of pixels,
// which stays as it was, at the widest vectors the processor has or at
// `vectors` (16 bytes: one pixel at a time).
void StretchIntoPreview(Bitmap& preview, const Bitmap& bmp);
void StretchIntoPreviewWith(Bitmap& preview, const Bitmap& bmp, VectorWidth vectors);

}  // namespace mq
