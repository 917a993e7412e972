// The brush-stroke edges of the "Brushstrokes" frame: the four sides of the
// framed result painted over with strokes that fade into the picture.
#include <algorithm>
#include <cstdint>

#include "imaging/canvas24.h"
#include "imaging/finish/last_step.h"

namespace mq {

namespace {

using Side = StrokeSide;

constexpr Side kSides[] = {Side::Top, Side::Bottom, Side::Left, Side::Right};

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

}  // namespace

EffectParameters StrokeEdgeParameters(StrokeSide side, int band) {
    if (side == Side::Top || side == Side::Bottom) return {std::min(band / 3 + 20, 120), 150, 40, 0, 190};
    return {std::min(band / 3 + 18, 100), 150, 55, 0, 230};
}

void MergeStrokeBand(Bitmap& result, const Rect& band, const Bitmap& canvas, StrokeSide side, int half) {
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

void PaintBrushStrokeEdges(Bitmap& result, const FrameChoice& frame, FrameTools& tools) {
    const int band = std::max(10, 2 * (FrameMargin(frame) / 2));
    const int half = band / 2;
    tools.beginStrokeEdges();
    for (const Side side : kSides) {
        const Rect r = BandOf(side, band, result.width(), result.height());
        Bitmap source(r.right - r.left, r.bottom - r.top);
        Canvas24(source).copyBlock(0, 0, result, r);
        Bitmap canvas(source.width(), source.height());
        Canvas24(canvas).fillRect({0, 0, canvas.width(), canvas.height()}, frame.fill);
        tools.paintStrokes(source, canvas, StrokeEdgeParameters(side, band));
        MergeStrokeBand(result, r, canvas, side, half);
    }
    tools.endStrokeEdges();
}

}  // namespace mq
