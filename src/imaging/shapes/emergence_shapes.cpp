#include "imaging/shapes/emergence_shapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "imaging/shapes/run_errors.h"
#include "imaging/shape_spans.h"
#include "imaging/shapes/shaded_triangle.h"

namespace mq {

namespace {

Rect Inside(const Rect& r, const Bitmap& bmp) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, bmp.width()), std::min(r.bottom, bmp.height())};
}

// Which pixels a settling has laid, the later shapes first. The shapes may
// be known never to reach the last `margin` columns and rows: those then
// count as taken from the start, so that a row, or the whole, fills up.
class TakenPixels {
public:
    void reset(int width, int height, int margin) {
        width_ = width;
        reachedWidth_ = std::max(width - margin, 0);
        reachedHeight_ = std::max(height - margin, 0);
        untaken_ = static_cast<long long>(reachedWidth_) * reachedHeight_;
        taken_.assign(static_cast<std::size_t>(width) * height, 0);
        rowUntaken_.assign(height, 0);
        std::fill(rowUntaken_.begin(), rowUntaken_.begin() + reachedHeight_, reachedWidth_);
    }
    // Whether (x, y) was still untaken; it is taken now.
    bool take(int x, int y) {
        std::uint8_t& t = taken_[static_cast<std::size_t>(y) * width_ + x];
        if (t) return false;
        t = 1;
        if (x < reachedWidth_ && y < reachedHeight_) {
            --untaken_;
            --rowUntaken_[y];
        }
        return true;
    }
    // The first untaken pixel of row y from x0 on, or x1 when columns x0 ..
    // x1 - 1 are all taken.
    int nextUntaken(int y, int x0, int x1) const {
        const std::uint8_t* row = taken_.data() + static_cast<std::size_t>(y) * width_;
        const void* at = x0 < x1 ? std::memchr(row + x0, 0, static_cast<std::size_t>(x1 - x0)) : nullptr;
        return at ? static_cast<int>(static_cast<const std::uint8_t*>(at) - row) : x1;
    }
    bool full() const { return untaken_ == 0; }
    bool rowFull(int y) const { return rowUntaken_[y] == 0; }

private:
    int width_ = 0, reachedWidth_ = 0, reachedHeight_ = 0;
    long long untaken_ = 0;
    std::vector<std::uint8_t> taken_;
    std::vector<int> rowUntaken_;
};

// A row of `pixels` pixels of the colour (bytes B G R), in `row`.
const std::uint8_t* ColourRow(Rgb colour, int pixels, std::vector<std::uint8_t>& row) {
    const std::size_t bytes = 3 * static_cast<std::size_t>(std::max(pixels, 1));
    row.resize(bytes);
    row[0] = colour.b;
    row[1] = colour.g;
    row[2] = colour.r;
    for (std::size_t done = 3; done < bytes; done *= 2) std::memcpy(row.data() + done, row.data(), std::min(done, bytes - done));
    return row.data();
}

// Shades the run's pixels that are still untaken into `row` (bytes B G R),
// taking them; over the taken ones the colour only steps on, as it does
// from pixel to pixel, so that each pixel shaded has the colour the whole
// run gives it.
void ShadeUntaken(const ShadedSpan& span, TakenPixels& taken, std::uint8_t* row) {
    const int end = span.last + 1;
    __m128 c = span.colour;
    for (int x = span.first; x < end;) {
        const int untaken = taken.nextUntaken(span.y, x, end);
        if (untaken == end) return;
        for (; x < untaken; ++x) c = _mm_add_ps(c, span.step);
        for (; x < end && taken.take(x, span.y); ++x, c = _mm_add_ps(c, span.step)) {
            const std::uint32_t bytes = ShadedBytes(c);
            std::memcpy(row + 3 * x, &bytes, 3);
        }
    }
}

// Whether the triangle's corners enclose the pixel's row and column: a
// triangle draws no row below its lowest corner's and no column beyond its
// corners'.
bool MayCover(const TShadedTriangle& t, int x, int y) {
    const auto [loX, hiX] = std::minmax({t.v[0].X, t.v[1].X, t.v[2].X});
    const auto [loY, hiY] = std::minmax({t.v[0].Y, t.v[1].Y, t.v[2].Y});
    return x >= loX - 1 && x <= hiX + 1 && y >= loY && y <= hiY;  // a column of rounding either side
}

// The errors over the window of the runs the shape covers: the painting
// (when `dst` is given; else before stays 0) and, from `shape`, the row of
// the shape's one colour, what the shape leaves there.
TrialErrors WindowErrors(const ShapePlan& plan, const Bitmap& src, const Bitmap* dst, const std::uint8_t* shape,
                         const RunErrorsKernel& errors) {
    TrialErrors e;
    const Rect& window = plan.window;
    for (const RowSpan& run : plan.runs) {
        if (run.y < window.top || run.y >= window.bottom) continue;
        const int x0 = std::max(run.x0, window.left), x1 = std::min(run.x1, window.right);
        if (x0 >= x1) continue;
        const RunErrors r = errors(src.pixel(x0, run.y), dst ? dst->pixel(x0, run.y) : shape, shape, x1 - x0);
        if (dst) e.before += r.before;
        e.after += r.after;
    }
    return e;
}

// Four points, (x, y) and three drawn around it, filled and outlined in
// the mean source colour of the four.
class RandomPolygons : public EmergenceShapes {
public:
    RandomPolygons(const Bitmap& src, Bitmap& dst, bool keepPainted) : src_(src), dst_(dst), keepPainted_(keepPainted) {}

    void draw(RandomGenerator& random, ShapePlan& plan) const override {
        const int w = src_.width(), h = src_.height(), d = plan.d, half = d >> 1;
        const auto at = [&](int base, int range, int size) {
            return std::clamp(base + random.next(range) - half, 0, size - 1);
        };
        const int x1 = at(plan.x, d, w), x2 = at(plan.x, d, w), x3 = at(plan.x, d, w);
        const int y1 = at(plan.y, d - 7, h), y2 = at(plan.y, d, h), y3 = at(plan.y, d, h);
        plan.polygon = {Point{plan.x, plan.y}, {x1, y1}, {x2, y2}, {x3, y3}};
        int sum[3] = {};
        for (const Point& p : plan.polygon)
            for (int c = 0; c < 3; ++c) sum[c] += src_.pixel(p.x, p.y)[c];
        plan.colour = {static_cast<std::uint8_t>(sum[2] / 4), static_cast<std::uint8_t>(sum[1] / 4),
                       static_cast<std::uint8_t>(sum[0] / 4)};
    }

    void paint(const ShapePlan& plan) override {
        const Rgb& c = plan.colour;
        if (keepPainted_)
            kept_.push_back({plan.polygon, {c.b, c.g, c.r}});
        else
            FillSpans(dst_, spans_.polygonCover(plan.polygon, {0, 0, dst_.width(), dst_.height()}), c);
    }

    // The latest kept polygon covering the pixel, or the picture.
    const std::uint8_t* pixel(int x, int y) const override {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
            if (!probe_.polygonCover(it->v, {x, y, x + 1, y + 1}).empty()) return it->bgr;
        return dst_.pixel(x, y);
    }

    // The kept polygons from the last, each pixel taking the first that
    // covers it; done when every pixel has been taken.
    void settle() override {
        if (kept_.empty()) return;
        const int w = dst_.width(), h = dst_.height();
        taken_.reset(w, h, 0);
        // Most of a polygon's pixels are taken by the later ones: the search
        // skips them by the row's stretches.
        for (auto it = kept_.rbegin(); it != kept_.rend() && !taken_.full(); ++it)
            for (const RowSpan& run : spans_.polygonCover(it->v, {0, 0, w, h}))
                for (int x = taken_.nextUntaken(run.y, run.x0, run.x1); x < run.x1 && !taken_.rowFull(run.y);
                     x = taken_.nextUntaken(run.y, x, run.x1))
                    for (; x < run.x1 && taken_.take(x, run.y); ++x) std::memcpy(dst_.pixel(x, run.y), it->bgr, 3);
        kept_.clear();
    }

    void measure(ShapePlan& plan, TrialScratch& scratch, long long) const override { measureOn(plan, scratch, &dst_); }
    void measureShape(ShapePlan& plan, TrialScratch& scratch) const override { measureOn(plan, scratch, nullptr); }

    void commit(const ShapePlan& plan) override { FillSpans(dst_, plan.runs, plan.colour); }

private:
    void measureOn(ShapePlan& plan, TrialScratch& scratch, const Bitmap* painting) const {
        plan.runs = scratch.spans.polygonCover(plan.polygon, Inside(plan.tile, dst_));
        const int widest = plan.window.right - plan.window.left;
        plan.errors = WindowErrors(plan, src_, painting, ColourRow(plan.colour, widest, scratch.colourRow), scratch.errors);
    }

    struct Kept {
        std::array<Point, 4> v;
        std::uint8_t bgr[3];
    };

    const Bitmap& src_;
    Bitmap& dst_;
    bool keepPainted_;
    ShapeSpans spans_;
    mutable ShapeSpans probe_;  // one pixel's cover, apart from the trial's
    std::vector<Kept> kept_;
    TakenPixels taken_;
};

// Three points, (x, y) and two drawn around it, each in the source colour
// there, shaded between them.
class ShadedTriangles : public EmergenceShapes {
public:
    ShadedTriangles(const Bitmap& src, Bitmap& dst, bool keepPainted) : src_(src), dst_(dst), keepPainted_(keepPainted) {}

    void draw(RandomGenerator& random, ShapePlan& plan) const override {
        const int w = src_.width(), h = src_.height(), d = plan.d, half = d >> 1, q = d / 16;
        const auto at = [&](int base, int size) { return std::clamp(base + q + random.next(d - q) - half, 0, size - 1); };
        const int x1 = at(plan.x, w), x2 = at(plan.x, w), y1 = at(plan.y, h), y2 = at(plan.y, h);
        const Point corners[3] = {{plan.x, plan.y}, {x1, y1}, {x2, y2}};
        for (int i = 0; i < 3; ++i) {
            const Rgb c = GetRgb(src_, corners[i].x, corners[i].y);
            plan.triangle.v[i] = {corners[i].x, corners[i].y, float(c.r), float(c.g), float(c.b)};
        }
    }

    void paint(const ShapePlan& plan) override {
        if (keepPainted_)
            kept_.push_back({plan.triangle, {}});
        else
            ShadeTriangle(dst_, plan.triangle);
    }

    // The latest kept triangle covering the pixel, shaded there, or the
    // picture.
    const std::uint8_t* pixel(int x, int y) const override {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            if (!MayCover(it->triangle, x, y)) continue;
            TriangleRows rows = it->from(y);
            while (rows.row() < y && !rows.done()) rows.advance();
            ShadedSpan span;
            if (rows.row() != y || rows.done() || !rows.span(dst_.width(), span) || x < span.first || x > span.last)
                continue;
            const std::uint32_t bytes = ShadedPixel(span, x);
            std::memcpy(probe_, &bytes, 3);
            return probe_;
        }
        return dst_.pixel(x, y);
    }

    // The kept triangles from the last, each pixel shaded by the first that
    // covers it; done when every pixel has been taken.
    void settle() override {
        if (kept_.empty()) return;
        // The corners lie inside the picture, so no run reaches the last
        // column and the bottom corner's row, the last at the lowest, is
        // never drawn.
        taken_.reset(dst_.width(), dst_.height(), 1);
        for (auto it = kept_.rbegin(); it != kept_.rend() && !taken_.full(); ++it)
            ShadeTriangleRows(
                dst_.width(), dst_.height(), it->triangle,
                [&](const ShadedSpan& span) { ShadeUntaken(span, taken_, dst_.row(span.y)); },
                0, [&](int y) { return !taken_.rowFull(y); });
        kept_.clear();
    }

    // The triangle's runs in the tile, as far as the tile lies in the
    // picture, then the painting under them summed, then the runs shaded
    // one by one for the after sum (and the commit to copy) until the sum
    // shows the trial cannot be kept: most trials are not, and the shading
    // holds most of a trial's time.
    void measure(ShapePlan& plan, TrialScratch& scratch, long long gain) const override {
        traceRuns(plan, scratch.shading);
        plan.errors.before = ErrorBefore(plan, src_, dst_, scratch.errors);
        plan.errors.after = shadeAndSum(plan, scratch, plan.errors.before - gain);
    }
    void measureShape(ShapePlan& plan, TrialScratch& scratch) const override {
        traceRuns(plan, scratch.shading);
        plan.errors.before = 0;
        plan.errors.after = shadeAndSum(plan, scratch, std::numeric_limits<long long>::max());
    }

    void commit(const ShapePlan& plan) override {
        const std::uint8_t* bytes = plan.shaded.data();
        for (const RowSpan& run : plan.runs) {
            const std::size_t n = 3 * static_cast<std::size_t>(run.x1 - run.x0);
            std::memcpy(dst_.pixel(run.x0, run.y), bytes, n);
            bytes += n;
        }
    }

private:
    // A kept triangle, and its rows' edges every kMarkRows rows from its
    // top as far down as pixels have asked, so that a pixel's row is walked
    // from the mark above it.
    struct Kept {
        static constexpr int kMarkRows = 32;
        TShadedTriangle triangle;
        mutable std::vector<TriangleRows> marks;

        // The walk at the mark at or above row y (or the walk's end).
        TriangleRows from(int y) const {
            if (marks.empty()) marks.emplace_back(triangle);
            const int top = marks.front().row();
            const std::size_t k = y > top ? static_cast<std::size_t>(y - top) / kMarkRows : 0;
            while (marks.size() <= k && !marks.back().done()) {
                TriangleRows next = marks.back();
                for (int i = 0; i < kMarkRows && !next.done(); ++i) next.advance();
                marks.push_back(next);
            }
            return marks[std::min(k, marks.size() - 1)];
        }
    };

    // The runs of the triangle shifted into the tile's own coordinates, in
    // the picture's, and the shading of each.
    void traceRuns(ShapePlan& plan, std::vector<ShadedSpan>& shading) const {
        const Rect& tile = plan.tile;
        TShadedTriangle shifted = plan.triangle;
        for (ShadedVertex& v : shifted.v) {
            v.X -= tile.left;
            v.Y -= tile.top;
        }
        const int side = tile.right - tile.left;
        const int rows = std::min(side, dst_.height() - tile.top), lastColumn = dst_.width() - 1 - tile.left;
        plan.runs.clear();
        shading.clear();
        std::size_t bytes = 0;
        ShadeTriangleRows(side, rows, shifted, [&](const ShadedSpan& span) {
            ShadedSpan inside = span;
            inside.last = std::min(span.last, lastColumn);
            if (inside.last < inside.first) return;
            plan.runs.push_back({span.y + tile.top, inside.first + tile.left, inside.last + 1 + tile.left});
            shading.push_back(inside);
            bytes += 3 * static_cast<std::size_t>(inside.last - inside.first + 1);
        });
        if (plan.shaded.size() < bytes) plan.shaded.resize(2 * bytes);  // grown, never cleared
    }

    // The runs shaded one after another into the plan's bytes, and the
    // after sum over the window, until it reaches `stop`.
    long long shadeAndSum(ShapePlan& plan, const TrialScratch& scratch, long long stop) const {
        const Rect& window = plan.window;
        std::uint8_t* bytes = plan.shaded.data();
        long long after = 0;
        for (std::size_t i = 0; i < plan.runs.size() && after < stop; ++i) {
            const RowSpan& run = plan.runs[i];
            ShadeSpan(scratch.shading[i], bytes);
            const int x0 = std::max(run.x0, window.left), x1 = std::min(run.x1, window.right);
            if (run.y >= window.top && run.y < window.bottom && x0 < x1) {
                const std::uint8_t* t = bytes + 3 * (x0 - run.x0);
                after += scratch.errors(src_.pixel(x0, run.y), t, t, x1 - x0).before;
            }
            bytes += 3 * static_cast<std::size_t>(run.x1 - run.x0);
        }
        return after;
    }

    const Bitmap& src_;
    Bitmap& dst_;
    bool keepPainted_;
    std::vector<Kept> kept_;
    mutable std::uint8_t probe_[3] = {};  // the pixel answered last
    TakenPixels taken_;
};

}  // namespace

void PlaceShape(ShapePlan& plan, int width, int height) {
    const int half = plan.d >> 1;
    plan.window = {std::max(plan.x - half, 0), std::max(plan.y - half, 0), std::min(plan.x + half, width),
                   std::min(plan.y + half, height)};
    plan.tile = {plan.window.left, plan.window.top, plan.window.left + plan.d, plan.window.top + plan.d};
}

std::unique_ptr<EmergenceShapes> MakeEmergenceShapes(EmergenceShape kind, const Bitmap& src, Bitmap& dst,
                                                     bool keepPainted) {
    if (kind == EmergenceShape::Polygons) return std::make_unique<RandomPolygons>(src, dst, keepPainted);
    return std::make_unique<ShadedTriangles>(src, dst, keepPainted);
}

long long ErrorBefore(const ShapePlan& plan, const Bitmap& src, const Bitmap& dst, const RunErrorsKernel& errors) {
    long long before = 0;
    for (const RowSpan& run : plan.runs) {
        if (run.y < plan.window.top || run.y >= plan.window.bottom) continue;
        const int x0 = std::max(run.x0, plan.window.left), x1 = std::min(run.x1, plan.window.right);
        if (x0 < x1) before += errors(src.pixel(x0, run.y), dst.pixel(x0, run.y), src.pixel(x0, run.y), x1 - x0).before;
    }
    return before;
}

}  // namespace mq
