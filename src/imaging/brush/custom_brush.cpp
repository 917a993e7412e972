/*
 * Frames a picture centred in a square whose side is 142 % of the picture's longer side.
 */
#include "imaging/brush/custom_brush.h"

#include <algorithm>

#include "imaging/canvas24.h"

namespace mq {

Bitmap FramedCustomBrush(const Bitmap& picture) {
    const int side = std::max(picture.width(), picture.height()) * 142 / 100;
    Bitmap square(side, side);
    // A 100 x 50 picture gives side 142 and is placed at (21, 46).
    Canvas24(square).copyBlock((side - picture.width()) / 2, (side - picture.height()) / 2, picture,
                               {0, 0, picture.width(), picture.height()});
    return square;
}

}  // namespace mq
