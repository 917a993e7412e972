// Canvas24's polygon and ellipse, drawn from the runs of shape_spans.h.
#include "imaging/canvas24.h"
#include "imaging/shape_spans.h"

namespace mq {

void FillSpans(Bitmap& bmp, std::span<const RowSpan> spans, Rgb colour) {
    for (const RowSpan& s : spans) {
        std::uint8_t* p = bmp.pixel(s.x0, s.y);
        for (int x = s.x0; x < s.x1; ++x, p += 3) {
            p[0] = colour.b;
            p[1] = colour.g;
            p[2] = colour.r;
        }
    }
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
