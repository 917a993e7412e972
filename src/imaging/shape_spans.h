// The pixels of a polygon or an ellipse, as runs along rows: the drawing rules
// of Canvas24's polygon and ellipse, for callers that need to visit a shape's
// pixels before (or instead of) painting them.
//
// Polygon: vertices sit on pixel corners' grid, pixel (x, y) standing for the
// point (x, y). The fill holds the pixels whose centre (x + 0.5, y + 0.5) lies
// inside by the even-odd rule, so crossing edges give two triangles and a
// rectangle's right and bottom edges stay outside. The 1-pixel outline is
// Canvas24::lineTo from each vertex to the next and from the last back to
// the first; it adds the right and bottom edges.
//
// Ellipse in the box (left, top) - (right, bottom), right and bottom
// excluded: pixel (x, y) is inside when its centre lies in the ellipse that
// touches the box's four edges (in whole numbers: with X = 2x + 1 - left -
// right, Y = 2y + 1 - top - bottom, W and H the box's size, X² H² + Y² W² <=
// W² H²). A 1-pixel pen paints the boundary, the inside pixels with a
// 4-neighbour outside, so its ring keeps to the box and is closed; the brush
// fills what it encloses. A pen of width w is centred on the edge: its ring
// is the ellipse of the box grown by w div 2, less what the boundary of the
// box shrunk by w - w div 2 - 1 encloses.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/canvas24.h"

namespace mq {

// Pixels x0 .. x1 - 1 of row y.
struct RowSpan {
    int y = 0, x0 = 0, x1 = 0;
    bool operator==(const RowSpan&) const = default;
};

// Paints the runs in one colour; runs must lie inside the picture.
void FillSpans(Bitmap& bmp, std::span<const RowSpan> spans, Rgb colour);

// Paints columns left .. right - 1 of rows top .. bottom - 1 in one colour;
// the box must lie inside the picture.
void FillBox(Bitmap& bmp, int left, int top, int right, int bottom, Rgb colour);

// Works out shapes' runs, clipped to a rectangle, row by row from the top and
// left to right within a row, with no two runs of a row touching. It keeps
// its buffers from one shape to the next, so an engine that rasterises many
// shapes holds one.
class ShapeSpans {
public:
    // The even-odd fill of the polygon.
    const std::vector<RowSpan>& polygonFill(std::span<const Point> vertices, const Rect& clip);
    // The fill together with the 1-pixel outline: everything a polygon
    // drawn with pen and brush of one colour paints.
    const std::vector<RowSpan>& polygonCover(std::span<const Point> vertices, const Rect& clip);

    // The ellipse in `box` with a pen of width `penWidth` (0: no pen):
    // ellipseFill() then holds what the brush paints and ellipseRing() what
    // the pen paints.
    void ellipse(const Rect& box, int penWidth, const Rect& clip);
    const std::vector<RowSpan>& ellipseFill() const { return fill_; }
    const std::vector<RowSpan>& ellipseRing() const { return ring_; }

private:
    void addFill(std::span<const Point> vertices, const Rect& clip);
    void addOutline(std::span<const Point> vertices, const Rect& clip);
    static constexpr std::size_t kFewEdges = 8;
    void mergeRuns();
    void fewEdgeRuns(std::span<const Point> vertices, const Rect& clip, bool outline);
    // Shapes at most this many columns wide are worked out as rows of bits.
    static constexpr int kBitColumns = 256;
    bool narrowRuns(std::span<const Point> vertices, const Rect& clip, bool outline);
    template <int Words>
    void bitRuns(std::span<const Point> vertices, const Rect& columns, bool outline);

    std::vector<RowSpan> runs_;
    std::vector<RowSpan> fill_;
    std::vector<RowSpan> ring_;
    std::vector<RowSpan> crossings_;  // where edges cross the rows' centre lines
    std::vector<RowSpan> scratch_;
    std::vector<int> rowStarts_;
    struct ColumnRun {
        int x0, x1;
    };
    std::vector<ColumnRun> rowCells_;  // a few edges' runs, in rows of fixed room
    std::vector<int> rowCounts_;
    std::vector<std::uint64_t> rowBits_;  // a narrow shape's rows, a few words each
};

}  // namespace mq
