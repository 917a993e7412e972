/*
 * Keeps one retouch stroke from press to release. begin sizes the mask to the result, builds the
 * tip and keeps a whole copy of the result; each stamp marks the mask and draws the trace on the
 * result; FinishStroke restores the copy, renders the effect only over the painted box, blends it
 * in through the mask and ends the stroke. The calls must come in that order, since FinishStroke
 * reads the copy and mask that begin sets up.
 */
#include "imaging/brush/retouch_stroke.h"

#include <cmath>

#include "imaging/ops/crop_resample.h"

namespace mq {

namespace {

constexpr int kBoxMargin = 10;

Bitmap PartOf(const Bitmap& picture, int left, int top, int width, int height) {
    Bitmap part(width, height);
    Canvas24(part).copyBlock(0, 0, picture, BlockAt(left, top, width, height));
    return part;
}

}  // namespace

void RetouchStroke::begin(const Bitmap& result, const Bitmap& shape, int size, bool doubled) {
    mask.reset(result.width(), result.height());
    tip = BrushTip(shape, size, doubled);
    before = result;
}

void RetouchStroke::stamp(Bitmap& result, int px, int py, int opacity) {
    // Before begin or after end there is no tip, and a stamp does nothing.
    if (!tip) return;
    // Centres the tip: a 50-wide tip at px = 100 starts at 75.
    StampOnPicture(mask, *tip, result, px - tip->width() / 2, py - tip->height() / 2, opacity);
}

void RetouchStroke::end() {
    mask.unpaint();
    tip.reset();
    before = Bitmap();
}

std::optional<Rect> FinishStroke(RetouchStroke& stroke, Bitmap& result, const Bitmap& source, int ox, int oy,
                                 bool fromResult, const StrokeRenderer& render) {
    const std::optional<Rect> box = stroke.mask.paintedBox(kBoxMargin);
    // Restored first, so the blend starts from the picture before the stroke and the trace
    // disappears.
    result = stroke.before;
    if (box) {
        const int w = box->right - box->left, h = box->bottom - box->top;
        // The box is in result coordinates; subtracting (ox, oy) finds the same place in the
        // source of a framed result.
        Bitmap area = PartOf(source, box->left - ox, box->top - oy, w, h);
        Bitmap dst = fromResult ? PartOf(result, box->left, box->top, w, h) : area;
        render(area, dst);
        // Starts from the restored result, so pixels the mask leaves unpainted keep their value.
        Bitmap blended = PartOf(result, box->left, box->top, w, h);
        BlendThroughMask(stroke.mask, box->left, box->top, dst, blended);
        Canvas24(result).copyBlock(box->left, box->top, blended, {0, 0, w, h});
    }
    // Ends also when nothing was painted, so the next press starts clean.
    stroke.end();
    return box;
}

Bitmap RetouchTipShape() {
    constexpr int kSide = 200, kInner = 55, kOuter = 98;
    Bitmap shape(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // 99.5 is the centre of the 0..199 grid; r up to 55 stays black, from 98 white, and
            // the smoothstep between gives r = 76.5 (t = 0.5) a value of 128.
            const double r = std::hypot(x - 99.5, y - 99.5);
            const double t = std::clamp((r - kInner) / (kOuter - kInner), 0.0, 1.0);
            const auto v = static_cast<std::uint8_t>(std::lround(255 * t * t * (3 - 2 * t)));
            SetRgb(shape, x, y, {v, v, v});
        }
    return shape;
}

Bitmap TipPreview(const Bitmap& shape, int size, int opacity) {
    Bitmap small(size, size);
    SmoothResize(shape, small);
    // Maps 0..255 onto base..255: opacity 100 gives base 0 and no change, opacity 40 gives base
    // 153, so black becomes 153 and white stays 255.
    const int base = (25500 - 255 * opacity) / 100;
    for (int y = 0; y < size; ++y) {
        std::uint8_t* p = small.row(y);
        for (int i = 0; i < 3 * size; ++i) p[i] = static_cast<std::uint8_t>(opacity * p[i] / 100 + base);
    }
    Bitmap preview(200, 200);
    // Centred on the white square: size 50 is drawn from 75 to 124.
    Canvas24(preview).copyBlock(100 - size / 2, 100 - size / 2, small, {0, 0, size, size});
    return preview;
}

}  // namespace mq
