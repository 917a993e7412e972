// The live preview's pictures around a rendering: the crop it renders and
// the 200 x 200 picture it is shown in. The settings panel and mq-render's
// preview:N share them.
#pragma once

#include "imaging/picture.h"

namespace mq {

inline constexpr int kPreviewSide = 200;

// The crop side at a preview zoom in percent (25..100): 200 at 100 %.
inline int PreviewCropSide(int zoom) { return 20000 / zoom; }

// The square of `picture` whose top-left corner is (left, top), of side
// `side`; white where it reaches beyond the picture (a source smaller than
// the crop, or none at all).
Bitmap PreviewSquare(const Bitmap* picture, int left, int top, int side);

// Shows a rendering in the 200 x 200 preview picture: at zoom 100 its
// pixels 1..197 one to one, otherwise resampled bilinearly to 200 x 200 and
// sharpened once; effect 0's shown picture is softened (the counterpart of
// its full run's softening); then the black double border along rings 0
// and 1.
void ShowPreviewRendering(const Bitmap& rendering, int zoom, int effect, Bitmap& shown);

}  // namespace mq
