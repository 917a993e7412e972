// The horizontal triptych: the picture cut into three panels of equal width
// set side by side on the fill colour, each with a soft shadow along its top
// and left edges.
#pragma once

#include "imaging/picture.h"

namespace mq {

// Darkens the panel (left, top) .. (right, bottom), right and bottom
// excluded, along its top ten rows and left ten columns: 80 at the edge, 8
// less a pixel inward, split along the diagonal; channels stop at 0. The
// parts outside the picture are left out.
void AddPanelShadow(Bitmap& bmp, int left, int top, int right, int bottom);

// Replaces `bmp` (BW x BH) by the triptych on a canvas of (BW + 2 D + M - 1)
// x (BH + M) in `fill`: panel k holds columns k P .. k P + P - 1 (P = BW div
// 3) and rows 0 .. BH - 2 of the picture, placed at (M div 2 + k (P + D),
// M div 2) with its shadow. A canvas with no pixels leaves `bmp` as it is.
void AddTriptych(Bitmap& bmp, int margin, int distance, Rgb fill);

}  // namespace mq
