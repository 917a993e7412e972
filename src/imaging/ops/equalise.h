// The two operations behind the automatic contrast: a per-channel histogram
// equalisation tempered by raising the counts to a power below 1, and an
// adaptive sharpening whose gain grows with a pixel's colour difference
// from its 5 x 5 surroundings.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/host.h"
#include "imaging/picture.h"

namespace mq {

using Histogram = std::array<std::int32_t, 256>;

// Counts the red, green and blue values of every pixel.
void GetHistograms(const Bitmap& bmp, Histogram& red, Histogram& green, Histogram& blue);

// The running sums of the weights, C[i] = C[i - 1] + W[i], in single
// precision.
std::array<float, 256> CumulateHistogram(const std::array<float, 256>& weights);

// Remaps each channel through its cumulative histogram of count^Exponent
// weights (single precision), scaled so that the sum of all weights maps to
// 255 and truncated. Exponent 1 is plain equalisation; smaller exponents
// spread the tones less.
void EqualizeHistogram(Bitmap& bmp, float exponent);

// Writes into Dst (at least Src's size) the sharpened pixels of Src that lie
// at least two pixels in from every edge; Dst's outer two rings are not
// written. M is the sum of 16 pixels of the 5 x 5 window (the centre column
// and the diagonal dx = dy left out) divided by 24, T the absolute summed
// difference of the three channels from their M, div 3, and every channel
// becomes c + (c - M) * T div (256 - Amount), clamped. Pixels are done top to
// bottom, left to right; when Src and Dst are the same picture, as the
// callers pass them, later windows see the sharpened pixels before them.
// The callers pass amounts below 256; 256 itself is refused. With a host, the
// program's events are let in as the rows go, and a stop seen there ends the
// sharpening at that row, the rows below as they were.
void SharpenImage(const Bitmap& src, Bitmap& dst, int amount, RenderHost* host = nullptr);

}  // namespace mq
