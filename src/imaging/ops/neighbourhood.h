// In-place filters that compute each pixel from a window around it.
#pragma once

#include "imaging/picture.h"

namespace mq {

// The "Soften edges" filter: inner pixels become (c + 2 * mean of the 3 x 3
// window) div 3, edge pixels the mean of three along the edge, corners stay.
void SoftenImage(Bitmap& bmp);

}  // namespace mq
