// Cells of picture strips (brush tips, paper tiles, frame pieces).
#pragma once

#include "imaging/picture.h"

namespace mq {

// Copies the w x h cell in column `col` and row `row` of `strip` (from
// (col·w, row·h) to ((col + 1)·w, (row + 1)·h)) onto `dst` at (0, 0). `dst`
// is sized by the caller; parts of the cell outside either picture are left
// out.
void GetImageListTile(const Bitmap& strip, Bitmap& dst, int w, int h, int col, int row);

}  // namespace mq
