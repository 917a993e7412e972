/*
 * Keeps the retouch brush's coverage mask and the stamping that lowers it. Between strokes every
 * cell is 255. StampBrushMask and StampOnPicture lower cells through BrushMask::lower, which also
 * widens touched_. paintedBox and unpaint then scan only that rectangle. BlendThroughMask reads
 * the finished mask to mix the effect's rendering into the picture. The order is reset, then
 * stamps, then box and blend, then unpaint before the next stroke.
 */
#include "imaging/brush/brush_mask.h"

#include <algorithm>

#include "imaging/ops/crop_resample.h"

namespace mq {

namespace {

constexpr std::uint8_t kUnpainted = 255;

}  // namespace

void BrushMask::reset(int width, int height) {
    width_ = width;
    height_ = height;
    // Every cell is set unpainted, so touched_ can start empty: no cell outside it differs from
    // 255.
    cells_.assign(static_cast<std::size_t>(width) * height, kUnpainted);
    touched_ = {};
}

void BrushMask::clear() {
    reset(0, 0);
    // reset(0, 0) only empties the vector, and shrinking then gives its memory back.
    cells_.shrink_to_fit();
}

void BrushMask::unpaint() {
    // Only the touched rectangle is refilled. This is enough because lower is the only writer and
    // always grows touched_ to cover its cell.
    for (int y = touched_.top; y < touched_.bottom; ++y)
        std::fill_n(cells_.begin() + index(touched_.left, y), touched_.right - touched_.left, kUnpainted);
    touched_ = {};
}

void BrushMask::lower(int x, int y, std::uint8_t value) {
    std::uint8_t& cell = cells_[index(x, y)];
    cell = std::min(cell, value);
    // A default Rect has right == left, which marks "nothing touched yet", so the first cell
    // becomes a 1 x 1 box.
    if (touched_.right == touched_.left) {
        touched_ = {x, y, x + 1, y + 1};
        return;
    }
    touched_ = {std::min(touched_.left, x), std::min(touched_.top, y), std::max(touched_.right, x + 1),
                std::max(touched_.bottom, y + 1)};
}

std::optional<Rect> BrushMask::paintedBox(int margin) const {
    const Rect& t = touched_;
    int top = -1, bottom = -1, left = width_, right = -1;
    for (int y = t.top; y < t.bottom; ++y) {
        const std::uint8_t* row = cells_.data() + index(0, y);
        const std::uint8_t* first = std::find_if(row + t.left, row + t.right, [](std::uint8_t v) { return v != kUnpainted; });
        if (first == row + t.right) continue;
        // The backward scan stops, because find_if already found a painted cell at or after
        // `first` in this row.
        const std::uint8_t* last = row + t.right - 1;
        while (*last == kUnpainted) --last;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, static_cast<int>(first - row));
        right = std::max(right, static_cast<int>(last - row));
    }
    if (top < 0) return std::nullopt;
    // For example, painted columns 10..20 with margin 5 give left 5 and right 25, each clipped to
    // the mask.
    return Rect{std::max(0, left - margin), std::max(0, top - margin), std::min(width_, right + margin),
                std::min(height_, bottom + margin)};
}

Bitmap BrushTip(const Bitmap& shape, int size, bool doubled) {
    // Odd sizes round up to even, so size 15 gives side 16, or 32 when doubled.
    int side = size + size % 2;
    if (doubled) side *= 2;
    Bitmap tip(side, side);
    SmoothResize(shape, tip);
    return tip;
}

void StampBrushMask(BrushMask& mask, const Bitmap& tip, Bitmap& overlay, int x, int y, int opacity) {
    // With opacity 100 the base is 0 and a cell becomes the tip's red. With opacity 50 the base is
    // 127, so even a red of 0 lowers the cell no further than 127.
    const int base = (25500 - 255 * opacity) / 100;
    for (int i = 0; i < tip.height(); ++i) {
        const std::uint8_t* t = tip.row(i);
        std::uint8_t* o = overlay.row(i);
        const int my = y + i;
        const bool maskRow = my >= 0 && my < mask.height();
        for (int j = 0; j < tip.width(); ++j, t += 3, o += 3) {
            const int tb = t[0], tg = t[1], tr = t[2];
            // The overlay is tinted for the whole tip, even where the tip hangs outside the mask;
            // only the mask write below is clipped.
            if (tr <= 249) {
                o[2] = static_cast<std::uint8_t>(std::max<int>(o[2], 150 - tr));
                o[1] = static_cast<std::uint8_t>(std::min<int>(o[1], 3 * tg));
                o[0] = static_cast<std::uint8_t>(std::max<int>(o[0], 150 - tb));
            }
            const int mx = x + j;
            if (maskRow && mx >= 0 && mx < mask.width())
                mask.lower(mx, my, static_cast<std::uint8_t>(opacity * tr / 100 + base));
        }
    }
}

void StampOnPicture(BrushMask& mask, const Bitmap& tip, Bitmap& picture, int x, int y, int opacity) {
    Bitmap overlay(tip.width(), tip.height());
    // The area under the tip is copied out so the stamp tints a tip-sized overlay, which is then
    // drawn back over the same block.
    Canvas24(overlay).copyBlock(0, 0, picture, BlockAt(x, y, tip.width(), tip.height()));
    StampBrushMask(mask, tip, overlay, x, y, opacity);
    Canvas24(picture).copyBlock(x, y, overlay, {0, 0, overlay.width(), overlay.height()});
}

void BlendThroughMask(const BrushMask& mask, int left, int top, const Bitmap& rendering, Bitmap& area) {
    const int right = std::min(area.width(), mask.width() - left);
    const int bottom = std::min(area.height(), mask.height() - top);
    // Both loops clip to the mask. A box starting at left -3 begins at x 3, and the right edge
    // stops at the mask's width minus left.
    for (int y = std::max(0, -top); y < bottom; ++y) {
        const std::uint8_t* b = rendering.row(y);
        std::uint8_t* a = area.row(y);
        for (int x = std::max(0, -left); x < right; ++x) {
            const int m = mask.at(left + x, top + y);
            // m 255 keeps the area's pixel; m 0 takes the rendering's.
            for (int c = 3 * x; c < 3 * x + 3; ++c) a[c] = static_cast<std::uint8_t>((b[c] * (255 - m) + a[c] * m) / 255);
        }
    }
}

}  // namespace mq
