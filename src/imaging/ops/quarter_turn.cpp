#include "imaging/ops/quarter_turn.h"

#include <algorithm>
#include <cstring>

namespace mq {

namespace {

// Source pixel (x, y) of a W x H picture goes to column H - 1 - y of row x
// (clockwise) or to column y of row W - 1 - x (counter-clockwise). Both
// pictures are within the row-table limits, so the turn never yields a
// picture the other operations refuse.
Bitmap QuarterTurn(const Bitmap& src, bool clockwise) {
    const int w = src.width(), h = src.height();
    CheckPictureLimits(w, h);
    CheckPictureLimits(h, w);
    Bitmap out(h, w);
    // Square tiles keep the column-wise side of the copy inside the cache.
    constexpr int kTile = 64;
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(y0 + kTile, h);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(x0 + kTile, w);
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* row = out.row(clockwise ? x : w - 1 - x);
                for (int y = y0; y < y1; ++y)
                    std::memcpy(row + 3 * (clockwise ? h - 1 - y : y), src.pixel(x, y), 3);
            }
        }
    }
    return out;
}

}  // namespace

void Rotate90Copy(int direction, const Bitmap& src, Bitmap& dst) {
    dst = QuarterTurn(src, direction > 0);
}

void Rotate90InPlace(Bitmap& bmp, int degrees) {
    // The picture is read once, as a whole, into the turned copy.
    bmp = QuarterTurn(bmp, degrees == 90);
}

}  // namespace mq
