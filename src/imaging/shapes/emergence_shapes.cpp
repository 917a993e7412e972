#include "imaging/shapes/emergence_shapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imaging/shape_spans.h"
#include "imaging/shapes/shaded_triangle.h"

namespace mq {

namespace {

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

Rect Inside(const Rect& r, const Bitmap& bmp) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, bmp.width()), std::min(r.bottom, bmp.height())};
}

// Four points, (x, y) and three drawn around it, filled and outlined in
// the mean source colour of the four.
class RandomPolygons : public EmergenceShapes {
public:
    RandomPolygons(const Bitmap& src, Bitmap& dst, RandomGenerator& random) : src_(src), dst_(dst), random_(random) {}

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

    void paint() override { FillSpans(dst_, spans_.polygonCover(v_, {0, 0, dst_.width(), dst_.height()}), colour_); }

    TrialErrors trial(const Rect& window, const Rect& tile) override {
        cover_ = &spans_.polygonCover(v_, Inside(tile, dst_));
        const std::uint8_t c[3] = {colour_.b, colour_.g, colour_.r};
        TrialErrors e;
        for (const RowSpan& run : *cover_) {
            if (run.y < window.top || run.y >= window.bottom) continue;
            const int x0 = std::max(run.x0, window.left), x1 = std::min(run.x1, window.right);
            const std::uint8_t* s = x0 < x1 ? src_.pixel(x0, run.y) : nullptr;
            const std::uint8_t* t = x0 < x1 ? dst_.pixel(x0, run.y) : nullptr;
            for (int x = x0; x < x1; ++x, s += 3, t += 3) {
                e.before += Distance(s, t);
                e.after += Distance(s, c);
            }
        }
        return e;
    }

    void commit(const Rect&) override { FillSpans(dst_, *cover_, colour_); }

private:
    const Bitmap& src_;
    Bitmap& dst_;
    RandomGenerator& random_;
    std::array<Point, 4> v_{};
    Rgb colour_;
    ShapeSpans spans_;
    const std::vector<RowSpan>* cover_ = nullptr;
};

// Three points, (x, y) and two drawn around it, each in the source colour
// there, shaded between them.
class ShadedTriangles : public EmergenceShapes {
public:
    ShadedTriangles(const Bitmap& src, Bitmap& dst, RandomGenerator& random) : src_(src), dst_(dst), random_(random) {}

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

    void paint() override { ShadeTriangle(dst_, triangle_); }

    TrialErrors trial(const Rect& window, const Rect& tile) override {
        TrialErrors e;
        shadeInTile(tile, [&](const ShadedSpan& span, int py) {
            if (py < window.top || py >= window.bottom) return;
            const std::uint8_t* s = src_.row(py);
            const std::uint8_t* t = dst_.row(py);
            ForEachShadedPixel(span, [&](int tx, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
                const int px = tx + tile.left;
                if (px < window.left || px >= window.right) return;
                const std::uint8_t shaded[3] = {b, g, r};
                e.before += Distance(s + 3 * px, t + 3 * px);
                e.after += Distance(s + 3 * px, shaded);
            });
        });
        return e;
    }

    void commit(const Rect& tile) override {
        shadeInTile(tile, [&](const ShadedSpan& span, int py) {
            if (py >= dst_.height()) return;
            std::uint8_t* t = dst_.row(py);
            ForEachShadedPixel(span, [&](int tx, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
                const int px = tx + tile.left;
                if (px >= dst_.width()) return;
                t[3 * px] = b;
                t[3 * px + 1] = g;
                t[3 * px + 2] = r;
            });
        });
    }

private:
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
    TShadedTriangle triangle_;
};

}  // namespace

std::unique_ptr<EmergenceShapes> MakeEmergenceShapes(EmergenceShape kind, const Bitmap& src, Bitmap& dst,
                                                     RandomGenerator& random) {
    if (kind == EmergenceShape::Polygons) return std::make_unique<RandomPolygons>(src, dst, random);
    return std::make_unique<ShadedTriangles>(src, dst, random);
}

}  // namespace mq
