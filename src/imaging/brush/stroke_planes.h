// The painting and the source as planes of bytes while the stroke scheme
// paints, so a stroke's trial reads and writes sixteen pixels at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace mq {

// Three planes (red, green, blue) of a picture with a margin of columns on
// either side, wide enough for any tip square placed at a pixel.
class ColourPlanes {
public:
    static constexpr int kMargin = 528;

    explicit ColourPlanes(const Bitmap& bmp);
    void writeTo(Bitmap& bmp) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Channel c (0 red, 1 green, 2 blue) at (x, y); x may reach into the margins.
    std::uint8_t* at(int c, int x, int y) { return plane_[c].data() + offset(x, y); }
    const std::uint8_t* at(int c, int x, int y) const { return plane_[c].data() + offset(x, y); }

private:
    std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x + kMargin);
    }
    int width_, height_;
    std::size_t stride_;
    std::vector<std::uint8_t> plane_[3];
};

// A square tip as rows of bytes padded to sixteen: its coverage values, the
// pixels of the stroke (coverage below 250) and those of them a stroke
// paints (away from the tip's outermost rows and columns).
struct StrokeTipRows {
    int side = 0, stride = 0;
    std::vector<std::uint8_t> coverage, stroke, painted;
    void build(const Bitmap& tip);
};

struct StrokeTrial {
    std::int64_t errorStart;  // the current error before the sum
    int multiplier;
};

// One attempt at (x, y): the tip square has its top-left corner at (x -
// side shr 1, y - side shr 1). Over the stroke's pixels strictly inside the
// picture the stroke colour is the mean of Src, the current error the sum of
// |Src - Dst| over the three channels (from errorStart), the threshold
// (error div 1024) x multiplier, a negative error counting as 0, and the
// trial error the same sum with the stroke blended in, (Dst x a + colour x
// (255 - a)) shr 8, where it paints. When the trial error is below the
// threshold the painted pixels inside Dst take the stroke and true is
// returned.
bool TryStroke(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip, const StrokeTrial& trial,
               int x, int y);

}  // namespace mq
