#include "imaging/ops/quarter_turn.h"

#include <algorithm>
#include <cstddef>

namespace mq {

namespace {

// Both pictures are within the row-table limits, so a turn never yields a
// picture the other operations refuse.
void CheckTurnLimits(const Bitmap& src) {
    CheckPictureLimits(src.width(), src.height());
    CheckPictureLimits(src.height(), src.width());
}

// Source pixel (x, y) of a W x H picture goes to column H - 1 - y of row x
// (clockwise) or to column y of row W - 1 - x (counter-clockwise) of `out`,
// which is H x W and a different picture.
void TurnInto(const Bitmap& src, Bitmap& out, bool clockwise) {
    const int w = src.width(), h = src.height();
    // Square tiles keep the column-wise side of the copy inside the cache.
    constexpr int kTile = 64;
    const std::ptrdiff_t step = clockwise ? -3 : 3;
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(y0 + kTile, h);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(x0 + kTile, w);
            for (int x = x0; x < x1; ++x) {
                // Down the source column, along the destination row.
                const std::uint8_t* in = src.pixel(x, y0);
                std::uint8_t* to =
                    out.pixel(clockwise ? h - 1 - y0 : y0, clockwise ? x : w - 1 - x);
                for (int y = y0; y < y1; ++y, in += src.stride(), to += step) {
                    to[0] = in[0];
                    to[1] = in[1];
                    to[2] = in[2];
                }
            }
        }
    }
}

}  // namespace

void Rotate90Copy(int direction, const Bitmap& src, Bitmap& dst) {
    if (&src == &dst) return Rotate90InPlace(dst, direction > 0 ? 90 : -90);
    CheckTurnLimits(src);
    // A destination that already has the turned size is filled where it is.
    dst.setSize(src.height(), src.width());
    TurnInto(src, dst, direction > 0);
}

void Rotate90InPlace(Bitmap& bmp, int degrees) {
    CheckTurnLimits(bmp);
    // The picture is read once, as a whole, into the turned copy.
    Bitmap turned(bmp.height(), bmp.width());
    TurnInto(bmp, turned, degrees == 90);
    bmp = std::move(turned);
}

}  // namespace mq
