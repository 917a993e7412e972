#include "imaging/shapes/shaded_triangle.h"

#include <utility>

namespace mq {

namespace {

float Stored(double v) { return static_cast<float>(v); }

// A height of exactly 0 counts as 0.001.
float Height(int from, int to) { return to == from ? 0.001f : Stored(double(to) - from); }

// One edge walked down the rows: its column and colour, and their steps.
struct Edge {
    float x = 0;
    std::array<float, 3> c{};
    float dx = 0;
    std::array<float, 3> dc{};

    Edge(const ShadedVertex& a, const ShadedVertex& b, float h) : x(static_cast<float>(a.X)), c{a.R, a.G, a.B} {
        const std::array<float, 3> to{b.R, b.G, b.B};
        dx = Stored((double(b.X) - a.X) / h);
        for (int i = 0; i < 3; ++i) dc[i] = Stored((double(to[i]) - c[i]) / h);
    }

    // Float sums: the same as worked in double and kept as floats (see
    // ForEachShadedPixel).
    void advance() {
        x += dx;
        for (int i = 0; i < 3; ++i) c[i] += dc[i];
    }
};

int Rounded(float v) { return static_cast<int>(std::clamp<double>(std::nearbyint(v), -2e9, 2e9)); }

bool Span(int width, int y, const Edge& left, const Edge& right, ShadedSpan& span) {
    float w = Stored(double(right.x) - left.x + 1);
    if (w == 0) w = 0.001f;
    span.y = y;
    for (int i = 0; i < 3; ++i) span.step[i] = Stored((double(right.c[i]) - left.c[i]) / w);
    if (left.x < 0) {
        span.first = 0;
        for (int i = 0; i < 3; ++i) span.colour[i] = Stored(left.c[i] + double(span.step[i]) * -double(left.x));
    } else {
        span.first = Rounded(left.x);
        span.colour = left.c;
    }
    span.last = double(right.x) - 1 > width - 1 ? width - 1 : Rounded(right.x) - 1;
    return span.first <= span.last;
}

}  // namespace

void ShadeTriangleRows(int width, int height, TShadedTriangle triangle,
                       const std::function<void(const ShadedSpan&)>& row, int firstRow) {
    std::array<ShadedVertex, 3>& v = triangle.v;
    int lowest = v[1].Y > v[0].Y ? 1 : 0;
    if (v[2].Y > v[lowest].Y) lowest = 2;
    if (lowest != 2) std::swap(v[lowest], v[2]);
    if (!(v[1].Y > v[0].Y)) std::swap(v[0], v[1]);

    const float tall = Height(v[0].Y, v[2].Y), upper = Height(v[0].Y, v[1].Y);
    const bool v1Right = v[1].X > Stored((double(v[2].X) - v[0].X) * upper / tall + v[0].X);
    Edge longEdge(v[0], v[2], tall), shortEdge(v[0], v[1], upper);
    Edge& left = v1Right ? longEdge : shortEdge;
    Edge& right = v1Right ? shortEdge : longEdge;
    ShadedSpan span;
    const auto walk = [&](int fromRow, int toRow) {
        // Rows neither handed out nor past the picture only advance the edges.
        int y = fromRow;
        for (const int skipped = std::min({toRow, std::max(firstRow, 0), height}); y < skipped; ++y) {
            left.advance();
            right.advance();
        }
        for (; y < toRow; ++y) {
            if (y > height - 1) return false;
            if (y >= firstRow && y >= 0 && Span(width, y, left, right, span)) row(span);
            left.advance();
            right.advance();
        }
        return true;
    };
    if (!walk(v[0].Y, v[1].Y)) return;
    shortEdge = Edge(v[1], v[2], Height(v[1].Y, v[2].Y));
    walk(v[1].Y, v[2].Y);
}

void ShadeTriangle(Bitmap& bmp, TShadedTriangle triangle) {
    ShadeTriangleRows(bmp.width(), bmp.height(), triangle, [&](const ShadedSpan& span) {
        std::uint8_t* p = bmp.row(span.y);
        ForEachShadedPixel(span, [p](int x, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
            p[3 * x] = b;
            p[3 * x + 1] = g;
            p[3 * x + 2] = r;
        });
    });
}

}  // namespace mq
