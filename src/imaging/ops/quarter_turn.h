// Quarter turns of a whole picture.
#pragma once

#include "imaging/picture.h"

namespace mq {

// Gives `dst` the size of `src` turned (width = src height, height = src
// width) and copies `src` into it a quarter turn clockwise when
// direction > 0, counter-clockwise otherwise.
void Rotate90Copy(int direction, const Bitmap& src, Bitmap& dst);

// Turns `bmp` a quarter turn in place: clockwise when degrees is 90,
// counter-clockwise for any other value (the callers pass 90 and -90).
void Rotate90InPlace(Bitmap& bmp, int degrees);

}  // namespace mq
