// The padded picture linear halftoning turns.
#pragma once

#include "imaging/picture.h"

namespace mq {

inline constexpr int kHalftonePadding = 25;

// A picture `margin` pixels larger on every side, holding src at (margin,
// margin). Each margin is filled with a shifted copy (not a mirror image) of
// the `margin` columns or rows beside it, over the whole height or width, in
// the order left, top, right, bottom, so the corners take what the earlier
// copies put there.
Bitmap PadWithShiftedMargins(const Bitmap& src, int margin);

}  // namespace mq
