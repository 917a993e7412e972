#include "imaging/canvas24.h"
#include "imaging/line_walk.h"
#include "imaging/shape_spans.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace mq {

namespace {

// Coordinates are ints, but their differences and products need more room:
// a line may run from one end of the int range to the other.
using Wide = long long;
using Wider = __int128;

// The half-open range [begin, end) of a coordinate kept within [0, size).
struct Span {
    Wide begin, end;
    bool empty() const { return begin >= end; }
};

Span ClipSpan(Wide begin, Wide end, int size) {
    return {std::max<Wide>(begin, 0), std::min<Wide>(end, size)};
}

// The source pixel under the centre of destination pixel d of dstSize.
int StretchSource(Wide d, int srcSize, Wide dstSize) {
    return static_cast<int>((Wider(2 * d + 1) * srcSize) / (Wider(2) * dstSize));
}

void PutPixel(std::uint8_t* p, Rgb c) {
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
}

int ClampToInt(Wide v) { return static_cast<int>(std::clamp<Wide>(v, INT_MIN, INT_MAX)); }

}  // namespace

Rect BlockAt(long long left, long long top, long long width, long long height) {
    return {ClampToInt(left), ClampToInt(top), ClampToInt(left + width), ClampToInt(top + height)};
}

void Canvas24::setPixel(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= bmp_.width() || y >= bmp_.height()) return;
    PutPixel(bmp_.pixel(x, y), colour);
}

void Canvas24::fillRect(const Rect& r, Rgb colour) {
    const Span xs = ClipSpan(r.left, r.right, bmp_.width());
    const Span ys = ClipSpan(r.top, r.bottom, bmp_.height());
    if (xs.empty() || ys.empty()) return;
    FillBox(bmp_, static_cast<int>(xs.begin), static_cast<int>(ys.begin), static_cast<int>(xs.end),
            static_cast<int>(ys.end), colour);
}

void Canvas24::lineTo(int x, int y) {
    const Point from = pen_;
    pen_ = {x, y};
    ForEachLinePixel(from, pen_, {0, 0, bmp_.width(), bmp_.height()},
                     [this](int px, int py) { PutPixel(bmp_.pixel(px, py), penColour_); });
}

void Canvas24::copyBlock(int x, int y, const Bitmap& src, const Rect& from) {
    // Work in source coordinates: a source pixel (sx, sy) lands on
    // (sx + offX, sy + offY) and must lie inside both pictures.
    const Wide offX = Wide(x) - from.left, offY = Wide(y) - from.top;
    const Span xs = ClipSpan(std::max<Wide>(from.left, -offX),
                             std::min<Wide>(from.right, bmp_.width() - offX), src.width());
    const Span ys = ClipSpan(std::max<Wide>(from.top, -offY),
                             std::min<Wide>(from.bottom, bmp_.height() - offY), src.height());
    if (xs.empty() || ys.empty()) return;
    const std::size_t bytes = static_cast<std::size_t>(xs.end - xs.begin) * 3;
    auto copyRow = [&](Wide sy) {
        std::memmove(bmp_.pixel(int(xs.begin + offX), int(sy + offY)),
                     src.pixel(int(xs.begin), int(sy)), bytes);
    };
    // Within one picture, a block moving down must copy its lower rows first.
    if (&src == &bmp_ && offY > 0) {
        for (Wide sy = ys.end - 1; sy >= ys.begin; --sy) copyRow(sy);
    } else {
        for (Wide sy = ys.begin; sy < ys.end; ++sy) copyRow(sy);
    }
}

int StretchPlan::sourceRow(int y) const { return StretchSource(y - toTop, srcHeight, toHeight); }

StretchPlan PlanStretch(const Rect& to, int dstWidth, int dstHeight, int srcWidth, int srcHeight) {
    const Wide dstW = Wide(to.right) - to.left, dstH = Wide(to.bottom) - to.top;
    if (dstW <= 0 || dstH <= 0 || srcWidth <= 0 || srcHeight <= 0) return {};
    const Span xs = ClipSpan(to.left, to.right, dstWidth);
    const Span ys = ClipSpan(to.top, to.bottom, dstHeight);
    if (xs.empty() || ys.empty()) return {};
    StretchPlan plan{int(xs.begin), int(ys.begin), int(xs.end), int(ys.end), {}, to.top, dstH, srcHeight};
    plan.sourceOffsets.resize(static_cast<std::size_t>(xs.end - xs.begin));
    for (std::size_t i = 0; i < plan.sourceOffsets.size(); ++i)
        plan.sourceOffsets[i] = 3 * StretchSource(xs.begin + Wide(i) - to.left, srcWidth, dstW);
    return plan;
}

void Canvas24::stretchDraw(const Rect& to, const Bitmap& src) {
    const StretchPlan plan = PlanStretch(to, bmp_.width(), bmp_.height(), src.width(), src.height());
    for (int y = plan.top; y < plan.bottom; ++y) {
        const std::uint8_t* in = src.row(plan.sourceRow(y));
        std::uint8_t* out = bmp_.pixel(plan.left, y);
        for (const int offset : plan.sourceOffsets) {
            std::memcpy(out, in + offset, 3);
            out += 3;
        }
    }
}

}  // namespace mq
