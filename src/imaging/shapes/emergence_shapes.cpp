#include "imaging/shapes/emergence_shapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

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

// Whether the triangle's corners enclose the pixel's row and column: a
// triangle draws no row below its lowest corner's and no column beyond its
// corners'.
bool MayCover(const TShadedTriangle& t, int x, int y) {
    const auto [loX, hiX] = std::minmax({t.v[0].X, t.v[1].X, t.v[2].X});
    const auto [loY, hiY] = std::minmax({t.v[0].Y, t.v[1].Y, t.v[2].Y});
    return x >= loX - 1 && x <= hiX + 1 && y >= loY && y <= hiY;  // a column of rounding either side
}

// Four points, (x, y) and three drawn around it, filled and outlined in
// the mean source colour of the four.
class RandomPolygons : public EmergenceShapes {
public:
    RandomPolygons(const Bitmap& src, Bitmap& dst, RandomGenerator& random, bool keepPainted)
        : src_(src), dst_(dst), random_(random), keepPainted_(keepPainted) {}

    void draw(int x, int y, int d, int half) override {
        const int w = src_.width(), h = src_.height();
        const auto at = [&](int base, int range, int size) {
            return std::clamp(base + random_.next(range) - half, 0, size - 1);
        };
        const int x1 = at(x, d, w), x2 = at(x, d, w), x3 = at(x, d, w);
        const int y1 = at(y, d - 7, h), y2 = at(y, d, h), y3 = at(y, d, h);
        v_ = {Point{x, y}, {x1, y1}, {x2, y2}, {x3, y3}};
        int sum[3] = {};
        for (const Point& p : v_)
            for (int c = 0; c < 3; ++c) sum[c] += src_.pixel(p.x, p.y)[c];
        colour_ = {static_cast<std::uint8_t>(sum[2] / 4), static_cast<std::uint8_t>(sum[1] / 4),
                   static_cast<std::uint8_t>(sum[0] / 4)};
    }

    void paint() override {
        if (keepPainted_)
            kept_.push_back({v_, {colour_.b, colour_.g, colour_.r}});
        else
            FillSpans(dst_, spans_.polygonCover(v_, {0, 0, dst_.width(), dst_.height()}), colour_);
    }

    // The latest kept polygon covering the pixel, or the picture.
    const std::uint8_t* pixel(int x, int y) override {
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
        for (auto it = kept_.rbegin(); it != kept_.rend() && !taken_.full(); ++it)
            for (const RowSpan& run : spans_.polygonCover(it->v, {0, 0, w, h}))
                for (int x = run.x0; x < run.x1 && !taken_.rowFull(run.y); ++x)
                    if (taken_.take(x, run.y)) std::memcpy(dst_.pixel(x, run.y), it->bgr, 3);
        kept_.clear();
    }

    TrialErrors trial(const Rect& window, const Rect& tile) override {
        cover_ = &spans_.polygonCover(v_, Inside(tile, dst_));
        const std::uint8_t* colourRow = ColourRow(colour_, window.right - window.left, colourRow_);
        TrialErrors e;
        for (const RowSpan& run : *cover_) {
            if (run.y < window.top || run.y >= window.bottom) continue;
            const int x0 = std::max(run.x0, window.left), x1 = std::min(run.x1, window.right);
            if (x0 >= x1) continue;
            const RunErrors r = errors_(src_.pixel(x0, run.y), dst_.pixel(x0, run.y), colourRow, x1 - x0);
            e.before += r.before;
            e.after += r.after;
        }
        return e;
    }

    void commit(const Rect&) override { FillSpans(dst_, *cover_, colour_); }

private:
    struct Kept {
        std::array<Point, 4> v;
        std::uint8_t bgr[3];
    };

    const Bitmap& src_;
    Bitmap& dst_;
    RandomGenerator& random_;
    bool keepPainted_;
    std::array<Point, 4> v_{};
    Rgb colour_;
    ShapeSpans spans_;
    ShapeSpans probe_;  // one pixel's cover, apart from the trial's
    const std::vector<RowSpan>* cover_ = nullptr;
    RunErrorsKernel errors_;
    std::vector<std::uint8_t> colourRow_;
    std::vector<Kept> kept_;
    TakenPixels taken_;
};

// Three points, (x, y) and two drawn around it, each in the source colour
// there, shaded between them.
class ShadedTriangles : public EmergenceShapes {
public:
    ShadedTriangles(const Bitmap& src, Bitmap& dst, RandomGenerator& random, bool keepPainted)
        : src_(src), dst_(dst), random_(random), keepPainted_(keepPainted) {}

    void draw(int x, int y, int d, int half) override {
        const int w = src_.width(), h = src_.height(), q = d / 16;
        const auto at = [&](int base, int size) { return std::clamp(base + q + random_.next(d - q) - half, 0, size - 1); };
        const int x1 = at(x, w), x2 = at(x, w), y1 = at(y, h), y2 = at(y, h);
        const Point corners[3] = {{x, y}, {x1, y1}, {x2, y2}};
        for (int i = 0; i < 3; ++i) {
            const Rgb c = GetRgb(src_, corners[i].x, corners[i].y);
            triangle_.v[i] = {corners[i].x, corners[i].y, float(c.r), float(c.g), float(c.b)};
        }
    }

    void paint() override {
        if (keepPainted_)
            kept_.push_back(triangle_);
        else
            ShadeTriangle(dst_, triangle_);
    }

    // The latest kept triangle covering the pixel, shaded there, or the
    // picture.
    const std::uint8_t* pixel(int x, int y) override {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            if (!MayCover(*it, x, y)) continue;
            bool covered = false;
            ShadeTriangleRows(dst_.width(), y + 1, *it, [&](const ShadedSpan& span) {
                if (x < span.first || x > span.last) return;
                const std::uint32_t bytes = ShadedPixel(span, x);
                std::memcpy(probe_, &bytes, 3);
                covered = true;
            }, y);
            if (covered) return probe_;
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
                dst_.width(), dst_.height(), *it,
                [&](const ShadedSpan& span) {
                    std::uint8_t* p = dst_.row(span.y);
                    ForEachShadedPixel(span, [&](int x, std::uint32_t bytes) {
                        if (taken_.take(x, span.y)) std::memcpy(p + 3 * x, &bytes, 3);
                    });
                },
                0, [&](int y) { return !taken_.rowFull(y); });
        kept_.clear();
    }

    TrialErrors trial(const Rect& window, const Rect& tile) override {
        shadeTile(tile);
        TrialErrors e;
        for (const TileRun& run : tileRuns_) {
            if (run.y < window.top || run.y >= window.bottom) continue;
            const int x0 = std::max(run.x, window.left), x1 = std::min(run.x + run.pixels, window.right);
            if (x0 >= x1) continue;
            const RunErrors r = errors_(src_.pixel(x0, run.y), dst_.pixel(x0, run.y),
                                        shaded_.data() + run.offset + 3 * (x0 - run.x), x1 - x0);
            e.before += r.before;
            e.after += r.after;
        }
        return e;
    }

    // The tile's shading of the trial, as far as it lies in the picture.
    void commit(const Rect&) override {
        for (const TileRun& run : tileRuns_) {
            if (run.y >= dst_.height()) continue;
            const int x1 = std::min(run.x + run.pixels, dst_.width());
            if (x1 > run.x) std::memcpy(dst_.pixel(run.x, run.y), shaded_.data() + run.offset, 3 * (x1 - run.x));
        }
    }

private:
    // One run of the trial's shading: picture row and first column, its
    // pixels, and where their bytes (B G R) start in shaded_.
    struct TileRun {
        int y, x, pixels;
        std::size_t offset;
    };

    // The triangle shaded once into the tile, for the trial to measure and
    // the commit to copy.
    void shadeTile(const Rect& tile) {
        tileRuns_.clear();
        std::size_t used = 0;
        shadeInTile(tile, [&](const ShadedSpan& span, int py) {
            const TileRun run{py, span.first + tile.left, span.last - span.first + 1, used};
            used += 3 * static_cast<std::size_t>(run.pixels);
            if (shaded_.size() < used) shaded_.resize(2 * used);  // grown, never cleared
            ShadeSpan(span, shaded_.data() + run.offset);
            tileRuns_.push_back(run);
        });
    }

    // The triangle shaded in the tile's own coordinates; f(span, picture row).
    template <class RowFn>
    void shadeInTile(const Rect& tile, RowFn&& f) {
        TShadedTriangle shifted = triangle_;
        for (ShadedVertex& v : shifted.v) {
            v.X -= tile.left;
            v.Y -= tile.top;
        }
        const int side = tile.right - tile.left;
        ShadeTriangleRows(side, side, shifted, [&](const ShadedSpan& span) { f(span, span.y + tile.top); });
    }

    const Bitmap& src_;
    Bitmap& dst_;
    RandomGenerator& random_;
    bool keepPainted_;
    TShadedTriangle triangle_;
    std::vector<TShadedTriangle> kept_;
    std::uint8_t probe_[3] = {};
    TakenPixels taken_;
    std::vector<TileRun> tileRuns_;
    std::vector<std::uint8_t> shaded_;
    RunErrorsKernel errors_;
};

}  // namespace

std::unique_ptr<EmergenceShapes> MakeEmergenceShapes(EmergenceShape kind, const Bitmap& src, Bitmap& dst,
                                                     RandomGenerator& random, bool keepPainted) {
    if (kind == EmergenceShape::Polygons) return std::make_unique<RandomPolygons>(src, dst, random, keepPainted);
    return std::make_unique<ShadedTriangles>(src, dst, random, keepPainted);
}

}  // namespace mq
