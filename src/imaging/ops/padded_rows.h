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
#include <vector>

#include "imaging/picture.h"

namespace mq {

// The picture row (or column) that padded row (or column) `padded` holds,
// or -1 where the padded copy is white.
int PaddedSourceIndex(int padded, int size, int margin);

// Writes padded row `paddedY` of bmp's padded copy, (width + 2 margin)
// pixels, into out.
void BuildPaddedRow(const Bitmap& bmp, int margin, int paddedY, std::uint8_t* out);

// The padded rows of windows moving down a picture, kept in a ring of `slots`
// rows. Padded row y is built when first asked for, together with the rows
// before it not built yet (from `first` on), so rows are asked for in order;
// a row stays until `slots` later rows have been built.
class PaddedRowRing {
public:
    PaddedRowRing(const Bitmap& bmp, int margin, int slots, int first = 0);

    const std::uint8_t* row(int y);

private:
    std::uint8_t* slot(int y);

    const Bitmap& bmp_;
    int margin_;
    int slots_;
    std::size_t bytes_;
    std::vector<std::uint8_t> ring_;
    int built_;
};

}  // namespace mq
