// The Sobel gradient of a picture's grey values, walked row by row.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/picture.h"

namespace mq {

// The grey value of a pixel (bytes B G R): (30 R + 59 G + 11 B) div 100.
inline int SketchGrey(const std::uint8_t* bgr) { return (30 * bgr[2] + 59 * bgr[1] + 11 * bgr[0]) / 100; }

// The gradient at one pixel from the grey values a b c (row above), d e f
// (its own row) and g h i (row below): Gx = (a - c + 2d - 2f + g - i) div 4,
// Gy = (a + 2b + c - g - 2h - i) div 4, each within -255 .. 255 since grey
// values are, and the edge strength M = (|Gx| + |Gy|) div 2.
struct SobelGradient {
    int gx = 0;
    int gy = 0;
    int strength = 0;
    int grey = 0;  // e, the pixel's own grey value

    // Edges at 45 degrees and flat areas, where the two components have
    // equal magnitudes or magnitudes 1 apart, have no direction to stroke.
    bool diagonal() const { return std::abs(std::abs(gx) - std::abs(gy)) <= 1; }
};

// The grey values of three consecutive rows of a picture, so that every
// pixel's grey is worked out once however many windows it falls in.
class SobelRows {
public:
    explicit SobelRows(const Bitmap& src);

    // Centres the window on row y (1 .. height - 2); moving on to the next
    // row reuses the two rows it shares with the last.
    void moveTo(int y);

    // The gradient at column x (1 .. width - 2) of the current row.
    SobelGradient at(int x) const {
        const int a = above_[x - 1], b = above_[x], c = above_[x + 1];
        const int d = centre_[x - 1], e = centre_[x], f = centre_[x + 1];
        const int g = below_[x - 1], h = below_[x], i = below_[x + 1];
        SobelGradient s;
        s.gx = (a - c + 2 * d - 2 * f + g - i) / 4;
        s.gy = (a + 2 * b + c - g - 2 * h - i) / 4;
        s.strength = (std::abs(s.gx) + std::abs(s.gy)) / 2;
        s.grey = e;
        return s;
    }

private:
    void fill(int* greys, int y) const;

    const Bitmap& src_;
    std::vector<int> greys_;
    int* above_;
    int* centre_;
    int* below_;
    int centreRow_ = -1;
};

}  // namespace mq
