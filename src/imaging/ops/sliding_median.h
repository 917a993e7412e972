// The per-channel median of large clipped windows by sliding histograms.
//
// One 256-bin histogram per channel follows the window as it moves one
// pixel at a time, in a snake down a block of pixels: the samples that
// enter are counted in, those that leave counted out, so a step costs the
// window's side rather than its area. The median is tracked from one
// window to the next with the count of samples below it, which moves only
// by the few bins the photograph's values change by.
#pragma once

#include "imaging/picture.h"

namespace mq {

// The pixels of columns x0 .. x1 - 1 and rows y0 .. y1 - 1.
struct MedianBlock {
    int x0, x1, y0, y1;
};

// Writes into `result` the medians of the block's pixels: for the window of
// (2 radius + 1) x (2 radius + 1) pixels around each pixel, clipped to the
// picture, the middle sample of each channel, or the mean of the two middle
// ones (truncated) where the clipped window holds an even number of samples.
void SlidingMedianBlock(const Bitmap& bmp, int radius, Bitmap& result, MedianBlock block);

}  // namespace mq
