// What the mosaics measure at a trial spot: the means of source and
// painting and how far they are apart, over the window of columns x - s div
// 2 .. x + s div 2 and the same rows, of which only columns 1 .. W - 1 and
// rows 1 .. H - 1 count.
#pragma once

#include "imaging/picture.h"

namespace mq {

// Whether a spot gets its shape: the painting there is further from the
// source than the source's own spread (its mean deviation plus 15) and the
// margin P1, strictly, or the canvas there is still nearly white (every
// channel's mean above 250).
bool MosaicShapeLaid(long long spread, long long mismatch, Rgb dstMean, int p1);

// The trial of Src and Dst (of one size) at a spot: whether its shape is
// laid by MosaicShapeLaid with margin p1, and then its colour, the source's
// mean there. Only as much is measured as the answer needs: a painting no
// further from the source than 15 + p1 lays nothing whatever the spread,
// and a white canvas lays the shape whatever it is.
struct MosaicTrial {
    bool laid = false;
    Rgb colour;  // when laid
    bool operator==(const MosaicTrial&) const = default;
};
MosaicTrial TryMosaicSpot(const Bitmap& src, const Bitmap& dst, int x, int y, int s, int p1);

}  // namespace mq
