/*
 * Computes the Scharr gradient field of a source picture, builds the engine's copy of a brush, and
 * stamps it along stroke paths into a picture or into a box cut from one. GradientField keeps per
 * pixel a magnitude or an encoded random angle, and works contour directions out from Src when
 * they are asked for. WorkingBrush splits the four-byte brush into colour, alpha repeated over
 * three bytes, and per-row spans of visible pixels. StampWith uses those spans to blend only a
 * row's visible run. The StampPath overloads feed StrokePath's positions to it through one blend
 * routine chosen by vector width.
 */
#include "imaging/brush/simulated_stamp.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "imaging/brush/simulated_blend.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/single_math.h"

namespace mq {

namespace {

// The largest signed Scharr components V (row above minus row below) and
// H (left column minus right column) of the three channels at inner pixel x
// of the rows up, mid and down.
struct Scharr {
    int v, h;
};

// Each component lies within ±16 x 255 = ±4080, so (|H| + |V|) / 32 is at most 255 and fits the
// 16-bit cells.
Scharr ScharrOf(const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down, int x) {
    const int l = 3 * (x - 1), c = 3 * x, r = 3 * (x + 1);
    // Starting at the lowest int lets the first channel set each maximum, even a negative one.
    Scharr g{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (int k = 0; k < 3; ++k) {
        g.v = std::max(g.v, 3 * up[l + k] + 10 * up[c + k] + 3 * up[r + k] - 3 * down[l + k] - 10 * down[c + k] -
                                3 * down[r + k]);
        g.h = std::max(g.h, 3 * up[l + k] + 10 * mid[l + k] + 3 * down[l + k] - 3 * up[r + k] - 10 * mid[r + k] -
                                3 * down[r + k]);
    }
    return g;
}

}  // namespace

GradientField::GradientField(const Bitmap& src, RandomGenerator& random, RenderHost* host)
    : src_(src), width_(src.width()), cells_(static_cast<std::size_t>(src.width()) * src.height(), 0) {
    LoopEvents events(host, 16);
    for (int y = 1; y < src.height() - 1; ++y) {
        // A stop leaves this row and all below at 0, read as magnitude 0 and direction 0.
        if (!events.at(y)) return;
        const std::uint8_t* up = src.row(y - 1);
        const std::uint8_t* mid = src.row(y);
        const std::uint8_t* down = src.row(y + 1);
        std::int16_t* cells = cells_.data() + index(0, y);
        for (int x = 1; x < src.width() - 1; ++x) {
            const Scharr g = ScharrOf(up, mid, down, x);
            const int magnitude = (std::abs(g.h) + std::abs(g.v)) / 32;
            // Flat pixels store -1 - Random(628), which is below 0, so magnitude() clamps them to
            // 0 while direction() recovers the angle. The draw is made only there, so the
            // generator's sequence depends on Src.
            cells[x] = static_cast<std::int16_t>(magnitude > 0 ? magnitude : -1 - random.next(628));
        }
    }
}

double GradientField::direction(int x, int y) const {
    const int cell = cells_[index(x, y)];
    // Example: a cell of -315 gives (-1 + 315) / 1000 = 0.314 radians.
    if (cell <= 0) return cell == 0 ? 0.0 : (-1 - cell) / 1000.0;
    // Only inner pixels hold positive cells, so rows y - 1 and y + 1 and columns x ± 1 exist.
    const Scharr g = ScharrOf(src_.row(y - 1), src_.row(y), src_.row(y + 1), x);
    return static_cast<double>(Atan2Single(g.v, g.h)) + 1.5707;
}

WorkingBrush::WorkingBrush(const BrushBitmap& brush)
    : width_(brush.width()),
      height_(brush.height()),
      colour_(3 * static_cast<std::size_t>(width_) * height_),
      alpha_(colour_.size()),
      coverage_(static_cast<std::size_t>(height_), Span{0, 0}) {
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = brush.row(y);
        Span& covered = coverage_[static_cast<std::size_t>(y)];
        for (int x = 0; x < width_; ++x, p += 4) {
            const std::size_t i = 3 * (static_cast<std::size_t>(y) * width_ + x);
            std::copy(p, p + 3, colour_.begin() + static_cast<std::ptrdiff_t>(i));
            // Alpha is repeated over the three channel bytes so a blend run walks colour and alpha
            // byte for byte.
            std::fill_n(alpha_.begin() + static_cast<std::ptrdiff_t>(i), 3, p[3]);
            if (p[3] == 0) continue;
            // first = last holds only before the row's first visible pixel; zero-alpha pixels
            // between the ends stay inside the span.
            if (covered.first == covered.last) covered.first = x;
            covered.last = x + 1;
        }
    }
}

namespace {

void StampWith(BlendRun blend, const CanvasView& canvas, const WorkingBrush& brush, const std::uint8_t* colours,
               int x, int y, int opacity) {
    // The brush's rows and columns are clipped to the canvas; x and y may be negative or lie past
    // its edges.
    const int y0 = std::max(0, -y), y1 = std::min(brush.height(), canvas.height - y);
    const int x0 = std::max(0, -x), x1 = std::min(brush.width(), canvas.width - x);
    if (x0 >= x1) return;
    const std::size_t colourRow = 3 * static_cast<std::size_t>(brush.width());
    for (int by = y0; by < y1; ++by) {
        const WorkingBrush::Span covered = brush.coverage(by);
        // The clipped columns are narrowed to the row's visible span, skipping its transparent
        // ends.
        const int from = std::max(x0, covered.first), to = std::min(x1, covered.last);
        if (from >= to) continue;
        blend(canvas.pixels + static_cast<std::size_t>(y + by) * canvas.stride + 3 * (x + from),
              colours + by * colourRow + 3 * from, brush.alphaRow(by) + 3 * from, 3 * (to - from), opacity);
    }
}

}  // namespace

void StampBrush(Bitmap& canvas, const WorkingBrush& brush, int x, int y, int opacity, VectorWidth vectors) {
    StampWith(BlendRunFor(vectors), ViewOf(canvas), brush, brush.colourRow(0), x, y, opacity);
}

std::vector<Point> StrokePath(int x0, int y0, double theta, double kappa, int n, const Bend& bend,
                              RandomGenerator& random) {
    std::vector<Point> path;
    StrokePath(x0, y0, theta, kappa, n, bend, random, path);
    return path;
}

void StrokePath(int x0, int y0, double theta, double kappa, int n, const Bend& bend, RandomGenerator& random,
                std::vector<Point>& path) {
    path.clear();
    path.reserve(static_cast<std::size_t>(std::max(0, n + 1)));
    for (int s = 0; s <= n; ++s) {
        // Each position is s steps along the current theta from the start, not from the previous
        // position. Example: theta 0 gives (x0 + s, y0).
        path.push_back({x0 + static_cast<int>(std::floor(s * std::cos(theta))),
                        y0 + static_cast<int>(std::floor(s * std::sin(theta)))});
        // The bend follows the position, so it first shows at the next step.
        if (random.next(100) > bend.above) kappa += random.nextReal() * bend.range - bend.range / 2;
        theta += kappa;
    }
}

void StampPath(Bitmap& canvas, const WorkingBrush& brush, const std::vector<Point>& path, int opacity,
               VectorWidth vectors) {
    StampPath(ViewOf(canvas), brush, brush.colourRow(0), path, 0, 0, opacity, vectors);
}

void StampPath(CanvasView canvas, const WorkingBrush& brush, const std::uint8_t* colours, std::span<const Point> path,
               int dx, int dy, int opacity, VectorWidth vectors) {
    const BlendRun blend = BlendRunFor(vectors);
    for (const Point& p : path) StampWith(blend, canvas, brush, colours, p.x + dx, p.y + dy, opacity);
}

std::int64_t AbsDiffSum(const Bitmap& a, const Bitmap& b, int left, int top, int right, int bottom,
                        VectorWidth vectors) {
    const DiffRun diff = DiffRunFor(vectors);
    std::int64_t sum = 0;
    // Each row adds the differences of its 3 x (right - left + 1) channel bytes.
    for (int y = top; y <= bottom; ++y) sum += diff(a.row(y) + 3 * left, b.row(y) + 3 * left, 3 * (right - left + 1));
    return sum;
}

}  // namespace mq
