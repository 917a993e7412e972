// Canvas24's polygon and ellipse, drawn from the runs of shape_spans.h.
#include <array>
#include <cstring>

#include "imaging/canvas24.h"
#include "imaging/shape_spans.h"

namespace mq {

namespace {

// Sixteen pixels of one colour, laid 48 bytes at a time rather than one byte
// at a time: the large shapes and boxes of the shape painters are mostly this.
constexpr std::size_t kBlock = 48;
using ColourBlock = std::array<std::uint8_t, kBlock>;

ColourBlock BlockOf(Rgb colour) {
    ColourBlock block;
    for (std::size_t i = 0; i < kBlock; i += 3) {
        block[i] = colour.b;
        block[i + 1] = colour.g;
        block[i + 2] = colour.r;
    }
    return block;
}

void LayRun(std::uint8_t* p, int pixels, const ColourBlock& block) {
    std::size_t bytes = 3 * static_cast<std::size_t>(pixels);
    for (; bytes >= kBlock; bytes -= kBlock, p += kBlock) std::memcpy(p, block.data(), kBlock);
    std::memcpy(p, block.data(), bytes);
}

}  // namespace

void FillSpans(Bitmap& bmp, std::span<const RowSpan> spans, Rgb colour) {
    const ColourBlock block = BlockOf(colour);
    for (const RowSpan& s : spans)
        if (s.x1 > s.x0) LayRun(bmp.pixel(s.x0, s.y), s.x1 - s.x0, block);
}

void FillBox(Bitmap& bmp, int left, int top, int right, int bottom, Rgb colour) {
    if (left >= right) return;
    const ColourBlock block = BlockOf(colour);
    for (int y = top; y < bottom; ++y) LayRun(bmp.pixel(left, y), right - left, block);
}

namespace {

Rect Whole(const Bitmap& bmp) { return {0, 0, bmp.width(), bmp.height()}; }

}  // namespace

void Canvas24::polygon(std::span<const Point> vertices, Rgb fill) {
    if (vertices.empty()) return;
    ShapeSpans spans;
    FillSpans(bmp_, spans.polygonFill(vertices, Whole(bmp_)), fill);
    const Point pen = pen_;
    moveTo(vertices[0].x, vertices[0].y);
    for (std::size_t i = 1; i <= vertices.size(); ++i) {
        const Point& next = vertices[i % vertices.size()];
        lineTo(next.x, next.y);
    }
    pen_ = pen;
}

void Canvas24::ellipse(const Rect& box, std::optional<Rgb> fill, int penWidth) {
    ShapeSpans spans;
    spans.ellipse(box, penWidth, Whole(bmp_));
    if (fill) FillSpans(bmp_, spans.ellipseFill(), *fill);
    FillSpans(bmp_, spans.ellipseRing(), penColour_);
}

}  // namespace mq
