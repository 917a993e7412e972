/*
 * Draws each 3-D brush attempt. BrushCopy turns the brush bitmap into alpha and shade bytes with a
 * span per row. For each attempt, AttemptDraws gets a centre from StrokeCentres. When that centre
 * paints, it draws the stroke's length, width and angle from the generator and the source
 * gradient, lays the stamp centres along the line and picks the paint tables. LastStroke carries
 * the previous stroke's size into the next draw. Disc half-widths are cached per width.
 */
#include "imaging/brush/brush3d_attempts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/ops/single_math.h"

namespace mq {

BrushCopy::BrushCopy(const BrushBitmap& brush, int k)
    : width(brush.width()),
      height(brush.height()),
      halfW(static_cast<std::uint16_t>(brush.width() / 2)),
      halfH(static_cast<std::uint16_t>(brush.height() / 2)),
      alpha(static_cast<std::size_t>(width) * height),
      shade(alpha.size()),
      spans(static_cast<std::size_t>(height), BrushSpan{0, 0}) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = brush.row(y);
        BrushSpan& span = spans[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x, p += 4) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // Alpha is scaled by k / 255 and rounded down; e.g. alpha 200 with k 200 gives 156.
            alpha[i] = static_cast<std::uint8_t>(std::min(255, p[3] * k / 255));
            shade[i] = static_cast<std::uint8_t>(255 - p[2]);
            if (alpha[i] < 15) continue;
            // Both span ends start at 0, so first == last means the row has no span yet. The first
            // pixel with alpha 15 or more opens the span, and last ends one past the last such
            // pixel; weaker pixels between them stay inside.
            if (span.first == span.last) span.first = x;
            span.last = x + 1;
        }
    }
}

AttemptDraws::AttemptDraws(const Bitmap& src, const Bitmap& dst, const Brush3DSettings& s, bool preview,
                           const BrushCopy& brush, TileTeam& team)
    : src_(src),
      dst_(dst),
      p_(s.params),
      k_(s.params.P4 / 2 + 128),
      brush_(brush),
      preview_(preview),
      doubleSize_(s.doubleSize),
      centres_(src, dst, s.params.P3, team),
      discs_(static_cast<std::size_t>(std::max(1, brush.height))) {}

// The disc for a width is built on first use and reused after that, keeping the ry it was built
// with.
const int* AttemptDraws::discOf(int width, int ry) {
    std::vector<int>& disc = discs_[static_cast<std::size_t>(width)];
    if (disc.empty()) {
        disc.assign(static_cast<std::size_t>(2 * std::max(ry, 0) + 1), -1);
        // oy runs from -ry to ry - 1, so the last entry stays -1, as do rows that lie outside the
        // circle.
        for (int oy = -ry; oy < ry; ++oy) {
            const std::int64_t room = static_cast<std::int64_t>(width) * width - static_cast<std::int64_t>(oy) * oy;
            disc[oy + ry] = room < 0 ? -1 : static_cast<int>(std::sqrt(static_cast<double>(room)));
        }
    }
    return disc.data();
}

// The opacity rules of the stroke's level and size, its colour and its
// mismatch limit.
StampPaint AttemptDraws::paintOf(int level, const Shape& shape, const std::uint8_t* colour) const {
    // A fine stroke needs a level within 4 P1 + 50 + K/3, both sides at most 25 and m of at least
    // 10, which means a gradient sum of 1152 or more.
    const bool fine = level <= 4 * p_.P1 + 50 + k_ / 3 && shape.width <= 25 && shape.length <= 25 && shape.m >= 10;
    const bool gentle = shape.width < 5 && shape.length < 5 && shape.m > 16;
    const StampTables& tables = Stamps();
    StampPaint paint;
    paint.r = colour[2], paint.g = colour[1], paint.b = colour[0];
    paint.r2 = std::min(255, 2 * paint.r), paint.g2 = std::min(255, 2 * paint.g), paint.b2 = std::min(255, 2 * paint.b);
    paint.above1700 = level > 1700, paint.below1700 = level < 1700;
    paint.closeBelow = k_ / 3 + 1;
    paint.share = tables.share[shape.dv].data();
    paint.close = tables.penalty[fine ? 0 : 1].data();
    paint.penalty = fine ? paint.close : tables.penalty[gentle ? 1 : 2].data();
    paint.opacityTimes = paint.above1700 ? kLargeOpacityTimes : kShareTimes[shape.dv];
    paint.closeTimes = kPenaltyTimes[fine ? 0 : 1];
    paint.penaltyTimes = kPenaltyTimes[fine ? 0 : gentle ? 1 : 2];
    // The mismatch limit is the stroke's area, tripled above level 1700; e.g. a 10 by 20 stroke
    // gives 200 or 600.
    paint.limit = (level <= 1700 ? 1 : 3) * static_cast<std::int64_t>(shape.width) * shape.length;
    return paint;
}

void AttemptDraws::draw(int level, RandomGenerator& random, LastStroke& last, StrokeDraw& out) {
    const AttemptCentre centre = centres_.draw(level, random);
    out.painted = centre.paints;
    if (!out.painted) return;
    const int x = centre.x, y = centre.y;
    const Gradient g = centre.g;
    const int edge = std::abs(g.gx) + std::abs(g.gy);

    Shape shape{};
    // m is 1 for gradient sums below 128. With m of 1 the angle is random in hundredths of a
    // radian; otherwise it runs across the gradient.
    shape.m = edge / 128 + 1;
    shape.dv = std::min(5, random.next(std::max(0, (last.length + last.width) / 6 - shape.m / 4)) + 1);
    const double angle = shape.m > 1 ? static_cast<double>(Atan2Single(g.gy, g.gx)) + 1.5707
                                     : random.next(628) / 100.0;
    int length = random.next(shape.m / 2 + level / 80) + 2;
    int width = random.next(level / 65) + 1;
    // From level 1700, strokes are stretched to 180 % of their length and 220 % of their width,
    // kept within the brush but never under 20.
    if (level >= 1700) {
        length = std::max(20, std::min(brush_.width, length * 180 / 100));
        width = std::max(20, std::min(brush_.height, width * 220 / 100));
    }
    if (doubleSize_) {
        length *= preview_ ? 2 : 3;
        width *= preview_ ? 2 : 3;
    }
    const int dx = static_cast<int>(std::floor(std::cos(angle) * length));
    const int dy = static_cast<int>(std::floor(std::sin(angle) * length));
    std::int64_t x1 = x - dx, y1 = y - dy;
    const std::int64_t x2 = x + dx, y2 = y + dy;
    // Only the start point is clamped, and only in a full run; the end point may lie outside the
    // picture.
    if (!preview_) {
        x1 = std::clamp<std::int64_t>(x1, 0, dst_.width() - 1);
        y1 = std::clamp<std::int64_t>(y1, 0, dst_.height() - 1);
    }
    // This keeps the width below the brush height, which is the size of discs_, so discOf stays in
    // range.
    if (width >= brush_.height) width = brush_.height - 1;
    last.length = shape.length = length;
    last.width = shape.width = width;
    // The stamp reaches 1.43 times the width, capped at half the brush; e.g. width 10 reaches 14.
    const int reach = width * 143 / 100;
    out.rx = std::min(brush_.halfW, reach), out.ry = std::min(brush_.halfH, reach);

    out.discHalf = discOf(width, out.ry);
    // One stamp per whole pixel of length; e.g. dx 3 and dy 4 span 6 by 8, which gives 10 steps.
    out.steps = static_cast<std::int64_t>(
        std::floor(std::sqrt(static_cast<double>((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)))));
    StampCentresOf(x1, y1, x2, y2, out.steps, out.centres);
    // The paint colour is the source pixel at the centre.
    out.paint = paintOf(level, shape, src_.pixel(x, y));
}

}  // namespace mq
