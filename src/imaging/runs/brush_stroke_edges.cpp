// The brush-stroke edges of the "Brushstrokes" frame: the four sides of the
// framed result painted over with strokes that fade into the picture.
#include <algorithm>
#include <cstdint>

#include "imaging/canvas24.h"
#include "imaging/runs/last_step.h"

namespace mq {

namespace {

enum class Side { Top, Bottom, Left, Right };

struct SidePainting {
    Side side;
    int p1Base, p1Cap, p3, p5;  // P1 = min(B div 3 + base, cap)
};

constexpr SidePainting kSides[] = {
    {Side::Top, 20, 120, 40, 190},
    {Side::Bottom, 20, 120, 40, 190},
    {Side::Left, 18, 100, 55, 230},
    {Side::Right, 18, 100, 55, 230},
};

Rect BandOf(Side side, int band, int w, int h) {
    switch (side) {
    case Side::Top:
        return {0, 0, w, std::min(band, h)};
    case Side::Bottom:
        return {0, std::max(0, h - band), w, h};
    case Side::Left:
        return {0, 0, std::min(band, w), h};
    default:
        return {std::max(0, w - band), 0, w, h};
    }
}

// The picture's share, in percent, at position k of the strip (counted
// from its first row or column), or -1 where the canvas is taken as it is.
int PictureShare(Side side, int k, int half) {
    const bool outerFirst = side == Side::Top || side == Side::Left;
    int d;
    if (outerFirst) {
        if (k <= half + 1) return -1;
        d = k - half;
    } else {
        if (k > half) return -1;
        d = half - k;
    }
    return d <= 20 ? 5 * d : 100;
}

// Lays the painted canvas over its band of the result.
void MergeBand(Bitmap& result, const Rect& band, const Bitmap& canvas, Side side, int half) {
    const bool rows = side == Side::Top || side == Side::Bottom;
    for (int y = band.top; y < band.bottom; ++y) {
        std::uint8_t* out = result.pixel(band.left, y);
        const std::uint8_t* paint = canvas.row(y - band.top);
        for (int x = band.left; x < band.right; ++x, out += 3, paint += 3) {
            const int share = PictureShare(side, rows ? y - band.top : x - band.left, half);
            if (share == 100) continue;
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(
                    share < 0 ? paint[c] : (out[c] * share + paint[c] * (100 - share)) / 100);
        }
    }
}

}  // namespace

void PaintBrushStrokeEdges(Bitmap& result, const FrameChoice& frame, FrameTools& tools) {
    const int band = std::max(10, 2 * (FrameMargin(frame) / 2));
    const int half = band / 2;
    tools.beginStrokeEdges();
    for (const SidePainting& s : kSides) {
        const Rect r = BandOf(s.side, band, result.width(), result.height());
        Bitmap source(r.right - r.left, r.bottom - r.top);
        Canvas24(source).copyBlock(0, 0, result, r);
        Bitmap canvas(source.width(), source.height());
        Canvas24(canvas).fillRect({0, 0, canvas.width(), canvas.height()}, frame.fill);
        tools.paintStrokes(source, canvas, {std::min(band / 3 + s.p1Base, s.p1Cap), 150, s.p3, 0, s.p5});
        MergeBand(result, r, canvas, s.side, half);
    }
    tools.endStrokeEdges();
}

}  // namespace mq
