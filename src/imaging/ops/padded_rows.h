// The padded copies that windowed filters read instead of testing borders.
//
// A padded copy is a white picture `margin` pixels larger on every side into
// which the picture is drawn four times, at (0, 0), (margin, 0), (0, margin)
// and (margin, margin). The last drawing wins, so the picture itself sits at
// (margin, margin), the top and left margins hold the picture's own first
// rows and columns (white where the picture is narrower than the margin) and
// the right and bottom margins stay white. The filters here build only the
// padded rows their windows need, one at a time, with the same content.
#pragma once

#include <cstdint>

#include "imaging/picture.h"

namespace mq {

// The picture row (or column) that padded row (or column) `padded` holds,
// or -1 where the padded copy is white.
int PaddedSourceIndex(int padded, int size, int margin);

// Writes padded row `paddedY` of bmp's padded copy, (width + 2 margin)
// pixels, into out.
void BuildPaddedRow(const Bitmap& bmp, int margin, int paddedY, std::uint8_t* out);

}  // namespace mq
