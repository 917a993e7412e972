/*
 * Draws one stroke slot of a level from the generator, the source and its gradient field. For a
 * tried stroke, it also tests whether laying the stroke lowers Dst's error over a box around it.
 * DrawSlot fills the SlotStroke with centre-based path, opacity, colour copy and, when tried, its
 * three boxes. TryStroke stamps onto a private copy of the covered pixels and sets accepted.
 * LayTrial copies that copy's changed part into Dst, so it must follow TryStroke on the same slot.
 */
#include "imaging/brush/simulated_slots.h"

#include <algorithm>
#include <cmath>

#include "imaging/brush/simulated_blend.h"
#include "imaging/brush/simulated_recolour.h"

namespace mq {

namespace {

// Untried strokes bend by kDirectBend and tried ones by kTrialBend; StrokePath changes the
// curvature only when Random(100) exceeds the first value.
constexpr Bend kDirectBend{85, 0.002};
constexpr Bend kTrialBend{80, 0.003};

// The result is empty (left > right or top > bottom) when the boxes do not meet, as changed is
// when no stamp reaches the box.
StrokeBox Intersection(const StrokeBox& a, const StrokeBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The box error 32 x (summed channel differences) div (right - left) x
// (bottom - top); a box one pixel wide or high (a picture of width or height
// 1) counts as one of area 1.
std::int64_t BoxError(std::int64_t differences, const StrokeBox& box) {
    // Example: box 0..10 by 0..5 has area 10 x 5 = 50, so summed differences of 1000 give 32 x
    // 1000 / 50 = 640.
    const std::int64_t area = std::max<std::int64_t>(1, std::int64_t{box.right - box.left} * (box.bottom - box.top));
    return 32 * differences / area;
}

// The stamps change only the pixels they cover, so the trial needs the
// painting there, and the error after the stroke differs from the error
// before only where they lie inside the box.
void BoxesOf(SlotStroke& slot, const WorkingBrush& brush, int w, int h) {
    // Starts inverted (left w, right -1) so the first point sets every edge; an empty path leaves
    // it inverted and both intersections empty.
    StrokeBox covered{w, h, -1, -1};
    for (const Point& p : slot.path) {
        // Each point is the brush's top-left corner, so a stamp reaches width - 1 columns right
        // and height - 1 rows down.
        covered = {std::min(covered.left, p.x), std::min(covered.top, p.y),
                   std::max(covered.right, p.x + brush.width() - 1), std::max(covered.bottom, p.y + brush.height() - 1)};
    }
    slot.covered = Intersection(covered, {0, 0, w - 1, h - 1});
    slot.changed = Intersection(slot.covered, slot.box);
}

}  // namespace

void DrawSlot(const SlotSource& source, WorkingBrush& brush, int k, bool tried, RandomGenerator& random,
              SlotStroke& slot) {
    const RunValues& v = source.values;
    const int w = source.src.width(), h = source.src.height();
    const int bw = brush.width(), bh = brush.height();
    // The centre is drawn before either empty test, so every slot, empty or not, takes these two
    // draws.
    const int x = random.next(w - 1);
    const int y = random.next(h - 1);
    const int sx = x - bw / 2, sy = y - bh / 2;
    slot.empty = true;
    // With skipBelow = 255 - P2, a larger P2 empties fewer slots; from level 51 a slot is also
    // emptied where the field is weaker than Random(k / 4).
    if (random.next(290) < v.skipBelow) return;
    if (k >= 51 && source.field.magnitude(x, y) < random.next(k / 4)) return;
    slot.empty = false;
    const double theta = source.field.direction(x, y);
    const int base = random.next(100) < 70 ? -50 : 100;
    RecolourFromSource(brush.colour(0, 0), brush, source.src, x, y, sx, sy, base, v.colourSplit, random,
                       source.vectors);
    // The slot keeps its own copy because the brush's colours are rewritten for every later
    // stroke.
    slot.colours.assign(brush.colourRow(0), brush.colourRow(0) + 3 * static_cast<std::size_t>(bw) * bh);
    const double kappa = random.nextReal() * 0.009 - 0.0045;
    // Example: k = 100, lengthDivisor 20 and magnitude 50 give min(Random(20), 150) + 100 / 20, at
    // least 10 steps.
    const int n = std::max(10, std::min(random.next((500 - k) / v.lengthDivisor), 150) +
                                   source.field.magnitude(x, y) * 2 / v.lengthDivisor);
    if (!tried) {
        slot.opacity = random.next(v.p5 / 4 + k / 30) + v.p5 / 25;
        StrokePath(sx, sy, theta, kappa, n, kDirectBend, random, slot.path);
        return;
    }
    // The box is built from the straight end point at the starting angle, padded by a brush size
    // and the margin on each side and clamped to the picture.
    const int ex = sx + static_cast<int>(std::floor(n * std::cos(theta)));
    const int ey = sy + static_cast<int>(std::floor(n * std::sin(theta)));
    slot.box = {std::clamp(std::min(sx, ex) - bw - v.margin, 0, w - 1), std::clamp(std::min(sy, ey) - bh - v.margin, 0, h - 1),
                std::clamp(std::max(sx, ex) + bw + v.margin, 0, w - 1), std::clamp(std::max(sy, ey) + bh + v.margin, 0, h - 1)};
    // The box takes no draws, so both branches draw the opacity at the same point of the sequence.
    slot.opacity = random.next(v.p5 / 4 + k / 30) + v.p5 / 25;
    StrokePath(sx, sy, theta, kappa, n, kTrialBend, random, slot.path);
    BoxesOf(slot, brush, w, h);
}

void TryStroke(const Bitmap& dst, const Bitmap& src, const BoxDifferences& differences, const WorkingBrush& brush,
               double acceptFactor, VectorWidth vectors, SlotStroke& slot) {
    const StrokeBox& box = slot.box;
    const StrokeBox& covered = slot.covered;
    const StrokeBox& changed = slot.changed;
    const int cw = covered.right - covered.left + 1, ch = covered.bottom - covered.top + 1;
    const std::size_t stride = 3 * static_cast<std::size_t>(std::max(cw, 0));
    // Grown only, never filled: the trial writes every byte it reads.
    if (slot.trial.size() < stride * std::max(ch, 0)) slot.trial.resize(stride * std::max(ch, 0));
    for (int y = 0; y < ch; ++y)
        std::copy_n(dst.row(covered.top + y) + 3 * covered.left, stride, slot.trial.data() + y * stride);
    // The offset maps picture coordinates into the trial buffer, and the stamps are clipped to its
    // cw x ch pixels.
    StampPath({slot.trial.data(), stride, cw, ch}, brush, slot.colours.data(), slot.path, -covered.left, -covered.top,
              slot.opacity, vectors);
    const std::int64_t before = differences.sum(box.left, box.top, box.right, box.bottom);
    // Only the changed part can differ, so after = before + the new differences there - the old
    // differences there.
    std::int64_t after = before;
    if (!changed.empty()) {
        const DiffRun diff = DiffRunFor(vectors);
        const int bytes = 3 * (changed.right - changed.left + 1);
        for (int y = changed.top; y <= changed.bottom; ++y)
            after += diff(slot.trial.data() + (y - covered.top) * stride + 3 * (changed.left - covered.left),
                          src.row(y) + 3 * changed.left, bytes);
        after -= differences.sum(changed.left, changed.top, changed.right, changed.bottom);
    }
    // Both errors are floored before the comparison. Example: before 640, after 600, factor 1.05:
    // 640 > 630, so the stroke is taken.
    slot.accepted =
        static_cast<double>(BoxError(before, box)) > static_cast<double>(BoxError(after, box)) * acceptFactor;
}

void LayTrial(const SlotStroke& slot, Bitmap& dst, BoxDifferences& differences) {
    const StrokeBox& c = slot.changed;
    if (c.empty()) return;
    // Only the changed part is copied, so stamp pixels covered outside the box are not laid.
    const std::size_t stride = 3 * static_cast<std::size_t>(slot.covered.right - slot.covered.left + 1);
    const std::size_t bytes = 3 * static_cast<std::size_t>(c.right - c.left + 1);
    for (int y = c.top; y <= c.bottom; ++y)
        std::copy_n(slot.trial.data() + (y - slot.covered.top) * stride + 3 * (c.left - slot.covered.left), bytes,
                    dst.row(y) + 3 * c.left);
    differences.changed(c.left, c.top, c.right, c.bottom);
}

}  // namespace mq
