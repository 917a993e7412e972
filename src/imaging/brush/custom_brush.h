// The user's brush tip for the brush-stroke effects: the chosen picture in
// the middle of a white square 42 % larger than its longer side, so the tip
// fades out to white before its border.
#pragma once

#include "imaging/picture.h"

namespace mq {

Bitmap FramedCustomBrush(const Bitmap& picture);

}  // namespace mq
