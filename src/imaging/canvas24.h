// Drawing on a working picture: our own small deterministic rasteriser.
//
// The engines draw with the classic desktop drawing rules, and this is where
// those rules are defined once:
//   - every write is clipped to the picture, so callers may draw anywhere;
//   - rectangles are half-open: left and top inside, right and bottom outside;
//   - a line includes its start point and excludes its end point;
//   - a block copy clips the source rectangle to the source picture and the
//     destination to the target, copying only what lies inside both;
//   - a stretch maps destination pixel d (counted from the rectangle's edge)
//     to source pixel (2·d + 1)·srcSize div (2·dstSize), the source pixel
//     under the centre of the destination pixel.
// Colours are given as red, green, blue and stored as B G R.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "imaging/picture.h"

namespace mq {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// A half-open rectangle: (left, top) is inside, (right, bottom) is not. A
// rectangle whose right is not beyond its left (or bottom beyond top) is empty.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

// The block of width x height pixels whose top-left corner is (left, top),
// its edges kept within the int range (no picture reaches beyond it).
Rect BlockAt(long long left, long long top, long long width, long long height);

// The nearest-neighbour stretch of a whole 24-bit picture of srcWidth x
// srcHeight into `to` on a destination of dstWidth x dstHeight: the
// destination pixels [left, right) x [top, bottom) it covers there, and the
// source pixel under the centre of each, (2d + 1) x srcSize div (2 dstSize)
// of the destination offset d within `to`.
struct StretchPlan {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<int> sourceOffsets;  // bytes into a source row, for columns left..right-1
    int sourceRow(int y) const;      // for a row in top..bottom-1

    long long toTop = 0, toHeight = 0;
    int srcHeight = 0;
};
StretchPlan PlanStretch(const Rect& to, int dstWidth, int dstHeight, int srcWidth, int srcHeight);

class Canvas24 {
public:
    explicit Canvas24(Bitmap& target) : bmp_(target) {}

    Bitmap& bitmap() { return bmp_; }

    // Writes one pixel; a pixel outside the picture is left out.
    void setPixel(int x, int y, Rgb colour);

    // Fills the pixels of `r` that lie inside the picture.
    void fillRect(const Rect& r, Rgb colour);

    // The pen: its position and the colour lines are drawn in (black at first).
    void setPenColour(Rgb colour) { penColour_ = colour; }
    Rgb penColour() const { return penColour_; }
    void moveTo(int x, int y) { pen_ = {x, y}; }
    Point penPosition() const { return pen_; }

    // Draws from the pen position to (x, y), end point excluded, and moves the
    // pen there. Each step advances one pixel along the longer axis; the
    // shorter axis follows i·dMinor/dMajor rounded half up (away from the
    // start), so horizontal, vertical and 45-degree lines are exact.
    void lineTo(int x, int y);

    // The bit-block copy: the block `from` of `src` goes to the picture with
    // its top-left corner at (x, y). `src` may be this canvas's own picture;
    // overlapping blocks copy as if through a buffer.
    void copyBlock(int x, int y, const Bitmap& src, const Rect& from);

    // Stretches the whole of `src` into `to`, nearest neighbour (see above).
    void stretchDraw(const Rect& to, const Bitmap& src);

    // The surface flood fill: the pixels of colour `surface` connected to
    // (x, y) through edge neighbours take `fill`. Nothing changes when (x, y)
    // lies outside the picture or is not `surface`. Works through an explicit
    // stack of row spans, so no region is too large (canvas24_flood_fill.cpp).
    void floodFill(int x, int y, Rgb surface, Rgb fill);
    // Shapes (canvas24_shapes.cpp; shape_spans.h gives their rules): the
    // even-odd fill of the polygon in `fill`, then its 1-pixel outline in
    // the pen colour; the pen position is kept.
    void polygon(std::span<const Point> vertices, Rgb fill);
    // The ellipse in `box`, right and bottom excluded: the inside in `fill`
    // (none: left as it is) and a ring `penWidth` wide in the pen colour.
    void ellipse(const Rect& box, std::optional<Rgb> fill, int penWidth = 1);

private:
    Bitmap& bmp_;
    Point pen_{};
    Rgb penColour_{};
};

}  // namespace mq
