// The darkened corners of the vintage photograph.
#pragma once

#include <vector>

#include "imaging/host.h"
#include "imaging/picture.h"

namespace mq {

// The grey of every pixel of a W x H vignette mask, row by row. The mask is
// white, with rings i = 0 .. R (R = max(W, H) div 2) laid over it: ring i is
// the outline of the ellipse in the rectangle (-i, -i) - (W + i, H + i),
// two pixels wide, grey (R - i * 16 div 10) * 255 div R, black below 0. The
// rings lie one apart and each covers half of the one before, so a pixel
// whose centre lies outside the ellipses 0 .. k - 1 and on or inside ellipse
// k takes ring k's grey; inside ring 0 the mask stays white. Ring 0 touches
// the middle of each edge, so only the corners darken. A picture whose
// larger side is one pixel has only ring 0, which is white.
// With a host, the events are let in every 64 rows.
std::vector<std::uint8_t> VignetteMask(int width, int height, RenderHost* host = nullptr);

// Every channel c of every pixel becomes c * (the mask's grey) div 256; with
// a host, the events are let in every 64 rows of the mask and of the picture.
void AddVignette(Bitmap& picture, RenderHost* host = nullptr);

}  // namespace mq
