// Straightforward versions of the neighbourhood filters, written as plainly
// as they can be: a working copy, every window summed pixel by
// pixel, the padded copy drawn four times. The filters' faster forms must
// give the same pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/ops/colour.h"
#include "imaging/picture.h"

namespace mq::test {

// Takes long long so that v + (v - ref) * percent / 100 can be clamped before it is narrowed.
inline int RefClamp(long long v) { return v > 255 ? 255 : v < 0 ? 0 : int(v); }

// No bounds checks: callers keep (x, y) at least one pixel inside the picture.
inline int Sum3x3(const Bitmap& bmp, int x, int y, int c) {
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += bmp.pixel(x + dx, y + dy)[c];
    return sum;
}

template <class F>
Bitmap Inner3x3(const Bitmap& bmp, F value) {
    // Starting from a copy leaves the one-pixel border with its source values. Pictures under 3
    // wide or high come back unchanged.
    Bitmap out = bmp;
    for (int y = 1; y < bmp.height() - 1; ++y)
        for (int x = 1; x < bmp.width() - 1; ++x)
            for (int c = 0; c < 3; ++c)
                out.pixel(x, y)[c] = std::uint8_t(value(Sum3x3(bmp, x, y, c), bmp.pixel(x, y)[c]));
    return out;
}

inline Bitmap ReferenceBlur(const Bitmap& bmp) {
    return Inner3x3(bmp, [](int sum, int) { return sum / 9; });
}

inline Bitmap ReferenceSharpen(const Bitmap& bmp) {
    return Inner3x3(bmp, [](int sum, int c) {
        // 5c minus the mean of the eight neighbours, floored at 0, then divided by 4 and capped. A
        // uniform 100 gives 500 - 100 = 400, which is 100 again.
        int v = 5 * c - (sum - c) / 8;
        if (v < 0) v = 0;
        return std::min(v / 4, 255);
    });
}

inline Bitmap ReferenceSoften(const Bitmap& bmp) {
    // Inner pixels are weighted one third for the pixel and two thirds for the 3 x 3 mean. Edge
    // pixels get the mean of three along their edge, and the four corners keep their source
    // values.
    Bitmap out = Inner3x3(bmp, [](int sum, int c) { return (c + 2 * (sum / 9)) / 3; });
    const int w = bmp.width(), h = bmp.height();
    for (int c = 0; c < 3; ++c) {
        for (int x = 1; x < w - 1; ++x)
            for (int y : {0, h - 1})
                out.pixel(x, y)[c] = std::uint8_t(
                    (bmp.pixel(x - 1, y)[c] + bmp.pixel(x, y)[c] + bmp.pixel(x + 1, y)[c]) / 3);
        for (int y = 1; y < h - 1; ++y)
            for (int x : {0, w - 1})
                out.pixel(x, y)[c] = std::uint8_t(
                    (bmp.pixel(x, y - 1)[c] + bmp.pixel(x, y)[c] + bmp.pixel(x, y + 1)[c]) / 3);
    }
    return out;
}

// A white picture `margin` larger on every side with the picture drawn at
// (0, 0), (margin, 0), (0, margin) and (margin, margin), in that order, or
// with the middle two drawings swapped.
inline Bitmap PaddedByFourDrawings(const Bitmap& bmp, int margin, bool downFirst = false) {
    // Each drawing overwrites what an earlier one left where they overlap. The last margin columns
    // and rows stay white.
    Bitmap padded(bmp.width() + 2 * margin, bmp.height() + 2 * margin);
    const int offsets[4][2] = {{0, 0}, {margin, 0}, {0, margin}, {margin, margin}};
    for (int k : {0, downFirst ? 2 : 1, downFirst ? 1 : 2, 3}) {
        const int ox = offsets[k][0], oy = offsets[k][1];
        for (int y = 0; y < bmp.height(); ++y)
            for (int x = 0; x < bmp.width(); ++x) SetRgb(padded, x + ox, y + oy, GetRgb(bmp, x, y));
    }
    return padded;
}

// The mean of the 80 neighbours of picture pixel (x, y) in the padded copy.
inline int Local80(const Bitmap& padded, int x, int y, int c) {
    int sum = 0;
    // With a margin of 9 the picture pixel (x, y) sits at padded (x + 9, y + 9), so rows and
    // columns x + 5 .. x + 13 form the 9 x 9 window around it. The centre is subtracted before the
    // sum is divided by 80.
    for (int py = y + 5; py <= y + 13; ++py)
        for (int px = x + 5; px <= x + 13; ++px) sum += padded.pixel(px, py)[c];
    return (sum - padded.pixel(x + 9, y + 9)[c]) / 80;
}

inline Bitmap ReferenceLocalContrast(const Bitmap& bmp, int percent, const MeanColour& mean) {
    const Bitmap padded = PaddedByFourDrawings(bmp, 9);
    // Channel index 0 pairs with the blue mean and 2 with the red one.
    const long long means[3] = {mean.blue, mean.green, mean.red};
    Bitmap out = bmp;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                // For example a local mean of 90 and a picture mean of 60 give ref (180 + 60) / 3
                // = 80. At 50 percent, v = 100 becomes 100 + 20 * 50 / 100 = 110.
                const long long ref = (2 * Local80(padded, x, y, c) + means[c]) / 3;
                const int v = bmp.pixel(x, y)[c];
                out.pixel(x, y)[c] = std::uint8_t(RefClamp(v + (v - ref) * percent / 100));
            }
    return out;
}

inline Bitmap ReferenceSelectiveSmooth(const Bitmap& bmp, int percent, const MeanColour& mean) {
    const Bitmap padded = PaddedByFourDrawings(bmp, 9);
    const long long means[3] = {mean.blue, mean.green, mean.red};
    Bitmap out = bmp;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            long long d[3];
            bool standsOut = false;
            for (int c = 0; c < 3; ++c) {
                d[c] = bmp.pixel(x, y)[c] - Local80(padded, x, y, c);
                // One channel differing from its local mean by more than half its picture mean
                // marks the whole pixel.
                if (std::llabs(d[c]) > means[c] / 2) standsOut = true;
            }
            for (int c = 0; c < 3; ++c) {
                const int v = bmp.pixel(x, y)[c];
                out.pixel(x, y)[c] = std::uint8_t(
                    RefClamp(standsOut ? v + d[c] * percent / 100 : v - d[c] * percent / 100));
            }
        }
    return out;
}

}  // namespace mq::test
