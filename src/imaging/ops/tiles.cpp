#include "imaging/ops/tiles.h"

#include "imaging/canvas24.h"

namespace mq {

void GetImageListTile(const Bitmap& strip, Bitmap& dst, int w, int h, int col, int row) {
    // The strip is already a 24-bit picture and is only read, so the cell is
    // copied straight from it.
    const Rect cell =
        BlockAt(static_cast<long long>(col) * w, static_cast<long long>(row) * h, w, h);
    Canvas24(dst).copyBlock(0, 0, strip, cell);
}

}  // namespace mq
