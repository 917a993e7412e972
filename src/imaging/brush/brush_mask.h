// The retouch brush's coverage mask and tip, and what a stroke does with
// them: each stamp lowers the mask under the tip and tints the picture's
// area under it; the release finds the painted box and blends the effect's
// rendering into the result through the mask.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/picture.h"

namespace mq {

// One byte per pixel of the result picture: 255 = not painted, lower values
// painted with weight (255 - v) / 255, 0 = the pure effect. Between strokes
// every byte is 255; an empty mask has no size.
class BrushMask {
public:
    // Every byte of a width x height mask 255.
    void reset(int width, int height);
    // No mask at all (outside retouch mode).
    void clear();
    // Every byte back to 255, the size kept.
    void unpaint();

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return cells_.empty(); }
    std::uint8_t at(int x, int y) const { return cells_[index(x, y)]; }
    // Keeps the lower of the cell and `value` (no accumulation); (x, y)
    // inside the mask.
    void lower(int x, int y, std::uint8_t value);

    // The box of the painted bytes widened by `margin` on every side and
    // clipped to the mask, right and bottom excluded; none when no byte is
    // painted.
    std::optional<Rect> paintedBox(int margin) const;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> cells_;
    // The cells a stamp may have lowered since the last unpaint, so the box
    // search and the unpainting look only there.
    Rect touched_{};
};

// The tip of a stroke: `shape` (the window's 200 x 200 tip picture)
// resampled to a square of side size + size mod 2, doubled when `doubled`.
Bitmap BrushTip(const Bitmap& shape, int size, bool doubled);

// Stamps `tip` with its top-left corner at picture position (x, y): every
// tip pixel whose red is at most 249 tints `overlay` (the picture's area
// under the tip, the tip's size) toward magenta, and every tip pixel over
// the mask lowers its cell to opacity x red div 100 + (25500 - 255 x
// opacity) div 100 when that is lower. Opacity in per cent, 5..100.
void StampBrushMask(BrushMask& mask, const Bitmap& tip, Bitmap& overlay, int x, int y, int opacity);

// One stamp on the picture: the tip-sized area with its top-left corner at
// (x, y) is copied out, stamped and drawn back, so the trace shows.
void StampOnPicture(BrushMask& mask, const Bitmap& tip, Bitmap& picture, int x, int y, int opacity);

// Blends `rendering` into `area` (both the box's size, the box's top-left
// corner at (left, top) of the picture) through the mask: every channel of a
// pixel inside the mask becomes (rendering x (255 - m) + area x m) div 255.
void BlendThroughMask(const BrushMask& mask, int left, int top, const Bitmap& rendering, Bitmap& area);

}  // namespace mq
