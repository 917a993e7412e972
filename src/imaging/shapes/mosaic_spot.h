// What the mosaics measure at a trial spot: the means of source and
// painting and how far they are apart, over the window of columns x - s div
// 2 .. x + s div 2 and the same rows, of which only columns 1 .. W - 1 and
// rows 1 .. H - 1 count.
#pragma once

#include "imaging/picture.h"

namespace mq {

struct MosaicSpot {
    long long measured = 0;  // pixels measured
    Rgb srcMean, dstMean;    // each channel's sum div measured
    // The mean over the pixels of the summed channel distances of the source
    // from its mean, plus 15; of the painting from the source.
    long long spread = 0, mismatch = 0;
    bool operator==(const MosaicSpot&) const = default;
};

// Src and Dst of one size; nothing measured gives all zeros.
MosaicSpot MeasureMosaicSpot(const Bitmap& src, const Bitmap& dst, int x, int y, int s);

}  // namespace mq
